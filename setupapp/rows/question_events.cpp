#include "setupapp/rows/question_events.h"

#include "engine/boot/delete_options.h"
#include "engine/variables/variable_cache.h"
#include "forms/callbacks.h"
#include "forms/questions.h"
#include "forms/values.h"
#include "generated/setup_layout.h"
#include "generated/string_ids.h"
#include "gui/runtime/compositor.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/main_screen/form_pages.h"
#include "setupapp/password/password_dialog.h"
#include "setupapp/rows/question_content.h"
#include "setupapp/rows/row_refresh.h"
#include "setupapp/rows/special_items.h"
#include "setupapp/session/language.h"

namespace qorv {
namespace {

// Runs `write` and lets the driver judge the result; a refusal puts the old value back.
template <typename Write>
Status ChangeValue(const SetupControlRecord& control, const Write& write) {
  SaveControlValueForCallback(&control);
  RETURN_IF_ERROR(write());
  RETURN_IF_ERROR(AskDriver(control));
  if (control.Has(CONTROL_FLAG_RESET_REQUIRED)) gResetAfterSetup = true;
  return Status::Success;
}

Status ChangeNumber(const SetupControlRecord& control, uint64_t number) {
  return ChangeValue(control, [&] { return WriteQuestionNumber(control, number); });
}

Status ChangeString(const SetupControlRecord& control, std::u16string_view text) {
  Buffer bytes = Buffer::Allocate(GetQuestionWidth(control.Opcode));
  if (!bytes) return Status::OutOfResources;
  CopyBytes(bytes.Span(), BytesOfRange(text));
  return ChangeValue(control, [&] {
    return SetVariableBytes(control.VariableIndex, GetQuestionVarOffset(control.Opcode),
                            bytes.Span());
  });
}

Status ChangeDateOrTime(const SetupControlRecord& control, const efi::Time& edited) {
  efi::Time time{};
  RETURN_IF_ERROR(GetDateTimeControlValue(control, time));
  CopyDateOrTime(time, edited, control.Type);
  SaveControlValueForCallback(&control);
  RETURN_IF_ERROR(SetDateTimeControlValue(control, time));
  const uint8_t storage =
      control.Opcode->As<efi::IfrDateTime>().Flags & efi::IfrDateTime::kStorageMask;
  if (storage == efi::IfrDateTime::kStorageNormal) IgnoreStatus(AskDriver(control));
  return Status::Success;
}

void ChooseOption(const SetupControlRecord& control, size_t index) {
  const ControlOptions options = GetControlOptions(control);
  if (index >= options.Options.size()) return;
  const uint64_t value = options.Options[index].Value;
  if (Failed(ChangeNumber(control, value))) return;

  const VariableId variable = control.VariableIndex;
  if (variable == VariableIndex::PlatformLang) {
    FollowPlatformLanguage();
  } else if (variable == VariableIndex::DeleteBootOption && index > 0) {
    DeleteBootOption(static_cast<uint16_t>(value));
    ReloadCurrentFormPage();
  } else if (variable == VariableIndex::DeleteDriverOption && index > 0) {
    DeleteDriverOption(static_cast<uint16_t>(value));
    ReloadCurrentFormPage();
  }
}

void FollowLink(SetupControlRecord& link) {
  if (ActivateControlItem(link) || link.TargetPageId == kNoTargetPage) return;
  if (Failed(AskDriver(link))) return;
  ShowFormPage(link.TargetPageId);
}

}  // namespace

Status AskDriver(const SetupControlRecord& control) {
  if (!control.Has(CONTROL_FLAG_CALLBACK)) return Status::Success;
  const Status status =
      InvokeQuestionCallback(control, control.QuestionId, efi::BrowserAction::Changed);
  // Some drivers draw a text popup of their own, which nothing else would take off the screen.
  GetCompositor().Invalidate(GetCompositor().GetFrame().Bounds());
  return status == Status::Unsupported ? Status::Success : status;
}

void OnQuestionValue(const SetupControlRecord& control, const ControlEventValue& value) {
  // A value that is refused is not reported: the refresh shows the one that the engine has kept.
  if (const auto* number = std::get_if<uint64_t>(&value)) {
    if (control.Type == CONTROL_TYPE_ONE_OF) {
      ChooseOption(control, *number);
    } else {
      IgnoreStatus(ChangeNumber(control, *number));
    }
  } else if (const auto* text = std::get_if<std::u16string_view>(&value)) {
    IgnoreStatus(ChangeString(control, *text));
  } else if (const auto* time = std::get_if<efi::Time>(&value)) {
    ReportOutcome(ChangeDateOrTime(control, *time), StringId::ClockNotSet);
  }
  RefreshCurrentScreen();
}

void OnQuestionActivated(SetupControlRecord& control) {
  if (control.Type == CONTROL_TYPE_PASSWORD) return OpenPasswordDialog(control);
  SaveControlValueForCallback(nullptr);
  if (control.Type == CONTROL_TYPE_REF) {
    FollowLink(control);
  } else {
    IgnoreStatus(RouteActionQuestionConfig(control));
    IgnoreStatus(AskDriver(control));
  }
  RefreshCurrentScreen();
}

}  // namespace qorv
