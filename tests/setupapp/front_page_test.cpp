// The front page, its two popups, and the boot menu.
#include "engine/boot/boot_options.h"
#include "engine/boot/boot_order.h"
#include "engine/post/post_state.h"
#include "setupapp/model/screen.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/images.h"
#include "tests/setupapp/pointer_support.h"

namespace qorv::test {
namespace {

constexpr Variable kLayoutOrder{u"FPLayoutOrder", "4DB88A62-6721-47A0-9082-280B00323594"_guid};
const Texts kTiles = {"Advanced Mode", "Continue to Boot", "UEFI Shell", "Boot Order", "BBS Menu"};

void GoToFrontPage() { RunExitAction("Go to Front Page"); }

TEST(FrontPage, TakesAStoredOrderOnlyWhenItNamesEveryButtonOnce) {
  const Texts reversed(kTiles.rbegin(), kTiles.rend());
  const std::pair<EntryOrder, Texts> cases[] = {
      {{9, 8, 7, 6, 5}, reversed}, {{9, 8}, kTiles},
      {{9, 3, 7, 6, 5}, kTiles},   {{9, 9, 7, 6, 5}, kTiles},
      {{9, 8, 7, 6, 999}, kTiles}, {{9, 8, 7, 6, 5, 5}, kTiles}};
  for (const auto& [order, expected] : cases) {
    ASSERT_OK(kLayoutOrder.Write(BytesOfRange(order), efi::kStoredRuntime));
    InNewBoot([&] {
      BootIntoSetup();
      GoToFrontPage();
      EXPECT_EQ(ButtonsInPlaceOrder(), expected) << testing::PrintToString(order);
    });
  }
}

TEST(FrontPage, ADraggedOrderIsKeptOnlyBySaving) {
  Hand hand;
  BootIntoSetup();
  GoToFrontPage();
  hand.DragButton("UEFI Shell", "Advanced Mode");
  hand.Click("Advanced Mode");
  GoToFrontPage();
  hand.DragButton("Boot Order", "BBS Menu");
  EXPECT_THAT(ButtonsInPlaceOrder(), ElementsAre("UEFI Shell", "Advanced Mode", "Continue to Boot",
                                                 "BBS Menu", "Boot Order"));
  EXPECT_FALSE(kLayoutOrder.Exists());

  hand.Click("Advanced Mode");
  Press(ScanCode::F10);
  EXPECT_THAT(ScreenTexts(TextRole::ListRow), ElementsAre("Start page reordered"));
  Answer("Ok");
  EXPECT_EQ(RunUntilStopped(), MachineState::Reset);
  EXPECT_TRUE(SameBytes(kLayoutOrder.Value(), BytesOfRange(EntryOrder{7, 5, 6, 9, 8})));
}

// Three sticks whose loaders note their start and return.
class BootScreens : public testing::Test {
 protected:
  BootScreens() {
    for (const std::string name : {"A", "B", "C"}) {
      sticks_.push_back(AttachVolume(name, {.Label = Utf16(name)}));
      WriteHostFile(sticks_.back().Folder / "EFI/BOOT/BOOTX64.EFI", Program(name));
    }
    WriteHostFile(sticks_.back().Folder / "shell.efi", Program("shell"));
  }

  std::vector<uint8_t> Program(const std::string& name) {
    return HostImage(name, [this, name](efi::Handle) {
      started_.push_back(name);
      return Status::Success;
    });
  }

  static Texts StoredNames() {
    Texts names;
    for (const uint16_t number : StoredBootOrder()) {
      names.push_back(Utf8(FindBootOption(number)->Description));
    }
    return names;
  }

  Hand hand_;
  std::vector<AttachedVolume> sticks_;
  Texts started_;
};

TEST_F(BootScreens, ADraggedBootOrderIsStoredAndOutlivesTheNextSave) {
  BootIntoSetup();
  OpenTab("Boot");
  Choose("Boot Option #3", "Disabled");
  RunExitAction("Save Changes");
  GoToFrontPage();
  PressKeys({ScanCode::Right, ScanCode::Right, ScanCode::Right, kEnter});
  const Texts entries = ButtonsInPlaceOrder();
  const Texts before = StoredNames();
  ASSERT_EQ(entries.size(), 3);
  hand_.DragButton(entries[1], entries[0]);

  Press(kEscape);
  Answer("Cancel");
  gVariableWriteFault.FailOnce();
  Press(kEscape);
  Answer("Ok");
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("could not be saved")));
  Answer("Ok");
  EXPECT_EQ(StoredNames(), before);
  EXPECT_EQ(ButtonsInPlaceOrder().front(), entries[1]);

  Press(kEscape);
  Answer("Ok");
  hand_.Click("Advanced Mode");
  RunExitAction("Save Changes");
  EXPECT_THAT(StoredNames(), ElementsAre(before[1], before[0], before[2]));
  EXPECT_FALSE(FindBootOption(StoredBootOrder()[2])->IsActive());
}

kit::Rect AreaOf(const std::string& button) {
  return FindText(button, TextRole::Button).value().Bounds;
}

// Left of `right`, where the cursor does not reach.
size_t AccentPixelsIn(const kit::Rect& area, int right) {
  size_t count = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < right; ++x) count += IsAccentColoured(Screen().At(x, y));
  }
  return count;
}

// Above the caption, and above the cursor.
efi::BltPixel FillOf(const kit::Rect& area) {
  constexpr int kBelowTopEdge = 6;
  return Screen().At((area.Left + area.Right) / 2, area.Top + kBelowTopEdge);
}

TEST_F(BootScreens, OnlyTheFocusedBootEntryWearsTheAccentNotTheOneUnderThePointer) {
  constexpr int kCursorRoom = 40;
  BootIntoSetup();
  GoToFrontPage();
  PressKeys({ScanCode::Right, ScanCode::Right, ScanCode::Right, kEnter});
  const Texts entries = ButtonsInPlaceOrder();
  ASSERT_EQ(entries.size(), 3);
  ASSERT_EQ(Marked(TextRole::Button), entries[0]);
  const kit::Rect focused = AreaOf(entries[0]);
  const kit::Rect hovered = AreaOf(entries[2]);
  const int pointer = hovered.Right - kCursorRoom;
  hand_.MoveTo({pointer, (hovered.Top + hovered.Bottom) / 2});
  const size_t focusedLook = AccentPixelsIn(focused, pointer);
  EXPECT_GT(focusedLook, 0);
  EXPECT_EQ(AccentPixelsIn(hovered, pointer), 0);
  EXPECT_NE(FillOf(hovered), FillOf(AreaOf(entries[1]))) << "the hover shows";

  PressKeys({ScanCode::Down, ScanCode::Down});
  ASSERT_EQ(Marked(TextRole::Button), entries[2]);
  EXPECT_EQ(AccentPixelsIn(hovered, pointer), focusedLook) << "the focus shows under the pointer";
}

TEST(BootPopup, ShowsTwelveOptionsWholeOrNotAtAll) {
  std::vector<AttachedVolume> sticks;
  for (int i = 0; i < 12; ++i) {
    sticks.push_back(AttachVolume("stick" + std::to_string(i)));
    WriteHostFile(sticks.back().Folder / "EFI/BOOT/BOOTX64.EFI", {0});
  }
  Hand hand;
  BootIntoSetup();
  GoToFrontPage();
  hand.Click("Boot Order");
  ASSERT_EQ(ButtonsInPlaceOrder().size(), 12);
  ForEachNode(*gShownScreen, [](GuiNodeRecord& node) {
    if (node.Class != ControlClassCode::PushButton) return;
    const kit::Rect shown = VisiblePartOf(*node.Element);
    EXPECT_TRUE(shown.IsEmpty() || shown == node.Element->GetBounds()) << node.Element->GetY();
  });
}

TEST_F(BootScreens, TheFrontPageStartsProgramsUnlessTheBootFlowForbidsIt) {
  BootIntoSetup();
  GoToFrontPage();
  for (const bool forbidden : {true, false}) {
    gStayInSetup = forbidden;
    hand_.Click("UEFI Shell");
    hand_.Click("BBS Menu");
    hand_.Click(ButtonsInPlaceOrder().at(1));
    EXPECT_TRUE(Shows("Start"));
  }
  EXPECT_THAT(started_, ElementsAre("shell", "B"));

  hand_.Click("BBS Menu");
  Press(kEscape);
  Answer("Ok");
  hand_.Click("Continue to Boot");
  EXPECT_TRUE(RunUntil([this] { return started_.size() > 2; }));
}

TEST_F(BootScreens, TheBootMenuStartsWhatIsChosenAndThenEntersSetup) {
  const std::pair<std::vector<Keystroke>, Texts> cases[] = {
      {{ScanCode::Down, kEnter}, {"B"}},
      {{ScanCode::Down, ScanCode::Down, kTab, kEnter}, {"C"}},  // Ok
      {{ScanCode::Down, kEscape}, {"A"}},
      {{ScanCode::End, kEnter}, {}}};
  for (const auto& [keys, expected] : cases) {
    InNewBoot([&] {
      BootIntoSetup(ScanCode::F8);
      EXPECT_EQ(ScreenTexts(TextRole::ListRow).back(), "Enter Setup");
      for (const Keystroke key : keys) Press(key);
      Settle();
      EXPECT_EQ(started_, expected);
      EXPECT_TRUE(Shows("System Language"));
    });
  }
}

}  // namespace
}  // namespace qorv::test
