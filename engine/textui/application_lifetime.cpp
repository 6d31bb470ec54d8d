#include "engine/textui/application_lifetime.h"

#include "engine/post/post_state.h"
#include "engine/textui/ui_application.h"

namespace qorv {

std::unique_ptr<UiApplication> gUiApplication;

void ReleaseUiApplication() {
  constexpr size_t kDeepestOwningCall = 2;
  if (gUiApplication && gHandshakeDepth > kDeepestOwningCall) {
    gUiApplication->ExitRequested = false;
  } else {
    gUiApplication.reset();
  }
}

}  // namespace qorv
