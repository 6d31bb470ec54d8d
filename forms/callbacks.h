// Calls into a form set's driver, and the requests that it answers with.
#pragma once

#include <string_view>

#include "engine/variables/setup_records.h"
#include "forms/callback_state.h"
#include "platform/efi/hii_config_access.h"

namespace qorv {

// Call before writing the user's new value into the cache, so that the driver decides while the
// cache holds the old one and a refusal leaves it there. Null only forgets the last value.
void SaveControlValueForCallback(const SetupControlRecord* control);
// The next callback shows the driver this text instead of the cached, possibly encoded, bytes.
void SavePasswordForCallback(const SetupControlRecord& control, std::u16string_view password);

// Tells the driver about a question with its cached value and keeps the value that comes back.
// `Changed` means that the user changed it: CHANGING is sent and then, unless the driver refuses,
// CHANGED. A driver that does not handle CHANGING consents.
Status InvokeQuestionCallback(const SetupControlRecord& control, uint16_t questionId,
                              efi::BrowserAction action);

// InvokeQuestionCallback for every question of every live page that asks for callbacks.
void InvokeAllQuestionCallbacks(efi::BrowserAction action);

// The periodic callback of an ACTION.
Status InvokeRefreshCallback(const SetupControlRecord& control, uint16_t questionId);

// A bare CHANGED with a 64-bit value; what the driver answers is not used.
Status InvokeChangedCallback(efi::HiiHandle handle, uint16_t questionId, uint64_t value);

// One call of the driver's Callback, followed by the request that it returns.
Status InvokeConfigAccessCallback(efi::HiiHandle handle, uint16_t questionId, efi::IfrType type,
                                  efi::IfrValue* value, efi::BrowserAction action);

// The FORM_ requests concern the page gCurrentPageId and the pages below it.
void ProcessBrowserActionRequest(efi::BrowserActionRequest request);

}  // namespace qorv
