#include "forms/callback_state.h"

namespace qorv {

bool gInConfigCall;
bool gInQuestionCallback;
efi::BrowserAction gCurrentBrowserAction;
CallbackContext gCallbackContext;

}  // namespace qorv
