#pragma once

#include <memory>

#include "engine/popups/ui_object.h"

namespace qorv {

// The root of the text-mode setup.
class UiApplication : public UiObject {
 public:
  // The user has chosen to leave.
  bool ExitRequested = false;
};

// Null unless the text-mode setup runs.
extern std::unique_ptr<UiApplication> gUiApplication;

}  // namespace qorv
