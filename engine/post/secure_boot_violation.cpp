#include "engine/post/secure_boot_violation.h"

#include "engine/post/post_manager.h"
#include "engine/post/post_state.h"
#include "engine/screen/bgrt.h"
#include "engine/screen/screen_buffer.h"
#include "engine/screen/text_console.h"
#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "platform/scope_exit.h"

namespace qorv {
namespace {

void ShowViolationBox() {
  ResetTextConsole();
  ClearScreenBuffer();
  const StringId button = StringId::Ok;
  uint8_t choice = 0;
  PostKey key{};
  IgnoreStatus(OpenPostMessageBoxEx(SetupText(StringId::SecureBootViolation).c_str(),
                                    SetupText(StringId::SecureBootViolationMessage).c_str(),
                                    nullptr, ToUnderlying(MessageBoxKind::Error),
                                    MessageBoxType::CustomButtons, &button, 1, nullptr, 0, &choice,
                                    &key));
}

}  // namespace

void ShowSecureBootViolation(Status status) {
  if (status == Status::SecurityViolation) ShowViolationBox();
}

void ShowSecureBootViolationEx(Status status) {
  if (status != Status::SecurityViolation && status != Status::AccessDenied) return;
  const ScopedValue state(gBootFlowState, BOOT_FLOW_STATE_IN_SETUP);
  ShowViolationBox();
  InvalidateBgrtTable();
}

}  // namespace qorv
