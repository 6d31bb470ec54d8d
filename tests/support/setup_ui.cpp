/*
 * Operates the setup screen with key presses and reads it back as a list of texts with roles. A
 * reading is a snapshot, which the next key press can outdate. MoveTo is the base of the acting
 * functions: it brings the mark onto a text, and its callers then type or press Enter. Its fatal
 * assertions only leave the function they stand in, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
 * otherwise the keys that follow would land on whatever has the focus.
 */
#include "tests/support/setup_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>

#include "gui/runtime/text_measure.h"
#include "gui/runtime/timer_service.h"
#include "setupapp/model/screen.h"
#include "tests/support/picture.h"

namespace qorv::test {
namespace {

// No role keeps the texts of all roles. Without a shown screen the list is empty, so a search
// finds nothing instead of following a null pointer.
std::vector<SeenText> Seen(std::optional<TextRole> role = {}) {
  std::vector<SeenText> seen = gShownScreen ? ReadScreen(*gShownScreen) : std::vector<SeenText>();
  std::erase_if(seen, [role](const SeenText& text) { return role && text.Role != role; });
  return seen;
}

std::string Listing() { return testing::PrintToString(ScreenTexts()); }

void MoveTo(const std::string& text, TextRole role, Keystroke forward, Keystroke backward) {
  ASSERT_TRUE(FindText(text, role)) << "no \"" << text << "\" in " << Listing();
  // The number of texts, taken once, limits the presses: a text that cannot be marked ends the
  // loop and fails below.
  for (size_t presses = Seen().size(); presses > 0 && Marked(role) != text; --presses) {
    const Texts texts = ScreenTexts(role);
    const auto marked = std::ranges::find(texts, Marked(role));
    // Goes backward only if the mark lies after the target in screen order. With tabs A, B, C, the
    // mark on C and A wanted, index 2 exceeds 0, so it goes back. Without a mark it goes forward.
    Press(marked != texts.end() && marked > std::ranges::find(texts, text) ? backward : forward);
  }
  ASSERT_EQ(Marked(role), text) << "it does not take the focus";
}

// Where the glyphs of a text view lie on the screen, whether or not its element shows them.
kit::Rect InkOf(CTextView& view) {
  const CElement& element = *view.GetElement();
  const CTextLayout& layout = view.GetLayout();
  const int boxWidth = static_cast<int>(layout.Box.Right - layout.Box.Left);
  const int unbroken = MeasureTextWidth(layout.GetText(), layout.GetPaint());
  // Wrapped text is at most as wide as its box. A single line keeps its full width, so that
  // IsCutOff notices when it runs past the edge.
  const int width = view.MultiLine ? std::min(unbroken, boxWidth) : unbroken;
  const int height = static_cast<int>(layout.GetTextHeight() - layout.LineSpacingExtra);
  // Text taller than its element starts at the top. An element 40 high with 16 of ink has a slack
  // of 24: centred text starts at 12, far-aligned text at 24.
  const int slack = std::max(0, element.GetHeight() - height);
  const int top = view.VAlign == Alignment::Center ? slack / 2
                  : view.VAlign == Alignment::Far  ? slack
                                                   : 0;
  return kit::Rect::FromSize(element.GetAbsX() + static_cast<int>(layout.Box.Left),
                             element.GetAbsY() + top, width, height);
}

// A list may hide what can be scrolled into view, but nothing else may clip a text.
bool IsCutOff(const CElement& element, const kit::Rect& ink) {
  const kit::Rect visible = VisiblePartOf(element);
  // Scrolling is assumed when both the element and its parent are partly hidden in height. The ink
  // must then fit the element's own bounds; otherwise it must fit the visible part.
  const bool scrolled =
      visible.Height() < element.GetHeight() && element.GetParent() &&
      VisiblePartOf(*element.GetParent()).Height() < element.GetParent()->GetHeight();
  const kit::Rect room = scrolled ? element.GetBounds() : visible;
  return room.Intersection(ink) != ink;
}

}  // namespace

std::string Utf8(std::u16string_view text) { return std::filesystem::path(text).string(); }
std::u16string Utf16(const std::string& text) { return std::filesystem::path(text).u16string(); }

void BootIntoSetup(Keystroke key) {
  if (StateOfMachine() != MachineState::Running) PowerOn();
  const bool entered = RunUntil([key] {
    // Another key is queued only after the last one was read, so presses do not pile up ahead of
    // setup.
    if (!gShownScreen && QueuedKeyCount() == 0) QueueKey(key);
    return gShownScreen != nullptr;
  });
  ASSERT_TRUE(entered) << "setup did not start";
  Settle();
}

void Settle() { RunFor(500ms); }

void CallInSetup(std::function<void()> code) {
  struct Call final : ITimerClient {
    void OnTimer() override {
      // Stopped before the call, so that the code is not entered again while it waits for a
      // dialog.
      Timer.Stop();
      Code();
    }
    std::function<void()> Code;
    ScopedTimer Timer;
  };
  // Never freed: the machine may end while the code is waiting.
  static auto& calls = *new std::list<Call>;
  Call& call = calls.emplace_back();
  call.Code = std::move(code);
  call.Timer.Start(call, 1);
  Settle();
}

Texts ScreenTexts(std::optional<TextRole> role) {
  Texts texts;
  for (const SeenText& seen : Seen(role)) texts.push_back(Utf8(seen.Text));
  return texts;
}

bool Shows(const std::string& text) { return FindText(text).has_value(); }

std::optional<SeenText> FindText(const std::string& text, std::optional<TextRole> role) {
  const auto seen = Seen(role);
  const auto found = std::ranges::find(seen, Utf16(text), &SeenText::Text);
  return found != seen.end() ? std::optional(*found) : std::nullopt;
}

std::string Marked(TextRole role) {
  const auto seen = Seen(role);
  const auto found = std::ranges::find(seen, true, &SeenText::Marked);
  return found != seen.end() ? Utf8(found->Text) : "";
}

std::string ValueOf(const std::string& prompt) {
  const auto seen = Seen();
  // The value must directly follow its prompt, so a prompt without one fails instead of borrowing
  // the next row's. The result points at the prompt, hence row[1] below.
  const auto row =
      std::ranges::adjacent_find(seen, [&](const SeenText& left, const SeenText& right) {
        return left.Role == TextRole::Prompt && left.Text == Utf16(prompt) &&
               right.Role == TextRole::Value;
      });
  if (row != seen.end()) return Utf8(row[1].Text);
  ADD_FAILURE() << "no value for \"" << prompt << "\" in " << Listing();
  return "";
}

Texts TextFaults() {
  Texts faults;
  std::vector<std::pair<std::string, kit::Rect>> placed;
  ForEachTextView(*gShownScreen->Element, [&](CTextView& view) {
    if (view.GetText().empty()) return;
    const std::string text = Utf8(view.GetText());
    const kit::Rect ink = InkOf(view);
    if (IsCutOff(*view.GetElement(), ink)) faults.push_back("cut off: " + text);
    for (const char16_t unit : view.GetLayout().GetText()) {
      if (unit > u' ' && !view.GetTextPaint().Typeface->HasGlyph(unit))
        faults.push_back("no glyph in: " + text);
    }
    // Only visible parts are compared, so hidden rows cannot overlap. Each text is checked against
    // those before it, which reports a pair once.
    const kit::Rect shown = ink.Intersection(VisiblePartOf(*view.GetElement()));
    for (const auto& [other, area] : placed) {
      if (!area.Intersection(shown).IsEmpty()) faults.push_back("overlap: " + other + " / " + text);
    }
    placed.emplace_back(text, shown);
  });
  return faults;
}

void SaveScreenshot(const std::string& name) {
  Settle();
  SaveScreen(BuildPath("screenshots") / (name + ".png"));
}

void OpenTab(const std::string& title) {
  MoveTo(title, TextRole::Tab, ScanCode::Right, ScanCode::Left);
}

void FocusRow(const std::string& prompt) {
  MoveTo(prompt, TextRole::Prompt, ScanCode::Down, ScanCode::Up);
}

void Activate(const std::string& prompt) {
  ASSERT_NO_FATAL_FAILURE(FocusRow(prompt));
  Press(kEnter);
}

void ChooseRow(const std::string& text) {
  ASSERT_NO_FATAL_FAILURE(MoveTo(text, TextRole::ListRow, ScanCode::Down, ScanCode::Up));
  Press(kEnter);
}

void Choose(const std::string& prompt, const std::string& option) {
  ASSERT_NO_FATAL_FAILURE(Activate(prompt));
  ChooseRow(option);
}

void EnterText(const std::string& prompt, const std::string& text) {
  ASSERT_NO_FATAL_FAILURE(FocusRow(prompt));
  Type(Utf16(text));
  Press(kEnter);
}

void Answer(const std::string& caption) {
  // Tab stands for both directions, so an earlier button is reached only if the focus wraps round.
  ASSERT_NO_FATAL_FAILURE(MoveTo(caption, TextRole::Button, kTab, kTab));
  Press(kEnter);
}

}  // namespace qorv::test
