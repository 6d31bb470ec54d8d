// What the engine is doing while a driver runs; BrowserCallback depends on it.
#pragma once

#include "engine/variables/setup_records.h"
#include "platform/efi/hii_config_access.h"

namespace qorv {

// BrowserCallback is allowed while either is set. Set them with ScopedValue.
extern bool gInConfigCall;
extern bool gInQuestionCallback;

// `Changing`, which is 0, outside a callback.
extern efi::BrowserAction gCurrentBrowserAction;

// The form set and variable that a BrowserCallback without a GUID means.
struct CallbackContext {
  efi::HiiHandle Handle = nullptr;
  uint32_t VariableIndex = kNoVariable;
};

// Set it with ScopedValue too: calls into drivers nest.
extern CallbackContext gCallbackContext;

}  // namespace qorv
