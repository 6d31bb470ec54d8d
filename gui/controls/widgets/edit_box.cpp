#include "gui/controls/widgets/edit_box.h"

#include "generated/string_ids.h"
#include "gui/controls/widgets/parts.h"
#include "gui/controls/widgets/upcalls.h"
#include "platform/scope_exit.h"
#include "platform/secret.h"
#include "platform/text.h"

namespace qorv {
namespace {

constexpr char16_t kMaskChar = u'*';

void WipeText(std::u16string& text) { Wipe(text.data(), text.size() * sizeof(char16_t)); }

ControlEventCode EventCodeOf(SetupActionCode action) {
  return static_cast<ControlEventCode>(action);
}

}  // namespace

CEditBox::CEditBox(CElement& parent) : CTextField(parent) {
  TextView().MultiLine = false;
  TextView().WordWrap = false;
  BorderColor = Style.BorderColorFor(VisualState::Normal);
  FillColor = Style.FillColorFor(VisualState::Normal);
  Element().SetFillEnabled(true);
  Element().SetBorderEnabled(true);
  Element().SetShadowEnabled(true);
}

CEditBox::~CEditBox() { WipeText(editText_); }

void CEditBox::TakeAttribute(const ControlAttribute& attribute) {
  if (attribute.Id == ControlAttributeId::AutoCommit) autoCommit_ = true;
  if (attribute.Id == ControlAttributeId::ZeroPadded) zeroPadded_ = true;
  CTextField::TakeAttribute(attribute);
}

void CEditBox::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  const auto* number = std::get_if<uint64_t>(&GetData());
  committedText_ =
      number && IsNumericKind(GetValueKind())
          ? NumberText(*number)
          : FormatItemValue(GetData(), GetValueKind(), GetNumberFormat()).value_or(u"");
  edited_ = false;
  ReplaceEditText(committedText_);
  // A value that is too long to be edited is still shown as it is.
  if (!IsPassword()) ShowText(TextView(), committedText_);
  FitToText();
}

void CEditBox::UpdateVisualState() {
  const VisualState state = GetVisualState();
  const VisualState look = state == VisualState::HoveredFocused ? VisualState::Hovered : state;
  ApplyBackground(look);
  ApplyTextColor(TextElement(), look);
  SetPanelColors(Style.BorderColorFor(state), Style.FillColorFor(state));
}

// The text may be a password, so it gets all its room at once and never moves while it is typed.
void CEditBox::ReplaceEditText(std::u16string_view text) {
  const size_t maxLength = GetLengthLimits().MaxLength;
  WipeText(editText_);
  editText_.reserve(maxLength);
  editText_.assign(text.substr(0, maxLength));
  ShowEditText();
}

// Shows the end of a text that is wider than the field, since that is where the typing goes.
void CEditBox::ShowEditText() {
  const std::u16string shown =
      IsPassword() ? std::u16string(editText_.size(), kMaskChar) : editText_;
  std::u16string_view tail = shown;
  const int room = TextElement().GetWidth() - TextView().RightInset;
  const kit::Paint paint = TextView().GetTextPaint();
  while (edited_ && tail.size() > 1 && MeasureTextWidth(tail, paint) > room) tail.remove_prefix(1);
  ShowText(TextView(), tail);
}

std::u16string CEditBox::NumberText(uint64_t value) const {
  std::u16string text = FormatNumericValue(value, GetValueKind(), GetNumberFormat());
  const auto range = GetRange();
  if (zeroPadded_ && range && IsUnsignedKind(GetValueKind()) &&
      text.size() < range->MaxTextLength())
    text.insert(0, range->MaxTextLength() - text.size(), u'0');
  return text;
}

void CEditBox::ShowNumber(uint64_t value) {
  committedText_ = NumberText(value);
  ReplaceEditText(committedText_);
}

ControlData CEditBox::ParseNumber(std::u16string_view text) const {
  return ParseItemValue(text, GetValueKind(), GetNumberFormat());
}

// Typing.

bool CEditBox::OnKey(SetupActionCode action) {
  if (!AcceptsInput()) return CControl::OnKey(action);
  const auto hold = KeepAlive();
  switch (action) {
    case SETUP_ACTION_ENTER: return OnEnter();
    case SETUP_ACTION_PLUS:
    case SETUP_ACTION_MINUS: return OnPlusOrMinus(action);
    case SETUP_ACTION_BACKSPACE: return OnBackspace(action);
    // The prompts of POST take a space, so dropping it here would store another password.
    case SETUP_ACTION_SPACE: return IsPassword() ? OnCharacter(action) : OnSpace();
    case SETUP_ACTION_ESCAPE: return OnEscape();
    default: return TypedCharacter() >= u' ' ? OnCharacter(action) : CControl::OnKey(action);
  }
}

// The keyboard that the field opened goes first; only the next Esc reaches the screen.
bool CEditBox::OnEscape() {
  if (!IsOnScreenKeyboardOpenForField()) return CControl::OnKey(SETUP_ACTION_ESCAPE);
  HideOnScreenKeyboard();
  return true;
}

bool CEditBox::OnCharacter(SetupActionCode action) {
  const bool replacesText = autoCommit_ && !edited_;
  if (IsFull() && !replacesText) return false;

  const char16_t character = TypedCharacter();
  Report(CONTROL_EVENT_TEXT_EDIT);
  if (replacesText) ReplaceEditText(u"");
  edited_ = true;
  if (IsPassword()) return AppendPasswordCharacter(action, character);

  if (IsFull()) return true;
  if (IsNumericKind(GetValueKind())) {
    AppendDigit(character);
  } else {
    editText_ += character;
  }
  ShowEditText();
  return true;
}

bool CEditBox::AppendPasswordCharacter(SetupActionCode action, char16_t character) {
  Report(EventCodeOf(action), &character);
  if (character == 0 || character == kRejectedPasswordCharacter || IsFull()) return false;
  editText_ += character;
  ShowEditText();
  return true;
}

void CEditBox::AppendDigit(char16_t character) {
  const bool isHex = GetNumberFormat() == NumberFormat::Hex;
  if (isHex ? HexDigitValue(character).has_value() : IsDecimalDigit(character)) {
    editText_ += ToUpperAscii(character);
  }
}

bool CEditBox::OnSpace() {
  if (GetValueKind() != ValueKind::String || IsFull()) return false;
  edited_ = true;
  editText_ += u' ';
  ShowEditText();
  return true;
}

bool CEditBox::OnBackspace(SetupActionCode action) {
  if (editText_.empty()) return false;
  if (!edited_) Report(CONTROL_EVENT_TEXT_EDIT);
  if (!editText_.empty()) editText_.pop_back();
  edited_ = true;
  if (IsPassword()) {
    char16_t character = TypedCharacter();
    Report(EventCodeOf(action), &character);
  }
  ShowEditText();
  return true;
}

bool CEditBox::OnPlusOrMinus(SetupActionCode action) {
  if (IsPassword()) {
    return TypedCharacter() != 0 && !IsFull() && AppendPasswordCharacter(action, TypedCharacter());
  }
  if (const auto range = GetRange()) {
    // In an emptied field the key can only be meant as the sign.
    if (action == SETUP_ACTION_MINUS && edited_ && editText_.empty() && range->AllowsNegative()) {
      ReplaceEditText(u"-");
      return true;
    }
    StepValue(*range, action);
  } else if (autoCommit_) {
    const ScopedValue flags(gEditBoxCommitFlags, action == SETUP_ACTION_PLUS
                                                     ? kEditBoxCommitByPlus
                                                     : kEditBoxCommitByMinus);
    OnEnter();
  }
  return false;
}

void CEditBox::StepValue(const FieldRange& range, SetupActionCode action) {
  if (committedText_.empty()) return;
  Report(CONTROL_EVENT_TEXT_EDIT);
  const ControlData parsed = ParseNumber(committedText_);
  if (const auto* value = std::get_if<uint64_t>(&parsed)) {
    const uint64_t next =
        action == SETUP_ACTION_PLUS ? range.StepUp(*value) : range.StepDown(*value);
    if (CountValueDigits(next, GetNumberFormat(), GetValueKind()) > range.MaxTextLength()) return;
    ShowNumber(next);
    if (autoCommit_) OnEnter();
  }
}

// Committing.

bool CEditBox::OnEnter() {
  // First of all: the handler may move the focus, which must not commit a second time.
  edited_ = false;
  const bool isEditable = GetLengthLimits().MaxLength != 0;
  if (const auto range = GetRange()) {
    Commit(*range);
  } else if (isEditable && IsPassword()) {
    CommitPassword();
  } else if (isEditable) {
    CommitString();
  }
  HideOnScreenKeyboard();
  return isEditable;
}

void CEditBox::Commit(const FieldRange& range) {
  const ControlData parsed = ParseNumber(editText_);
  const auto* typed = std::get_if<uint64_t>(&parsed);
  if (typed == nullptr || !range.IsInRange(*typed)) {
    ShowFieldError(StringId::ErrorTitle, StringId::InvalidInputRange, GetItem());
    ReplaceEditText(committedText_);
    return;
  }
  const uint64_t value = range.AlignToStep(*typed);
  ShowNumber(value);
  if (Element().GetFocusable()) Report(CONTROL_EVENT_SELECT, value);
}

void CEditBox::CommitString() {
  if (editText_.size() < GetLengthLimits().MinLength) return ReplaceEditText(committedText_);
  committedText_ = editText_;
  ShowEditText();
  const std::u16string text = editText_;  // The handler may give the field new data.
  Report(CONTROL_EVENT_SELECT, std::u16string_view(text));
}

void CEditBox::CommitPassword() {
  const Secret password(editText_);
  Ref<CElement> ancestor = Element().GetParent();
  while (ancestor && !ancestor->OnKey(SETUP_ACTION_DOWN)) ancestor = ancestor->GetParent();
  if (IsPasswordReportedOnEnter(GetItem())) Report(CONTROL_EVENT_SELECT, password.View());
}

void CEditBox::CommitIfEdited() {
  if (autoCommit_ && edited_) OnEnter();
}

// The pointer and the focus.

void CEditBox::OnClick(const PointerEvent&) {
  if (!AcceptsInput()) return;
  auto mode = OnScreenKeyboardMode::Text;
  if (IsNumericKind(GetValueKind())) {
    mode = GetNumberFormat() == NumberFormat::Hex ? OnScreenKeyboardMode::Hexadecimal
                                                  : OnScreenKeyboardMode::Decimal;
  }
  IgnoreStatus(ShowOnScreenKeyboard(mode));
}

void CEditBox::OnPointerUpOutside(const PointerEvent&) {
  if (!AcceptsInput()) return;
  const auto hold = KeepAlive();
  HideKeyboardUnlessPressed();
  CommitIfEdited();
}

void CEditBox::OnFocusOut() {
  const auto hold = KeepAlive();
  CTextField::OnFocusOut();
  if (editText_.empty()) ReplaceEditText(committedText_);
  CommitIfEdited();
  HideOnScreenKeyboard();
}

}  // namespace qorv
