/*
 * Switches setup between languages and looks for texts that are cut off, overlap or have no glyph.
 * The first tests follow a language choice through redraw, discard and save. A popup with planted
 * faults then proves that TextFaults reports them, because EveryScreen rests on that check.
 * EveryScreen boots once for each pair of language and resolution and walks through the screens,
 * sending each to Check. Its steps share one running machine, so each has to lead back to a state
 * from which the next one's keys work.
 */
#include "engine/variables/form_tables.h"
#include "engine/variables/language_table.h"
#include "forms/main_form_ids.h"
#include "gui/runtime/desktop.h"
#include "setupapp/boot_screens/boot_screens.h"
#include "setupapp/date_time/date_time_popup.h"
#include "setupapp/front_page/front_page.h"
#include "setupapp/main_screen/form_pages.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/main_screen/page_tree.h"
#include "setupapp/model/screen.h"
#include "setupapp/password/password_change.h"
#include "setupapp/password/password_dialog.h"
#include "setupapp/quick_note/quick_note.h"
#include "setupapp/theme/styles.h"
#include "tests/firmware/display.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/hardware.h"
#include "tests/setupapp/setup_test_support.h"

namespace qorv::test {
namespace {

// Rows are looked up by translated prompts, or through FocusedRow where the language should not
// matter. After the discard the English prompt has to be found again.
TEST(Language, AChangeRedrawsEverythingAndADiscardUndoesIt) {
  BootIntoSetup();
  Choose("System Language", "Deutsch");
  EXPECT_EQ(FocusedRow(), "Systemsprache");
  EXPECT_TRUE(Shows("Zuletzt geändert"));
  // German weekday names end in "tag" except Mittwoch, so the pattern holds on whatever day the
  // test runs.
  EXPECT_THAT(ScreenTexts(), Contains(testing::MatchesRegex(".*tag|Mittwoch")));

  PressKeys({kTab, ScanCode::Right, kEnter});
  EXPECT_EQ(Marked(TextRole::ListRow), "Deutsch");
  SaveScreenshot("language_popup");
  ChooseRow("Français");
  EXPECT_EQ(ValueOf(FocusedRow()), "Français");

  Press(ScanCode::F2);
  // The question about discarding is still in French, the language that is about to be discarded.
  EXPECT_EQ(ScreenTexts(TextRole::Button).back(), "Annuler");
  Press(kEnter);
  EXPECT_EQ(ValueOf("System Language"), "English");
}

// The first boot saves German and then leaves by way of a discard. The second boot reads what was
// stored.
TEST(Language, ASavedChoiceOutlivesALaterDiscard) {
  InNewBoot([] {
    BootIntoSetup();
    Choose("System Language", "Deutsch");
    // From Main, Left leads to Favorites and then wraps round to Exit, the last tab.
    PressKeys({ScanCode::Left, ScanCode::Left});
    // Taken by position, since the prompts are in German by now.
    Activate(ScreenTexts(TextRole::Prompt)[4]);  // Save Changes
    PressKeys({kEnter, kEscape, kEnter});
  });
  BootIntoSetup();
  EXPECT_EQ(ValueOf(FocusedRow()), "Deutsch");
}

TEST(TextFaults, AreFoundWhenThereAreAny) {
  BootIntoSetup();
  // The first label is 60 wide and too narrow for its text. The second spans 100 to 199, and the
  // third starts at 110 inside it with a Thai letter, which gives both the missing glyph and the
  // overlap.
  const ScopedScreen screen(Popup().Holding(
      Label(std::u16string(u"Too long for its box"), Area(0, 0, 60, 20), style::kBody),
      Label(std::u16string(u"Beneath"), Area(100, 0, 99, 20), style::kBody),
      Label(std::u16string(u"\u0E01"), Area(110, 0, 99, 20), style::kBody)));
  ShowScreen(&*screen);
  EXPECT_THAT(TextFaults(),
              ElementsAre(HasSubstr("cut off"), HasSubstr("no glyph"), HasSubstr("overlap")));
}

struct Look {
  // An index into LanguageTable.
  size_t Language;
  bool FullHd;
};

class EveryScreen : public testing::TestWithParam<Look> {
 protected:
  // Lets the screen run on for 150 ms before its texts are read. A fault doesn't end the test, so
  // the remaining screens are still checked, and it saves a picture named after language, size and
  // screen. Setting QORV_SCREENSHOTS saves the pictures without a fault.
  void Check(const std::string& screen) {
    RunFor(150ms);
    const Texts faults = TextFaults();
    EXPECT_THAT(faults, IsEmpty()) << screen;
    if (!faults.empty() || getenv("QORV_SCREENSHOTS")) {
      SaveScreenshot(LanguageTable[GetParam().Language].Code + (GetParam().FullHd ? "_hd_" : "_") +
                     screen);
    }
  }

  // The opener is a plain function pointer, so a lambda passed here cannot capture. The main
  // screen is put back afterwards for the next check.
  void CheckOpened(const std::string& screen, void (*open)()) {
    CallInSetup(open);
    Check(screen);
    CallInSetup([] { ShowAsCurrentPage(gMainScreen); });
  }

  // With the first question added, and every menu page's tree in full.
  void CheckFavourites() {
    PressKeys({ScanCode::F3, kEnter});
    for (const SetupPageRecord* page : gPageList) {
      // The favourites page has no menu tree of its own to look at here.
      if (!IsTabPage(*page) || page->FormId == kFavouritesFormId) continue;
      NodeNamed(*gShownScreen, page->FormId).Control->Activate();
      gShownScreen->Element->BroadcastCommand(NAV_EXPAND_ALL);
      Check("favourites_" + std::to_string(page->FormId));
    }
    Press(kEscape);
  }

  // Sets a password first, so that the dialog has all three rows.
  void CheckPasswordDialog() {
    CallInSetup([] {
      for (SetupControlRecord& control : PageControls(*FindSetupPageByFormId(10013))) {
        if (control.Type != CONTROL_TYPE_PASSWORD) continue;
        // The loop ends at the first password control, by returning once its dialog is open.
        EXPECT_OK(ChangeSetupPassword(control, Secret(u"secret")));
        return OpenPasswordDialog(control);
      }
    });
    Type(u"abc");
    Check("password");
    Press(kEscape);
  }

  // Every help text is shown by focusing every row.
  void CheckPage(const SetupPageRecord& page) {
    ShowFormPage(page.PageId);
    // Sets question rows and their parts to Normal, so that rows which the current settings gray
    // or hide are measured as well.
    ForEachNode(*gCurrentFormPage, [&](GuiNodeRecord& node) {
      if (node.Item.Type != GuiItemType::QuestionRow) return;
      SetNodeControlState(node, ControlState::Normal);
      for (const NodePtr& part : node.Children) SetNodeControlState(*part, ControlState::Normal);
    });
    RefreshNodeTree(*gCurrentFormPage);
    Check("form_" + std::to_string(page.FormId));
    ForEachNode(*gCurrentFormPage, [&](GuiNodeRecord& node) {
      if (!CanTakeFocus(node)) return;
      FocusOn(node);
      EXPECT_THAT(TextFaults(), IsEmpty()) << page.FormId;
    });
  }
};

TEST_P(EveryScreen, ShowsItsTextsWhole) {
  // Attached before the boot, with a file at the default UEFI boot path for x64, so that the
  // screens listing boot devices can find it.
  WriteHostFile(AttachVolume("stick").Folder / "EFI/BOOT/BOOTX64.EFI", {0});
  if (GetParam().FullHd) SetMachineSwitch("display", "1920x1080");
  BootIntoSetup();
  ASSERT_EQ(Screen().Width, GetParam().FullHd ? 1920 : 1024);
  Choose("System Language", Utf8(LanguageTable.at(GetParam().Language).Name));

  for (const ScanCode key :
       {ScanCode::F1, ScanCode::F2, ScanCode::F5, ScanCode::F10, ScanCode::Escape}) {
    Press(key);
    Check("key_" + std::to_string(ToUnderlying(key)));
    Press(kEscape);
  }
  // Two Tabs lead from the page's row to the second toolbar. Its first button is the last-modified
  // list, and one step to the right is the FAQ.
  PressKeys({kTab, kTab, kEnter});
  Check("last_modified");
  PressKeys({kEscape, kTab, kTab, ScanCode::Right, kEnter});
  Check("faq");
  Press(kEscape);

  CheckOpened("date_time", OpenDateTimePopup);
  CheckOpened("quick_note", ShowQuickNoteWindow);
  CheckOpened("front_page", [] { ShowScreen(gFrontPage); });
  CheckOpened("boot_popup", ShowBootPopupButton);
  CheckOpened("bbs_menu", ShowBbsMenuButton);
  CheckFavourites();
  CheckPasswordDialog();
  CallInSetup(RunBootMenuScreen);
  Check("boot_menu");
  // The last entry is chosen to get out of the boot menu before the main screen is shown again.
  PressKeys({ScanCode::End, kEnter});
  CallInSetup([] { ShowAsCurrentPage(gMainScreen); });

  for (const SetupPageRecord* page : gPageList) {
    if (CanBeShown(*page) && IsInMainFormSet(*page)) CheckPage(*page);
  }
}

// Gives 9 x 2 = 18 looks, the small screen before the large one, so test number 5 is language 2 in
// full HD.
std::vector<Look> Looks() {
  std::vector<Look> looks;
  for (size_t language = 0; language < 9; ++language) {
    for (const bool fullHd : {false, true}) looks.push_back({language, fullHd});
  }
  return looks;
}

INSTANTIATE_TEST_SUITE_P(NineLanguages, EveryScreen, testing::ValuesIn(Looks()));

}  // namespace
}  // namespace qorv::test
