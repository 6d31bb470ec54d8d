// The bridge to the on-screen keyboard, with the board's keyboard behind it.
#include "board/keyboard/key_painter.h"
#include "gui/controls/widgets/keyboard_window.h"
#include "setupapp/date_time/date_time_popup.h"
#include "setupapp/keyboard/keyboard_display.h"
#include "tests/firmware/display.h"
#include "tests/firmware/hardware.h"
#include "tests/setupapp/pointer_support.h"

namespace qorv::test {
namespace {

// The pointer is tested before it is followed, so the answer is false while no keyboard window
// exists.
bool IsKeyboardShown() {
  return gOnScreenKeyboardWindow && gOnScreenKeyboardWindow->GetElement()->GetVisible();
}

class OnScreenKeyboard : public testing::Test {
 protected:
  // Clicks in the row's value column, taken as 70% of the screen width (x 1344 on a 1920 wide
  // screen), at the height of the prompt's text.
  void ClickField(const std::string& prompt) {
    hand_.Click(kit::Point{static_cast<int>(Screen().Width * 7 / 10), PlaceOf(prompt).Y});
  }

  // Finds each key by its plain legend and clicks its middle. KeyPainter gives key areas relative
  // to the keyboard, so the keyboard's own corner is added. Each legend has to exist in the
  // layout, since the result of the search is dereferenced at once.
  void ClickKeys(KeyboardLayout layout, std::u16string_view legends) {
    const auto keys = board::KeysOf(layout);
    for (const char16_t legend : legends) {
      const auto key = board::KeyPainter(Screen().Height)
                           .AreaOf(*std::ranges::find(keys, legend, &board::ScreenKey::Plain));
      const kit::Rect keyboard = GetOnScreenKeyboardArea();
      hand_.Click(kit::Point{keyboard.Left + key.Left + key.Width / 2,
                             keyboard.Top + key.Top + key.Height / 2});
    }
  }

  Hand hand_;
};

TEST_F(OnScreenKeyboard, TypesTextAndNumbersAndGoesWithTheField) {
  SetMachineSwitch("display", "1920x1080");
  BootIntoSetup();
  ClickField("Asset Tag");
  // As the expected text shows, \16 shifts just the next key and \17 locks capitals until it is
  // pressed again: A, b, then C and an unchanged 1, then a space, ? from the shifted slash, and an
  // x that \b takes back.
  ClickKeys(KeyboardLayout::Full, u"\16ab\17c1\17 \16/x\b");
  SaveScreenshot("keyboard_hd");
  ClickKeys(KeyboardLayout::Full, u"\r");
  EXPECT_EQ(ValueOf("Asset Tag"), "AbC1 ?");
  EXPECT_FALSE(IsKeyboardShown());

  OpenTab("Tuning");
  Choose("Tuning Mode", "Manual");
  ClickField("Base Clock (MHz)");
  ClickKeys(KeyboardLayout::Decimal, u"125");
  SaveScreenshot("number_pad_hd");
  // No Enter was clicked on the number pad, so leaving the tab has to commit 125 as well as close
  // the pad.
  hand_.Click("Main");
  EXPECT_FALSE(IsKeyboardShown());
  EXPECT_EQ(GetVariableValue<uint32_t>(VariableIndex::Setup, SetupLayout::kBaseClock), 125);
}

TEST_F(OnScreenKeyboard, IsDraggedByItsBarAndKeepsClicksFromWhatLiesBeneath) {
  BootIntoSetup();
  ClickField("Asset Tag");
  // Measured before the plain click on the bar, so a move caused by that click would show in the
  // comparison too.
  const kit::Rect before = GetOnScreenKeyboardArea();
  // The reported area holds the keys without the bar, which lies just above it.
  const kit::Point bar = {before.Left + 100, before.Top - 10};
  hand_.Click(bar);
  hand_.Drag(bar, {bar.X - 150, 45});
  EXPECT_EQ(GetOnScreenKeyboardArea().Left, before.Left - 150);

  // These keys lie over the toolbar and the tabs now.
  ClickKeys(KeyboardLayout::Full, u"57qt");
  SaveScreenshot("keyboard_dragged");
  // A click that fell through would have changed the tab or gone missing from the typed text.
  EXPECT_EQ(Marked(TextRole::Tab), "Main");
  EXPECT_EQ(ValueOf("Asset Tag"), "57qt");
}

// One Esc closes the keyboard that a field opened, and only the next one reaches the screen.
TEST_F(OnScreenKeyboard, EscClosesItAndNothingElse) {
  BootIntoSetup();
  ClickField("Asset Tag");
  ASSERT_TRUE(IsKeyboardShown());
  Press(kEscape);
  EXPECT_FALSE(IsKeyboardShown());
  EXPECT_FALSE(Shows("Exit Without Saving"));
  EXPECT_EQ(FocusedRow(), "Asset Tag");
  Press(kEscape);
  EXPECT_TRUE(Shows("Exit Without Saving"));
  Answer("Cancel");

  const efi::Time time = {2024, 1, 15, 10, 20, 30};
  // A fixed date gives the popup a known year that can be found by its text.
  ASSERT_OK(gRuntimeServices->SetTime(&time));
  CallInSetup(OpenDateTimePopup);
  hand_.Click("2024");
  ASSERT_TRUE(IsKeyboardShown());
  Press(kEscape);
  EXPECT_FALSE(IsKeyboardShown());
  EXPECT_TRUE(Shows("System Date & Time setting"));
}

// Drives the display's Blt with screen coordinates around the edges of the keyboard's area. A
// block that leaves the area by a single pixel has to be refused, while one that ends exactly at
// the far corner is copied.
TEST_F(OnScreenKeyboard, ItsDisplayCopiesOnlyWithinTheImage) {
  using enum efi::BltOperation;
  BootIntoSetup();
  ClickField("Asset Tag");
  const kit::Rect area = GetOnScreenKeyboardArea();
  efi::GraphicsOutputProtocol display = MakeKeyboardDisplay();
  std::array<efi::BltPixel, 4> pixels = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
  const auto write = [&](int x, int y) {
    return display.Blt(&display, pixels.data(), BufferToVideo, 0, 0, x, y, 2, 2, 0);
  };
  EXPECT_EQ(write(area.Left - 1, area.Top), Status::InvalidParameter);
  // Two rows from Bottom - 1 reach one row below the area.
  EXPECT_EQ(write(area.Left, area.Bottom - 1), Status::InvalidParameter);
  ASSERT_OK(write(area.Right - 2, area.Bottom - 2));

  // Reads back the last column of the block just written. The rows hold 1, 2 and 3, 4, so the
  // column is 2, 4, packed into the first two pixels because a Delta of 0 takes the copied width
  // as the row length.
  ASSERT_OK(display.Blt(&display, pixels.data(), VideoToBuffer, area.Right - 1, area.Bottom - 2, 0,
                        0, 1, 2, 0));
  EXPECT_THAT(std::span(pixels).first(2), ElementsAre(0xFF000002, 0xFF000004));
}

}  // namespace
}  // namespace qorv::test
