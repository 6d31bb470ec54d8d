#include "gui/controls/widgets/text_area.h"

#include <algorithm>

#include "generated/string_ids.h"
#include "gui/controls/widgets/parts.h"
#include "gui/controls/widgets/upcalls.h"
#include "platform/efi/text_input.h"

namespace qorv {
namespace {

constexpr int kMaxLines = 9;
constexpr float kLineSpacing = 26;

}  // namespace

CTextArea::CTextArea(CElement& parent) : CTextField(parent) {
  TextView().LineSpacingExtra = kLineSpacing;
}

void CTextArea::OnAttributesTaken() {
  CTextField::OnAttributesTaken();
  TextView().RightInset = TextElement().GetX();  // The same margin on both sides.
}

void CTextArea::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  editText_ = FormatItemValue(GetData(), GetValueKind(), GetNumberFormat()).value_or(u"");
  const size_t maxLength = GetLengthLimits().MaxLength;
  if (maxLength != 0 && editText_.size() > maxLength) editText_.resize(maxLength);
  MoveCaret(caret_);
  FitToText();
}

void CTextArea::UpdateVisualState() {
  VisualState look = Focused ? VisualState::Focused : VisualState::Normal;
  if (GetState() == ControlState::Grayed) look = VisualState::Grayed;
  ApplyBackground(look);
  ApplyTextColor(TextElement(), look);
}

// Also shows the text, since every edit moves the caret.
void CTextArea::MoveCaret(size_t index) {
  caret_ = std::min(index, editText_.size());
  TextView().CaretIndex = caret_;
  ShowText(TextView(), editText_);
  TextElement().MarkLayoutDirty();
}

void CTextArea::ShowCaret(bool visible) {
  TextView().CaretVisible = visible;
  TextElement().MarkLayoutDirty();
}

bool CTextArea::OnKey(SetupActionCode action) {
  if (!AcceptsInput()) return false;
  switch (action) {
    case SETUP_ACTION_TAB:
    case SETUP_ACTION_SHIFT_TAB: return false;
    case SETUP_ACTION_LEFT: MoveCaret(caret_ - std::min<size_t>(caret_, 1)); break;
    case SETUP_ACTION_RIGHT: MoveCaret(caret_ + 1); break;
    case SETUP_ACTION_UP: MoveCaretVertically(CaretMove::Up); break;
    case SETUP_ACTION_DOWN: MoveCaretVertically(CaretMove::Down); break;
    case SETUP_ACTION_HOME: MoveCaretWithinLine(LineEnd::Start); break;
    case SETUP_ACTION_END: MoveCaretWithinLine(LineEnd::End); break;
    case SETUP_ACTION_BACKSPACE: EraseBeforeCaret(); break;
    default:
      if (TypedCharacter() == efi::kCharEnter)
        Insert(u'\n');
      else if (TypedCharacter() >= u' ')
        Insert(TypedCharacter());
  }
  return true;
}

void CTextArea::Insert(char16_t character) {
  if (editText_.size() >= GetLengthLimits().MaxLength) return;
  editText_.insert(caret_, 1, character);
  MoveCaret(caret_ + 1);
  if (CountLines() <= kMaxLines) return;

  const auto hold = KeepAlive();
  EraseBeforeCaret();
  ShowTextAreaNotice(StringId::NoteWarningTitle, StringId::NoteLineLimit);
}

void CTextArea::EraseBeforeCaret() {
  if (caret_ == 0) return;
  editText_.erase(caret_ - 1, 1);
  MoveCaret(caret_ - 1);
}

int CTextArea::CountLines() const {
  return TextView().GetLayout().CountLines() + (editText_.ends_with(u'\n') ? 1 : 0);
}

size_t CTextArea::CaretLine() const {
  const auto& lines = TextView().GetLayout().GetLines();
  size_t line = 0;
  while (line + 1 < lines.size() && lines[line].End < caret_) ++line;
  return line;
}

void CTextArea::MoveCaretWithinLine(LineEnd end) {
  const auto& lines = TextView().GetLayout().GetLines();
  if (lines.empty()) return;
  const CTextLayout::Line& line = lines[CaretLine()];
  // Past the last line's end the caret is on the empty line after a final line feed.
  if (caret_ > line.End) return;
  MoveCaret(end == LineEnd::Start ? line.Start : line.End);
}

void CTextArea::MoveCaretVertically(CaretMove move) {
  const CTextLayout& layout = TextView().GetLayout();
  const auto& lines = layout.GetLines();
  const size_t line = CaretLine();
  if (move == CaretMove::Up ? line == 0 : line + 1 == lines.size()) return;

  const std::u16string_view text = layout.GetText();
  const size_t end = std::min(caret_, text.size());
  const size_t start = std::min(lines[line].Start, end);
  const int x = MeasureTextWidth(text.substr(start, end - start), layout.GetPaint());
  const size_t target = move == CaretMove::Up ? line - 1 : line + 1;
  MoveCaret(layout.CharIndexAtX(move, target, static_cast<float>(x)));
}

void CTextArea::OnClick(const PointerEvent& event) {
  if (!AcceptsInput()) return;
  const int x = event.X + Element().GetAbsX() - TextElement().GetAbsX();
  const int y = event.Y + Element().GetAbsY() - TextElement().GetAbsY();

  const CTextLayout& layout = TextView().GetLayout();
  const auto& lines = layout.GetLines();
  // The gap between two lines is shared between them.
  const int below = static_cast<int>(kLineSpacing) / 2;
  size_t line = 0;
  while (line < lines.size() && lines[line].Y + below < y) ++line;
  const bool isOnText = line < lines.size() && !editText_.empty();
  MoveCaret(isOnText ? layout.CaretIndexAtX(line, static_cast<float>(x)) : editText_.size());
  IgnoreStatus(ShowOnScreenKeyboard(OnScreenKeyboardMode::Text));
}

void CTextArea::OnPointerUpOutside(const PointerEvent&) {
  if (AcceptsInput()) HideKeyboardUnlessPressed();
}

void CTextArea::OnFocusIn() {
  CTextField::OnFocusIn();
  ShowCaret(true);
}

void CTextArea::OnFocusOut() {
  CControl::SetData(editText_);
  CTextField::OnFocusOut();
  ShowCaret(false);
  HideOnScreenKeyboard();
}

}  // namespace qorv
