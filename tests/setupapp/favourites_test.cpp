#include "engine/variables/form_tables.h"
#include "setupapp/board_variables.h"
#include "setupapp/main_screen/page_tree.h"
#include "setupapp/model/screen.h"
#include "tests/setupapp/pointer_support.h"

namespace qorv::test {
namespace {

constexpr Variable kMyFav{u"MyFav", BoardVariableGuid};
constexpr Variable kAllDeleted{u"CheckFavDelAll", BoardVariableGuid};
constexpr size_t kEntrySize = 6;

Texts TextsOf(ControlClassCode kind) {
  Texts texts;
  ForEachNode(*gShownScreen, [&](GuiNodeRecord& node) {
    if (node.Class == kind && CanTakeFocus(node)) {
      texts.push_back(Utf8(std::get<std::u16string>(node.Item.Text)));
    }
  });
  return texts;
}
Texts Tree() { return TextsOf(ControlClassCode::TreeNode); }
Texts Rows() { return TextsOf(ControlClassCode::IconButton); }
std::string Focused() { return Utf8(std::get<std::u16string>(FocusedItem()->Text)); }

void Add(const std::string& prompt) {
  PressKeys({ScanCode::Up, ScanCode::Up});
  for (size_t steps = Tree().size(); steps > 0 && Focused() != prompt; --steps)
    Press(ScanCode::Down);
  ASSERT_EQ(Focused(), prompt);
  Press(kEnter);
}

void SaveAndReset() {
  Press(ScanCode::F10);
  Answer("Ok");
  EXPECT_EQ(RunUntilStopped(), MachineState::Reset);
}

Texts Review() {
  Press(ScanCode::F10);
  Texts lines = ScreenTexts(TextRole::ListRow);
  Answer("Cancel");
  return lines;
}

TEST(Favourites, AreCollectedShownInTheirTabStoredAndLeadToTheirQuestions) {
  InNewBoot([] {
    Hand hand;
    BootIntoSetup();
    OpenTab("Favorites");
    Press(ScanCode::F3);
    Add("Asset Tag");
    Add("Asset Tag");
    hand.Click("Monitor");
    Press(ScanCode::Right);
    Add("Fan Profile");
    EXPECT_THAT(Rows(), ElementsAre("Asset Tag", "Fan Profile"));
    Press(kEscape);
    EXPECT_THAT(ScreenTexts(TextRole::Prompt), ElementsAre("Asset Tag", "Fan Profile"));
    Choose("Fan Profile", "Silent");
    EXPECT_THAT(Review(), ElementsAre("Fan Profile [Standard]->[Silent]",
                                      "Favorite added: Asset Tag", "Favorite added: Fan Profile"));
    SaveAndReset();
  });
  EXPECT_EQ(Stored(SetupLayout::kCpuFanProfile), 2);
  EXPECT_EQ(kMyFav.Value().size(), 2 * kEntrySize);

  BootIntoSetup();
  PressKeys({ScanCode::F3, kTab, ScanCode::Down, ScanCode::F4});
  EXPECT_EQ(Marked(TextRole::Tab), "Monitor");
  EXPECT_EQ(FocusedRow(), "Fan Profile");
}

TEST(Favourites, TheReviewListsWhatSavingThemChanges) {
  InNewBoot([] {
    BootIntoSetup();
    Press(ScanCode::F3);
    Add("Asset Tag");
    Add("System Date");
    Press(kEscape);
    SaveAndReset();
  });
  BootIntoSetup();
  const auto removeFirstRowAndAdd = [](const std::string& prompt) {
    PressKeys({ScanCode::F3, kTab, ScanCode::Home, ScanCode::Delete, kEscape, ScanCode::F3});
    Add(prompt);
    Press(kEscape);
  };
  removeFirstRowAndAdd("Asset Tag");
  EXPECT_THAT(Review(), ElementsAre("Favorites reordered"));
  removeFirstRowAndAdd("System Time");
  EXPECT_THAT(Review(),
              ElementsAre("Favorite added: System Time", "Favorite removed: System Date"));
}

TEST(Favourites, RemovingKeepsTheFocusNearAndEntriesThatAreNotShown) {
  // An absent question, twice, and half an entry.
  const uint16_t stored[] = {1, 2, 9999, 1, 2, 9999, 7};
  Hand hand;
  ASSERT_OK(kMyFav.WriteAs(stored, efi::kStoredRuntime));
  BootIntoSetup();
  Press(ScanCode::F3);
  for (const char* prompt : {"System Date", "System Time", "Asset Tag", "Security"}) Add(prompt);

  PressKeys({kTab, ScanCode::Home, ScanCode::Down, ScanCode::Delete});
  EXPECT_EQ(Focused(), "Asset Tag");
  PressKeys({ScanCode::Down, ScanCode::Delete});
  EXPECT_EQ(Focused(), "Asset Tag");
  EXPECT_THAT(Rows(), ElementsAre("System Date", "Asset Tag"));

  hand.Click("Delete All");
  EXPECT_THAT(Rows(), IsEmpty());
  EXPECT_EQ(kAllDeleted.ReadAs<uint8_t>(), 1);
  hand.Click("Recover Default");
  EXPECT_EQ(kAllDeleted.ReadAs<uint8_t>(), 0);
  Press(kEscape);
  // What was added has gone again, and the entry that is not shown stays.
  EXPECT_THAT(Review(), ElementsAre("You have not made any changes to the BIOS settings."));
  SaveAndReset();
  EXPECT_TRUE(SameBytes(kMyFav.Value(), BytesOf(stored).first(kEntrySize)));
}

TEST(Favourites, ThePointerPagesAddsAndRemoves) {
  Hand hand;
  BootIntoSetup();
  Press(ScanCode::F3);
  hand.Click("Advanced");
  hand.Click("expand all");
  const std::string last = Tree().back();
  ASSERT_FALSE(FindText(last)->InView);
  const kit::Point pageDown = {192, 642};
  for (int page = 0; page < 3; ++page) hand.Click(pageDown);
  ASSERT_TRUE(FindText(last)->InView);

  const auto clickIconOf = [&hand](const kit::Rect& row) {
    hand.Click(kit::Point{row.Right - 18, row.Top + 12});
  };
  clickIconOf(FindText(last)->Bounds);
  SaveScreenshot("favourites_paged");
  ASSERT_THAT(Rows(), ElementsAre(last));
  Press(kTab);
  clickIconOf(FocusedItem()->Node->Element->GetBounds());
  EXPECT_THAT(Rows(), IsEmpty());
}

TEST(Favourites, FollowTheConditionsOfTheirQuestions) {
  Hand hand;
  BootIntoSetup();
  OpenTab("Tuning");
  Choose("Tuning Mode", "Manual");
  Press(ScanCode::F3);
  hand.Click("Tuning");
  Add("Base Clock (MHz)");
  EXPECT_THAT(Rows(), ElementsAre("Base Clock (MHz)"));
  Press(kEscape);

  Choose("Tuning Mode", "Auto");
  Press(ScanCode::F3);
  hand.Click("Tuning");
  EXPECT_THAT(Tree(), Not(Contains("Base Clock (MHz)")));
  EXPECT_THAT(Rows(), IsEmpty());
  EXPECT_TRUE(FindText("Base Clock (MHz)").value().Grayed);
}

TEST(Favourites, TheTreeExpandsAndStopsAtACycle) {
  BootIntoSetup();
  const SetupPageRecord& monitor = *FindSetupPageByFormId(10012);
  SetupControlRecord& row = PageControls(*FindSetupPageByFormId(10030))[0];
  row.Type = CONTROL_TYPE_REF;
  row.TargetPageId = monitor.PageId;

  Press(ScanCode::F3);
  PressKeys({ScanCode::Left, ScanCode::Down, ScanCode::Down, ScanCode::Down, kEnter});
  EXPECT_THAT(Tree(), ElementsAre("CPU Fan", "Chassis Fan"));
  PressKeys({kTab, kTab, kTab, kEnter});
  EXPECT_THAT(Tree(), ElementsAre("CPU Fan", "Fan Control", "Fan Profile", "Chassis Fan",
                                  "Fan Control", "Fan Profile"));
  Press(kEnter);
  EXPECT_EQ(Focused(), "expand all");
  EXPECT_THAT(Tree(), ElementsAre("CPU Fan", "Chassis Fan"));
}

}  // namespace
}  // namespace qorv::test
