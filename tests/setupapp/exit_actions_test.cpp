/*
 * Leaves setup in the ways it offers and checks that its accounts of a change agree: the list that
 * F10 shows, the log stored with a save, and the stored values themselves. A test boots into
 * setup, makes changes by key or pointer, then saves, discards or loads defaults and waits until
 * the machine resets or a stick's loader runs. Where a later boot has to find what an earlier one
 * stored, the earlier one runs inside InNewBoot. Injected write faults last until they are mended,
 * so a retry has to come after Mend. Drivers with their own forms stand in for cards whose values
 * change outside setup's control.
 */
#include "engine/post/notifications.h"
#include "forms/form_browser.h"
#include "gui/controls/widgets/list_box.h"
#include "platform/boot_variables.h"
#include "platform/event.h"
#include "platform/load_option.h"
#include "setupapp/board_variables.h"
#include "setupapp/exit/change_log.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/model/screen.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/images.h"
#include "tests/probes/screen_reader/seen_text.h"
#include "tests/setupapp/pointer_support.h"
#include "tests/setupapp/setup_test_support.h"
#include "tests/support/form_set_driver.h"

namespace qorv::test {
namespace {

using testing::MatchesRegex;

constexpr Variable kLog{u"BiosEventLog", BoardVariableGuid};
constexpr char kNoChanges[] = "You have not made any changes to the BIOS settings.";

// A change that needs a reset.
void TuneManually() {
  // Leaves the Tuning tab open in manual mode, which callers use to reach rows such as the base
  // clock, grayed in Auto.
  OpenTab("Tuning");
  Choose("Tuning Mode", "Manual");
}

std::string TuningMode() {
  OpenTab("Tuning");
  return ValueOf("Tuning Mode");
}

// The lines of the stored log, without its time stamp.
Texts LoggedLines() {
  const LogLines log = ReadChangeLog();
  Texts lines;
  // The first line is the time stamp. The minimum keeps the offset at 0 for an empty log, where
  // skipping one line would reach past its end.
  for (const std::u16string& line : std::span(log).subspan(std::min<size_t>(log.size(), 1)))
    lines.push_back(Utf8(line));
  return lines;
}

enum class Ending { Boots, Resets };

// Set by the loader of AttachLoader. In a test without that stick it stays false, and AwaitEnding
// returns when the machine stops.
bool gBooted;

Ending AwaitEnding() {
  RunUntil([] { return gBooted; });
  // A reset is looked for first. If the run ended with neither a reset nor a started loader, the
  // check below fails the test, and the value returned means nothing.
  if (StateOfMachine() == MachineState::Reset) return Ending::Resets;
  EXPECT_TRUE(gBooted);
  return Ending::Boots;
}

TEST(Review, ListsSavesAndLogsTheChanges) {
  // In the order of the review, which also becomes the order of the log.
  const Texts changes = {"Asset Tag []->[desk 7]", "Tuning Mode [Auto]->[Manual]",
                         "Spread Spectrum [Enabled]->[Disabled]"};
  InNewBoot([&] {
    BootIntoSetup();
    EnterText("Asset Tag", "desk 7");
    TuneManually();
    // Changed and changed back: the review compares values, not edits, so the base clock gets no
    // line.
    EnterText("Base Clock (MHz)", "120");
    EnterText("Base Clock (MHz)", "100");
    Activate("Spread Spectrum");
    Press(ScanCode::F10);
    EXPECT_EQ(ScreenTexts(TextRole::ListRow), changes);
    // The review opens on Ok, which is why F10 and Enter are enough to save in the tests below.
    EXPECT_EQ(Marked(TextRole::Button), "Ok");
    Press(kEnter);
    EXPECT_EQ(AwaitEnding(), Ending::Resets);
    EXPECT_EQ(LastReset(), efi::ResetType::Warm);
  });
  // A second boot sees just what the first one stored. Its own save, without changes, must leave
  // the log as it is for the third.
  InNewBoot([] {
    BootIntoSetup();
    EXPECT_EQ(ValueOf("Asset Tag"), "desk 7");
    EXPECT_EQ(TuningMode(), "Manual");
    Press(ScanCode::F10);
    EXPECT_THAT(ScreenTexts(TextRole::ListRow), ElementsAre(kNoChanges));
    Press(kEnter);
  });

  // The save without changes has left the log alone.
  BootIntoSetup();
  Answer("Last Modified");
  // The log's view starts with the time stamp in brackets, followed by the lines of the review
  // unchanged.
  EXPECT_THAT(
      ScreenTexts(TextRole::ListRow),
      ElementsAre(MatchesRegex(R"(\[20../../.. ..:..:..\])"), changes[0], changes[1], changes[2]));
}

TEST(Review, AFailedSaveIsReportedAndKeepsTheChanges) {
  BootIntoSetup();
  TuneManually();
  gVariableWriteFault.FailAlways();
  PressKeys({ScanCode::F10, kEnter});
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("could not be saved")));
  gVariableWriteFault.Mend();
  Answer("Ok");
  EXPECT_EQ(ValueOf("Tuning Mode"), "Manual");
  // Nothing was stored, so there is nothing to log either.
  EXPECT_FALSE(kLog.Exists());

  // With writing possible again, the kept change is saved by the same keys, with no need to enter
  // it anew.
  PressKeys({ScanCode::F10, kEnter});
  EXPECT_EQ(AwaitEnding(), Ending::Resets);
  EXPECT_EQ(Stored(SetupLayout::kTuningMode), 1);
}

TEST(Review, AFailedLogDoesNotStopTheSave) {
  // The firmware refuses to change a variable's attributes.
  ASSERT_OK(kLog.WriteAs(uint16_t{0}, efi::kStoredBoot));
  BootIntoSetup();
  TuneManually();
  PressKeys({ScanCode::F10, kEnter});
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("list of changes could not be stored")));
  Answer("Ok");
  EXPECT_EQ(AwaitEnding(), Ending::Resets);
  EXPECT_EQ(Stored(SetupLayout::kTuningMode), 1);
}

TEST(Review, AFormThatForbidsSavingKeepsSetupRunning) {
  BootIntoSetup();
  TuneManually();
  // The form rejects this ratio when it is submitted, and the tuning mode, valid by itself, is
  // held back with it.
  EnterText("All-Core Ratio", "50");
  PressKeys({ScanCode::F10, kEnter});
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("must not exceed")));
  Answer("Ok");
  EXPECT_TRUE(IsMainScreenShown());
  EXPECT_EQ(Stored(SetupLayout::kTuningMode), 0);
}

TEST(Review, ADriverThatRefusesItsSettingsIsNamedAndHoldsBackNothingElse) {
  FormSetDriver card("9C41E2D7-3B58-4F06-A7E1-6D20B5C8F913"_guid, u"Card");
  ASSERT_OK(
      card.Install(ifr::Form(1, ifr::Numeric({1, 0, 0, ifr::kBufferStore, card.Text(u"Lanes")}))));
  // It keeps what it had.
  card.OnRoute = [&card, kept = card.Stored] {
    // The new value is already in Stored when this runs. The copy captured before setup started
    // puts the old one back, so the card refuses the value and does not keep it.
    card.Stored = kept;
    return Status::AccessDenied;
  };
  BootIntoSetup();
  TuneManually();
  OpenTab("Advanced");
  Activate("Card");
  EnterText("Lanes", "4");
  // The first round lists both changes. The tuning mode is stored by it, so the second has the
  // refused lanes left.
  const Texts review[] = {{"Tuning Mode [Auto]->[Manual]", "Lanes [0]->[4]"}, {"Lanes [0]->[4]"}};
  // What the first save stored, it logged.
  const Texts logged[] = {{}, {"Tuning Mode [Auto]->[Manual]"}};
  // Cancel keeps the refused value for another try, and Ok drops it and lets setup end. The round
  // selects the expected review and, on its last use, the expected log.
  for (int round = 0; const std::string answer : {"Cancel", "Ok"}) {
    Press(ScanCode::F10);
    EXPECT_EQ(ScreenTexts(TextRole::ListRow), review[round]);
    Press(kEnter);
    EXPECT_THAT(ScreenTexts(),
                Contains(HasSubstr("The settings of \"Card\" could not be saved (Access Denied). "
                                   "Everything else has been saved.")));
    // One driver's refusal does not undo what was written elsewhere in the same save.
    EXPECT_EQ(Stored(SetupLayout::kTuningMode), 1);
    EXPECT_EQ(card.Stored[0], 0);
    EXPECT_EQ(LoggedLines(), logged[round++]);
    Answer(answer);
    if (answer == "Cancel") {
      EXPECT_EQ(ValueOf("Lanes"), "4") << "kept to try again";
    }
  }
  EXPECT_EQ(AwaitEnding(), Ending::Resets) << "nothing is left unsaved once they are dropped";
  EXPECT_EQ(LoggedLines(), logged[1]) << "the dropped change is not logged";
}

TEST(Review, AnInconsistentValueIsShownAndNothingIsSaved) {
  FormSetDriver card("9C41E2D7-3B58-4F06-A7E1-6D20B5C8F913"_guid, u"Card");
  const ifr::Question lanes = {1, 0, 0, ifr::kBufferStore, card.Text(u"Lanes")};
  // In postfix order: the question's value, 8, greater than. For 9 this is true, and the value
  // counts as inconsistent.
  const ifr::Ifr tooMany =
      ifr::Op(efi::IfrOp::This) + ifr::Number(8) + ifr::Op(efi::IfrOp::GreaterThan);
  ASSERT_OK(card.Install(
      ifr::Form(1, ifr::Numeric(lanes, ifr::Check(efi::IfrOp::InconsistentIf, tooMany,
                                                  card.Text(u"A card has at most 8 lanes."))))));
  BootIntoSetup();
  TuneManually();
  OpenTab("Advanced");
  Activate("Card");
  EnterText("Lanes", "9");
  PressKeys({ScanCode::F10, kEnter});
  EXPECT_TRUE(Shows("Inconsistency error"));
  EXPECT_TRUE(Shows("A card has at most 8 lanes."));
  Answer("Ok");
  EXPECT_TRUE(IsMainScreenShown());
  // The check comes before any writing, unlike a driver's refusal, which is met in the middle of a
  // save.
  EXPECT_EQ(card.Stored[0], 0);
  EXPECT_EQ(Stored(SetupLayout::kTuningMode), 0) << "nothing at all is saved";
}

// Fills the fields of the password dialog and presses Ok; the current password first when there is
// one.
void SetAdministratorPassword(std::u16string_view password, std::u16string_view current = {}) {
  // On the Security page the row is already in sight. From elsewhere the way leads through the
  // Main tab.
  if (!Shows("Administrator Password")) {
    OpenTab("Main");
    Activate("Security");
  }
  Activate("Administrator Password");
  // The new password is entered twice. With a current one the dialog has three fields: changing
  // "first" to "second" types first, second, second.
  std::vector<std::u16string_view> fields = {password, password};
  if (!current.empty()) fields.insert(fields.begin(), current);
  for (const std::u16string_view field : fields) {
    Type(field);
    Press(kEnter);
  }
  // Enter in the last field has moved the focus to Ok, and this one presses it. An empty new
  // password takes the same way.
  Press(kEnter);
}

// Leaves by Cancel, so a test can look at the review several times and go on changing things.
Texts Review() {
  Press(ScanCode::F10);
  Texts lines = ScreenTexts(TextRole::ListRow);
  Answer("Cancel");
  return lines;
}

// In a value that only it changes, the card shows the lanes asked for, and once it has applied them
// the lanes that its link has taken: no more than two.
TEST(Review, ListsNoValueThatOnlyADriverChangesAndWritesNoStaleOneBack) {
  constexpr uint16_t kLanes = 1, kApplied = 2, kCommit = 3;
  FormSetDriver card("9C41E2D7-3B58-4F06-A7E1-6D20B5C8F913"_guid, u"Card");
  // The lanes asked for lie in byte 0 of the card's storage, the applied ones in byte 1. The
  // second question is read-only, so the user cannot change it, but the card can.
  const ifr::Question lanes = {kLanes, 0, ifr::kCallback, ifr::kBufferStore, card.Text(u"Lanes")};
  const ifr::Question applied = {kApplied, 1, efi::IfrQuestion::kReadOnly, ifr::kBufferStore,
                                 card.Text(u"Applied Lanes")};
  ASSERT_OK(card.Install(ifr::Form(1, ifr::Numeric(lanes) + ifr::Numeric(applied) +
                                          ifr::Action(kCommit, card.Text(u"Commit")))));
  card.OnCallback = [](const FormSetDriver::Call& call) {
    if (call.Action != efi::BrowserAction::Changed) return Status::Unsupported;
    // Commit asks the browser to submit the form and leave it. The next line then returns, so the
    // preview below is made for the lanes alone.
    if (call.QuestionId == kCommit) call.Request = efi::BrowserActionRequest::FormSubmitExit;
    if (call.QuestionId != kLanes) return Status::Success;
    // Lanes 4 gives "OFFSET=1&WIDTH=1&VALUE=04": one byte at offset 1, the applied lanes. It
    // changes what the browser holds, while the card's own storage still has the old value.
    std::u16string preview = Format(u"OFFSET=1&WIDTH=1&VALUE=%02x", call.Value.U8);
    // In bytes and without the terminator: 25 characters make 50.
    size_t size = preview.size() * sizeof(char16_t);
    // False for the fourth argument hands data to the browser; true would fetch it.
    return SetupFormBrowser2.BrowserCallback(&SetupFormBrowser2, &size, preview.data(), false,
                                             nullptr, nullptr);
  };
  // What each write brings for the applied lanes, which the card then sets itself.
  std::vector<uint8_t> written;
  card.OnRoute = [&card, &written] {
    // Noted before the card overwrites it. Submitting lanes 4 brings the preview 4 for byte 1, and
    // the card then sets it to 2.
    written.push_back(card.Stored[1]);
    card.Stored[1] = std::min<uint8_t>(card.Stored[0], 2);
    return Status::Success;
  };
  BootIntoSetup();
  TuneManually();
  OpenTab("Advanced");
  Activate("Card");
  EnterText("Lanes", "4");
  // Makes sure that the preview has reached the page. Otherwise the missing line for it in the
  // review would prove nothing.
  ASSERT_EQ(ValueOf("Applied Lanes"), "4");
  EXPECT_EQ(Review(), (Texts{"Tuning Mode [Auto]->[Manual]", "Lanes [0]->[4]"}));

  Activate("Commit");
  // The commit has stored the lanes, so they leave the review. The browser's preview of 4 is now
  // out of date against the card's 2.
  ASSERT_EQ(card.Stored[1], 2);
  // Forgets the write of the commit, so that what follows is judged by the save alone.
  written.clear();
  Press(ScanCode::F10);
  EXPECT_THAT(ScreenTexts(TextRole::ListRow), ElementsAre("Tuning Mode [Auto]->[Manual]"));
  Press(kEnter);
  EXPECT_EQ(AwaitEnding(), Ending::Resets);
  EXPECT_THAT(LoggedLines(), ElementsAre("Tuning Mode [Auto]->[Manual]"));
  // A 4 here would be the old preview. The check also holds when the save does not write to the
  // card at all.
  EXPECT_THAT(written, testing::Each(2)) << "nothing stale is written back";
  EXPECT_EQ(card.Stored[0], 4);
}

// Changes that the generated lists and the dialogs make, each with the lines that the review shows
// for it. Two sticks give the boot order two options.
struct ReviewCase {
  // Also the test's name and part of the screenshot's file name, so it keeps to letters and
  // digits.
  const char* Name;
  std::function<void()> Change;
  Texts Lines;
};
// Found by GoogleTest through the type's namespace; failures then print the name and not the bytes
// of the struct.
void PrintTo(const ReviewCase& change, std::ostream* out) { *out << change.Name; }

class ReviewOf : public testing::TestWithParam<ReviewCase> {
 protected:
  AttachedVolume stick_ = AttachVolume("stick");
  AttachedVolume other_ = AttachVolume("other", {.Label = u"OTHER"});
};

TEST_P(ReviewOf, ListsAndLogsWhatOkSaves) {
  // Both files are written before the boot, so that both sticks are there as options when setup
  // reads the order.
  for (const AttachedVolume* volume : {&stick_, &other_})
    WriteHostFile(volume->Folder / "EFI/BOOT/BOOTX64.EFI", {0});
  BootIntoSetup();
  GetParam().Change();
  Press(ScanCode::F10);
  // The same lines are expected twice, here on the screen and after the reset in the log, so the
  // two cannot drift apart unnoticed.
  EXPECT_EQ(ScreenTexts(TextRole::ListRow), GetParam().Lines);
  SaveScreenshot(std::string("review_") + GetParam().Name);
  Press(kEnter);
  EXPECT_EQ(RunUntilStopped(), MachineState::Reset);
  EXPECT_EQ(LoggedLines(), GetParam().Lines);
}

const std::string kStick = "UEFI: STICK (64MB)";
const std::string kOther = "UEFI: OTHER (64MB)";

INSTANTIATE_TEST_SUITE_P(
    Changes, ReviewOf,
    testing::Values(ReviewCase{"BootOrder",
                               [] {
                                 OpenTab("Boot");
                                 Choose("Boot Option #1", kOther + " ");
                               },
                               {"Boot Option #1 [" + kStick + "]->[" + kOther + "]",
                                "Boot Option #2 [" + kOther + "]->[" + kStick + "]"}},
                    ReviewCase{"DisabledOption",
                               [] {
                                 OpenTab("Boot");
                                 Choose("Boot Option #2", "Disabled");
                               },
                               {"Boot Option #2 [" + kOther + "]->[Disabled]"}},
                    // The second option moves up, as its row does.
                    ReviewCase{"DeletedOption",
                               [] {
                                 OpenTab("Boot");
                                 Activate("Boot Maintenance");
                                 Choose("Delete Boot Option", "UEFI: STICK");
                                 Answer("Ok");
                               },
                               {"Option deleted: " + kStick}},
                    ReviewCase{"NewPassword",
                               [] {
                                 Activate("Security");
                                 Activate("Administrator Password");
                                 for (int field = 0; field < 2; ++field) {
                                   Type(u"secret");
                                   Press(kEnter);
                                 }
                                 Press(kEnter);
                               },
                               {"Administrator Password [Not Installed]->[Installed]"}},
                    ReviewCase{"Language",
                               [] { Choose("System Language", "Deutsch"); },
                               {"Systemsprache [English]->[Deutsch]"}},
                    // A point of the manual fan curve, hidden again with its profile.
                    ReviewCase{"HiddenSetting",
                               [] {
                                 OpenTab("Monitor");
                                 Activate("CPU Fan");
                                 Choose("Fan Profile", "Manual");
                                 EnterText("High Temperature (°C)", "60");
                                 // Going back to Standard undoes the change of the profile itself,
                                 // which therefore gets no line. The temperature keeps its new
                                 // value under the hidden row and must still be listed.
                                 Choose("Fan Profile", "Standard");
                               },
                               {"High Temperature (°C) [70]->[60]"}},
                    // What was saved in setup is what a save would change.
                    ReviewCase{"ChangedBackAfterASave",
                               [] {
                                 TuneManually();
                                 // Moves the point of comparison: Manual is now the stored value,
                                 // so going back to Auto is a change although setup began with
                                 // Auto.
                                 RunExitAction("Save Changes");
                                 OpenTab("Tuning");
                                 Choose("Tuning Mode", "Auto");
                               },
                               {"Tuning Mode [Manual]->[Auto]"}}),
    [](const testing::TestParamInfo<ReviewCase>& info) { return info.param.Name; });

// What else stores values: a driver's forms whose link width the card refreshes and whose lane
// count the card applies at once, three sticks whose loaders return, and a hand for the start page.
class StoresOutsideTheReview {
 public:
  static constexpr Guid kCardGuid = "6F1D3A92-48C7-4B05-A1E6-93B2C57D0E41"_guid;
  // The link width's question names this group in its RefreshId, so signalling it makes the
  // browser read the value again.
  static constexpr Guid kLinkGroup = "6F1D3A92-48C7-4B05-A1E6-93B2C57D0E42"_guid;
  static constexpr uint16_t kWidth = 1, kLanes = 2;

  StoresOutsideTheReview() {
    for (const std::string name : {"A", "B", "C"}) {
      sticks_.push_back(AttachVolume(name, {.Label = Utf16(name)}));
      // The loaders keep a pointer to this object, which therefore must not be moved or copied
      // while they can run.
      WriteHostFile(sticks_.back().Folder / "EFI/BOOT/BOOTX64.EFI",
                    HostImage(name, [this](efi::Handle) {
                      Booted = true;
                      return Status::Success;
                    }));
    }
    // Set before the forms are installed, so 3 is what setup finds for both numbers.
    Card.Stored[0] = 3;
    Card.Stored[1] = 3;
    const ifr::Question width = {kWidth, 0, 0, ifr::kBufferStore, Card.Text(u"Link Width")};
    const ifr::Question lanes = {kLanes, 1, ifr::kCallback, ifr::kBufferStore, Card.Text(u"Lanes")};
    Card.OnCallback = [](const FormSetDriver::Call& call) {
      if (call.QuestionId != kLanes) return Status::Unsupported;
      // Has the browser apply the form as soon as the lanes change, with no save by the user.
      if (call.Action == efi::BrowserAction::Changed)
        call.Request = efi::BrowserActionRequest::FormApply;
      return Status::Success;
    };
    EXPECT_OK(Card.Install(ifr::Form(
        1, ifr::Numeric(width, ifr::Op(efi::IfrOp::RefreshId, kLinkGroup)) + ifr::Numeric(lanes))));
  }

  // The link retrains while its page is shown.
  void RetrainLink() {
    // The page has to be open for the refresh. The new value is put into the card's storage first
    // and the group signalled after it, inside setup; Settle then gives the page time to show 8.
    OpenTab("Advanced");
    Activate("Card");
    Card.Stored[0] = 8;
    CallInSetup([] { EXPECT_OK(SignalEventGroup(kLinkGroup)); });
    Settle();
    EXPECT_EQ(ValueOf("Link Width"), "8");
  }

  // Drags the second option of the Boot popup to the top, and stores that.
  void ReorderInBootPopup() {
    RunExitAction("Go to Front Page");
    PressKeys({ScanCode::Right, ScanCode::Right, ScanCode::Right, kEnter});
    const Texts entries = ButtonsInPlaceOrder();
    // Guards the two indexes below. Dragging the second entry onto the first turns A, B, C into B,
    // A, C.
    ASSERT_EQ(entries.size(), 3);
    Pointer.DragButton(entries[1], entries[0]);
    // Escape leaves the popup and Ok agrees to store the new order. The last click goes back from
    // the start page to setup.
    Press(kEscape);
    Answer("Ok");
    Pointer.Click("Advanced Mode");
  }

  Hand Pointer;
  FormSetDriver Card{kCardGuid, u"Card"};
  // Set by whichever of the three loaders starts, and a sign that setup has been left for a boot.
  bool Booted = false;

 private:
  std::vector<AttachedVolume> sticks_;
};

struct StoreCase {
  const char* Name;
  std::function<void(StoresOutsideTheReview&)> Steps;  // from power-on to the review
  Texts Lines;
  Texts SavedFirst = {};  // what the log holds before the review: that of an earlier save
};
void PrintTo(const StoreCase& store, std::ostream* out) { *out << store.Name; }

class ReviewAfter : public testing::TestWithParam<StoreCase> {
 protected:
  StoresOutsideTheReview stores_;
};

// Each save logs what it stores, so Ok logs what the review lists, and without changes leaves the
// log of the save before.
TEST_P(ReviewAfter, ComparesWithWhatIsStored) {
  // The steps power on by themselves, some of them more than once, so the fixture only prepares
  // the sticks and the card.
  GetParam().Steps(stores_);
  EXPECT_EQ(LoggedLines(), GetParam().SavedFirst);
  Press(ScanCode::F10);
  EXPECT_EQ(ScreenTexts(TextRole::ListRow), GetParam().Lines);
  Press(kEnter);
  EXPECT_EQ(RunUntilStopped(), MachineState::Reset);
  // Without changes the review has that one sentence as its only row, and Ok must not replace the
  // log with it.
  const bool unchanged = GetParam().Lines == Texts{kNoChanges};
  EXPECT_EQ(LoggedLines(), unchanged ? GetParam().SavedFirst : GetParam().Lines);
}

const std::string kA = "UEFI: A (64MB)", kB = "UEFI: B (64MB)", kC = "UEFI: C (64MB)";
const std::string kTuned = "Tuning Mode [Auto]->[Manual]";
const std::string kPowersOn = "After Power Loss [Stay Off]->[Power On]";

// A change that needs no reset.
void PowerOnAfterPowerLoss() {
  // Unlike the tuning mode this can be saved and left without a reset, which lets a test come back
  // to setup in the same boot.
  OpenTab("Advanced");
  Activate("Power Management");
  Choose("After Power Loss", "Power On");
}

void OpenBootMaintenance() {
  OpenTab("Boot");
  Activate("Boot Maintenance");
}

void DeleteOption(const std::string& question, const std::string& name) {
  OpenBootMaintenance();
  Choose(question, name);
  Answer("Ok");
}
void DeleteBootOption(const std::string& name) { DeleteOption("Delete Boot Option", name); }

// Two drivers that are not there, "Option 1" and "Option 2".
void StoreDriverOptions() {
  // The file named here is on no volume. The options have to be listed, disabled and deleted,
  // which needs no driver behind them.
  const std::vector<uint8_t> path = AppendDevicePathNode(
      {}, efi::DevicePathKind::FilePath, ByteWriter().Utf16String(u"\\none.efi").Span());
  for (const uint16_t number : {1, 2}) {
    ASSERT_OK(WriteNumberedVariable(
        u"Driver", number,
        SerializeLoadOption({efi::kLoadOptionActive, Format(u"Option %d", number), path, {}})));
  }
  // Lists both numbers, each as two bytes, in the order in which the page shows them.
  ASSERT_OK(
      kDriverOrderVariable.Write(BytesOfRange(std::vector<uint16_t>{1, 2}), efi::kStoredRuntime));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, ReviewAfter,
    testing::Values(
        // The disabled option stands in the order only as a placeholder.
        StoreCase{"DeletionOfADisabledOption",
                  [](StoresOutsideTheReview&) {
                    // Disabling B in second place moves C up, so the log of this boot has two
                    // lines. Deleting B in the next boot moves nothing that is enabled, and the
                    // deletion is the one line of that review.
                    InNewBoot([] {
                      BootIntoSetup();
                      OpenTab("Boot");
                      Choose("Boot Option #2", "Disabled");
                      PressKeys({ScanCode::F10, kEnter});
                      EXPECT_EQ(RunUntilStopped(), MachineState::Reset);
                    });
                    BootIntoSetup();
                    DeleteBootOption("UEFI: B");
                  },
                  {"Option deleted: " + kB},
                  {"Boot Option #2 [" + kB + "]->[" + kC + "]",
                   "Boot Option #3 [" + kC + "]->[Disabled]"}},
        StoreCase{"DeletionOfADisabledDriverOption",
                  [](StoresOutsideTheReview&) {
                    // Stored ahead of the first boot, so that setup finds both options in the
                    // order when it starts.
                    StoreDriverOptions();
                    InNewBoot([] {
                      BootIntoSetup();
                      OpenBootMaintenance();
                      Choose("Driver Option #2", "Disabled");
                      PressKeys({ScanCode::F10, kEnter});
                      EXPECT_EQ(RunUntilStopped(), MachineState::Reset);
                    });
                    BootIntoSetup();
                    DeleteOption("Delete Driver Option", "Option 2");
                  },
                  {"Option deleted: Option 2"},
                  {"Driver Option #2 [Option 2]->[Disabled]"}},
        StoreCase{"RefreshedValue",
                  [](StoresOutsideTheReview& stores) {
                    BootIntoSetup();
                    // The width goes from 3 to 8 by the card's own doing, so it is no change of
                    // the user's and gets no line.
                    stores.RetrainLink();
                    TuneManually();
                  },
                  {kTuned}},
        StoreCase{"AppliedValue",
                  [](StoresOutsideTheReview&) {
                    BootIntoSetup();
                    OpenTab("Advanced");
                    Activate("Card");
                    // The callback applies the 5 at once. It is stored before the review opens,
                    // and the log is still empty because applying a form is not a save.
                    EnterText("Lanes", "5");
                    TuneManually();
                  },
                  {kTuned}},
        StoreCase{"BootPopupOrder",
                  [](StoresOutsideTheReview& stores) {
                    BootIntoSetup();
                    // Stores B, A, C. Choosing C for the first place then swaps it with B and
                    // gives C, A, B: places 1 and 3 change, and A in the second does not.
                    stores.ReorderInBootPopup();
                    OpenTab("Boot");
                    Choose("Boot Option #1", kC + " ");
                  },
                  {"Boot Option #1 [" + kB + "]->[" + kC + "]",
                   "Boot Option #3 [" + kC + "]->[" + kB + "]"}},
        StoreCase{"BootPopupOrderThenDiscard",
                  [](StoresOutsideTheReview& stores) {
                    BootIntoSetup();
                    stores.ReorderInBootPopup();
                    // Discarding has to return to the order that the popup stored, not to the one
                    // found on arrival; otherwise boot options would show up in the review.
                    RunExitAction("Discard Changes");
                    TuneManually();
                  },
                  {kTuned}},
        // The earlier save's line is logged in the language of that time.
        StoreCase{"LanguageSavedEarlier",
                  [](StoresOutsideTheReview&) {
                    BootIntoSetup();
                    Choose("System Language", "Deutsch");
                    // From here on, tabs, rows and buttons answer to their German names. After the
                    // change back the review is in English again.
                    OpenTab("Beenden");
                    Activate("Änderungen speichern");
                    Answer("OK");
                    OpenTab("System");
                    Choose("Systemsprache", "English");
                  },
                  {"System Language [Deutsch]->[English]"},
                  {"Systemsprache [English]->[Deutsch]"}},
        StoreCase{"DeletionSavedEarlier",
                  [](StoresOutsideTheReview&) {
                    BootIntoSetup();
                    DeleteBootOption("UEFI: A");
                    RunExitAction("Save Changes");
                    TuneManually();
                  },
                  {kTuned},
                  {"Option deleted: " + kA}},
        // The language of the user's defaults comes back as a language chosen.
        StoreCase{"UserDefaultsOfAnotherLanguage",
                  [](StoresOutsideTheReview&) {
                    BootIntoSetup();
                    TuneManually();
                    // Keeps English and Manual as the user's defaults without saving the settings,
                    // so the tuning mode remains an unsaved change.
                    RunExitAction("Save as User Defaults");
                    OpenTab("Main");
                    Choose("System Language", "Deutsch");
                    OpenTab("Beenden");
                    Activate("Benutzerstandard wiederherstellen");
                    // Brings English back over the German chosen meanwhile. The language again
                    // equals the stored one and needs no line.
                    Answer("OK");
                  },
                  {kTuned}},
        // The failed save logs what it stored all the same.
        StoreCase{"SaveThatFailedInPart",
                  [](StoresOutsideTheReview&) {
                    BootIntoSetup();
                    TuneManually();
                    // Gives the save a second thing to write, for the fault to hit.
                    SetAdministratorPassword(u"secret");
                    // One write succeeds and the next fails: the tuning mode is stored and logged,
                    // and the password is left as the one change for the review.
                    gVariableWriteFault.FailAlways(1);  // "Setup" is written first
                    PressKeys({ScanCode::F10, kEnter});
                    EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("could not be saved")));
                    EXPECT_EQ(Stored(SetupLayout::kTuningMode), 1);
                    gVariableWriteFault.Mend();
                    Answer("Ok");
                  },
                  {"Administrator Password [Not Installed]->[Installed]"},
                  {kTuned}},
        // Every option comes back, so setup runs again in the same boot.
        StoreCase{"SetupEnteredAgain",
                  [](StoresOutsideTheReview& stores) {
                    BootIntoSetup();
                    RunExitAction("Go to Front Page");
                    // Moves a button of the start page, which the save then logs as its second
                    // line, in German like the first.
                    stores.Pointer.DragButton("UEFI Shell", "Advanced Mode");
                    stores.Pointer.Click("Advanced Mode");
                    Choose("System Language", "Deutsch");
                    OpenTab("Beenden");
                    Activate("Änderungen speichern und beenden");
                    Answer("OK");
                    // Neither change needs a reset, so leaving setup goes on to a boot. The loader
                    // returns, and setup can be entered again without a new power-on.
                    EXPECT_TRUE(RunUntil([&] { return stores.Booted; }));
                    BootIntoSetup();
                    OpenTab("Tuning");
                    // Compared with what the save before the boot stored: the language is no
                    // longer a change, and this one is listed in German.
                    Choose("Tuning-Modus", "Manuell");
                  },
                  {"Tuning-Modus [Automatisch]->[Manuell]"},
                  {"Systemsprache [English]->[Deutsch]", "Startseite neu geordnet"}},
        // Nothing has changed since each of these saves.
        StoreCase{"SaveChanges",
                  [](StoresOutsideTheReview&) {
                    BootIntoSetup();
                    TuneManually();
                    RunExitAction("Save Changes");
                  },
                  {kNoChanges},
                  {kTuned}},
        StoreCase{"SaveChangesAndExitThenBack",
                  [](StoresOutsideTheReview& stores) {
                    BootIntoSetup();
                    PowerOnAfterPowerLoss();
                    RunExitAction("Save Changes and Exit");
                    // The exit boots a loader, which returns. The second visit to setup must start
                    // from the saved value and so has nothing to list.
                    EXPECT_TRUE(RunUntil([&] { return stores.Booted; }));
                    BootIntoSetup();
                  },
                  {kNoChanges},
                  {kPowersOn}}),
    [](const testing::TestParamInfo<StoreCase>& info) { return info.param.Name; });

bool gPasswordAsked;

void EFIAPI NotePasswordPrompt(efi::EventHandle, void*) { gPasswordAsked = true; }

// Answers the prompt for the administrator's password on the way into setup.
void EnterSetupAs(std::u16string_view password) {
  PowerOn();
  // Registered after the power-on and before the machine runs on, so that the prompt cannot come
  // up unnoticed.
  Event::OnProtocol(NOTIFY_PASSWORD_CHECK_BEGIN, NotePasswordPrompt).Release();
  QueueKey(ScanCode::Delete);
  // Typing has to wait for the prompt. If it never comes, the assertion leaves this function and
  // the password is not typed.
  ASSERT_TRUE(RunUntil([] { return gPasswordAsked; }));
  Type(password);
  Press(kEnter);
  BootIntoSetup();
}

TEST(Review, ShowsOnlyWhetherThereIsAPassword) {
  InNewBoot([] {
    BootIntoSetup();
    SetAdministratorPassword(u"first");
    Press(ScanCode::F10);
    Answer("Ok");
    EXPECT_EQ(RunUntilStopped(), MachineState::Reset);
  });
  EnterSetupAs(u"first");
  // With one password stored and another entered, the review says Changed and shows neither.
  SetAdministratorPassword(u"second", u"first");
  EXPECT_THAT(Review(), ElementsAre("Administrator Password [Installed]->[Changed]"));
  // The dialog already asks for the unsaved "second" as the current password, while the review
  // still compares with the stored "first": from Installed to Not Installed, with no trace of the
  // step between.
  SetAdministratorPassword(u"", u"second");
  Answer("Ok");  // the warning about clearing it
  EXPECT_THAT(Review(), ElementsAre("Administrator Password [Installed]->[Not Installed]"));
}

// A card's forms with one number, which the card stores as 3.
class Card : public FormSetDriver {
 public:
  Card(const Guid& guid, std::u16string_view title, std::u16string_view prompt)
      : FormSetDriver(guid, title) {
    // In place before Install, so that 3 is the value setup meets when the forms arrive.
    Stored[0] = 3;
    const ifr::Question question = {1, 0, 0, ifr::kBufferStore, Text(prompt)};
    EXPECT_OK(Install(ifr::Form(1, ifr::Numeric(question))));
  }
};

TEST(Review, ListsTheSettingsOfADriversFormsAgainstTheirValuesOnArrival) {
  const Card early("9C41E2D7-3B58-4F06-A7E1-6D20B5C8F913"_guid, u"Early Card", u"Lanes");
  BootIntoSetup();
  // Installed while setup is running, unlike the early card. Its values on arrival become the ones
  // to compare with, so the first review below lists nothing.
  const Card late("9C41E2D7-3B58-4F06-A7E1-6D20B5C8F914"_guid, u"Late Card", u"Width");
  OpenTab("Advanced");
  Settle();  // The late card's forms arrive.
  EXPECT_THAT(Review(), ElementsAre(kNoChanges));
  Activate("Early Card");
  EnterText("Lanes", "5");
  Press(ScanCode::Escape);
  Activate("Late Card");
  EnterText("Width", "4");
  // One line from each card, both against 3, whether its forms were there at the start or came
  // later.
  EXPECT_THAT(Review(), ElementsAre("Lanes [3]->[5]", "Width [3]->[4]"));
  PressKeys({ScanCode::F10, kEnter});
  EXPECT_EQ(RunUntilStopped(), MachineState::Reset);
  EXPECT_EQ(early.Stored[0], 5);
  EXPECT_EQ(late.Stored[0], 4);
}

// The rows of the list on the screen that its box shows only in part.
int RowsShownInPart() {
  int cut = 0;
  ForEachNode(*gShownScreen, [&cut](GuiNodeRecord& node) {
    // The class code is what makes the cast to a list box valid. For other nodes, and for a list
    // without a control, the pointer is null and the loop does not run.
    const auto* list = node.Class == ControlClassCode::ListBox && node.Control
                           ? static_cast<CListBox*>(node.Control)
                           : nullptr;
    for (int row = 0; list && row < list->GetRowCount(); ++row) {
      const CElement& element = *list->GetRow(row).GetElement();
      const kit::Rect shown = VisiblePartOf(element);
      // A row scrolled out of sight altogether does not count. One that is partly clipped has a
      // visible part that is not empty but differs from its bounds.
      if (!shown.IsEmpty() && shown != element.GetBounds()) ++cut;
    }
  });
  return cut;
}

TEST(Review, ShowsWholeRowsOfALongList) {
  FormSetDriver card("9C41E2D7-3B58-4F06-A7E1-6D20B5C8F915"_guid, u"Many Switches");
  ifr::Ifr switches;
  for (uint16_t id = 1; id <= 14; ++id) {
    // Each switch gets a byte of its own at the offset of its number. The names run from "Switch
    // A" for 1 to "Switch N" for 14, as A follows the at sign.
    switches = switches + ifr::Checkbox({id, id, 0, ifr::kBufferStore,
                                         card.Text(u"Switch " + std::u16string(1, u'@' + id))});
  }
  ASSERT_OK(card.Install(ifr::Form(1, switches)));
  BootIntoSetup();
  OpenTab("Advanced");
  Activate("Many Switches");
  // Enter toggles the switch in focus and Down goes on to the next, so all 14 end up in the
  // review.
  for (int id = 1; id <= 14; ++id) Press(kEnter), Press(ScanCode::Down);
  Press(ScanCode::F10);
  ASSERT_EQ(ScreenTexts(TextRole::ListRow).size(), 14);
  EXPECT_EQ(RowsShownInPart(), 0);
  // The review opens on its Ok button, and the list is two tabs further on.
  PressKeys({kTab, kTab});  // The list
  for (int row = 0; row < 14; ++row) {
    Press(ScanCode::Down);
    EXPECT_EQ(RowsShownInPart(), 0) << row;
  }
}

TEST(ChangeLog, AForeignLogIsReadWithinItsBounds) {
  // The explicit length of 5 keeps both terminators after "one" in the string, which would
  // otherwise end at the first.
  const std::u16string log = std::u16string(u"one\0\0", 5) + std::u16string(300, u'x');
  const ByteSpan bytes = BytesOfRange(log);
  // The 305 characters take 610 bytes, and 609 leave half a character at the end. The empty line
  // between the terminators is skipped, and the 300 x's, which have no terminator, are cut to 99.
  EXPECT_THAT(ParseChangeLog(bytes.first(bytes.size() - 1)),
              ElementsAre(u"one", std::u16string(99, u'x')));
  // A single byte is not even one character, so there is no line at all.
  EXPECT_THAT(ParseChangeLog(bytes.first(1)), IsEmpty());
}

struct ExitCase {
  // Chosen one after the other on the Exit tab, all but the last leaving setup open.
  Texts Actions;
  Ending Ends;
  // The tuning mode found in storage at the end: 0 for Auto, 1 for Manual.
  uint8_t StoredMode;
};

class Leaving : public testing::TestWithParam<ExitCase> {};

// A stick whose loader ends the machine.
AttachedVolume AttachLoader() {
  // The callers keep the returned volume until their test ends, so that the loader is still there
  // when setup is left.
  AttachedVolume stick = AttachVolume("stick");
  WriteHostFile(stick.Folder / "EFI/BOOT/BOOTX64.EFI",
                HostImage("loader", [](efi::Handle) -> Status {
                  gBooted = true;
                  // Ends the run here, which is why the lambda has no status to return. The flag
                  // is set before, since nothing after this line would run.
                  StopMachine(MachineState::Halted);
                }));
  return stick;
}

TEST_P(Leaving, SavesAndResetsAsItSays) {
  const AttachedVolume stick = AttachLoader();
  BootIntoSetup();
  TuneManually();
  // The order counts. Manual once saved needs its reset even if setup is then left by discarding;
  // discarded first, nothing is left to save and the boot goes on.
  for (const std::string& action : GetParam().Actions) RunExitAction(action);
  EXPECT_EQ(AwaitEnding(), GetParam().Ends);
  EXPECT_EQ(Stored(SetupLayout::kTuningMode), GetParam().StoredMode);
  EXPECT_EQ(kLog.Exists(), GetParam().StoredMode == 1) << "each save that stores logs";
}

INSTANTIATE_TEST_SUITE_P(
    ExitTab, Leaving,
    testing::Values(ExitCase{{"Save Changes and Restart"}, Ending::Resets, 1},
                    ExitCase{{"Save Changes and Exit"}, Ending::Resets, 1},
                    ExitCase{{"Discard Changes and Exit"}, Ending::Boots, 0},
                    ExitCase{{"Discard Changes and Restart"}, Ending::Resets, 0},
                    ExitCase{{"Save Changes", "Discard Changes and Exit"}, Ending::Resets, 1},
                    ExitCase{{"Discard Changes", "Save Changes and Exit"}, Ending::Boots, 0}));

// A save that fails with a reset due, from the defaults. What it stored all the same is in force,
// so leaving without saving still resets; a save that stored nothing leaves nothing to reset for.
struct FailedSaveCase {
  const char* Name;
  size_t Stored;  // writes that succeed; "Setup" is written first
  std::string Box;
  Ending Ends;
  uint8_t StoredMode;
};
void PrintTo(const FailedSaveCase& save, std::ostream* out) { *out << save.Name; }

class FailedSave : public testing::TestWithParam<FailedSaveCase> {};

TEST_P(FailedSave, SaysWhatItStoredAndCountsAsSavedOnlyThen) {
  const AttachedVolume stick = AttachLoader();
  BootIntoSetup();
  // Loads the defaults before the mode is set to Manual. The other way round they would put it
  // back to Auto.
  PressKeys({ScanCode::F5, kEnter});
  TuneManually();
  // Stored by a write after that of "Setup", so the fault can fall before both or between them.
  SetAdministratorPassword(u"secret");
  // With 0 the very first write fails and nothing is stored. With 1 the tuning mode gets through
  // and the password does not.
  gVariableWriteFault.FailAlways(GetParam().Stored);
  RunExitAction("Save Changes");
  EXPECT_THAT(ScreenTexts(), Contains(GetParam().Box));
  gVariableWriteFault.Mend();
  Answer("Ok");
  // Drops what the failed save kept. A reset follows only if that save had put Manual into
  // storage.
  RunExitAction("Discard Changes and Exit");
  EXPECT_EQ(AwaitEnding(), GetParam().Ends);
  EXPECT_EQ(Stored(SetupLayout::kTuningMode), GetParam().StoredMode);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSave,
    testing::Values(
        FailedSaveCase{"StoringNothing", 0,
                       "The settings could not be saved (Device Error). Your changes have been "
                       "kept, so you can try again.",
                       Ending::Boots, 0},
        FailedSaveCase{"StoringAllButThePasswords", 1,
                       "The settings of \"VESKMUROSetup\" could not be saved (Device Error). "
                       "Everything else has been saved and is in force. The changes to these "
                       "settings have been kept, so you can try again.",
                       Ending::Resets, 1}),
    [](const testing::TestParamInfo<FailedSaveCase>& info) { return info.param.Name; });

// A card whose resolution, a value that only the card sets, has changed since the user's defaults
// were saved.
class ReadOnlyValue : public testing::TestWithParam<std::pair<std::string, std::string>> {
 protected:
  ReadOnlyValue() {
    card_.Stored[0] = 3;
    card_.Stored[1] = 3;
    const ifr::Question resolution = {1, 0, efi::IfrQuestion::kReadOnly, ifr::kBufferStore,
                                      card_.Text(u"Resolution")};
    const ifr::Question lanes = {2, 1, 0, ifr::kBufferStore, card_.Text(u"Lanes")};
    // The defaults, 1 and 7, differ from the stored 3s, so a default written over the resolution
    // could be told from the card's own value.
    EXPECT_OK(card_.Install(ifr::Form(1, ifr::Numeric(resolution, ifr::Default(0, 1)) +
                                             ifr::Numeric(lanes, ifr::Default(0, 7)))));
    // A boot of its own saves 3 and 5 as the user's defaults. The 5 itself is not saved as a
    // setting, so the card still has 3 lanes in the next boot.
    InNewBoot([] {
      BootIntoSetup();
      OpenTab("Advanced");
      Activate("Card");
      EnterText("Lanes", "5");
      RunExitAction("Save as User Defaults");
    });
    // Changed once the user's defaults hold the old 3. Loading them must leave the 8 alone.
    card_.Stored[0] = 8;
  }

  FormSetDriver card_{"9C41E2D7-3B58-4F06-A7E1-6D20B5C8F916"_guid, u"Card"};
};

TEST_P(ReadOnlyValue, StaysAsTheCardGivesIt) {
  BootIntoSetup();
  const auto& [action, line] = GetParam();
  RunExitAction(action);
  // Both loads bring a line for the lanes, from the stored 3 to 5 or 7, and none for the
  // resolution.
  EXPECT_THAT(Review(), ElementsAre(line));
  OpenTab("Advanced");
  Activate("Card");
  EXPECT_EQ(ValueOf("Resolution"), "8");
}

INSTANTIATE_TEST_SUITE_P(Loads, ReadOnlyValue,
                         testing::Values(std::pair("Restore User Defaults", "Lanes [3]->[5]"),
                                         std::pair("Load Optimized Defaults", "Lanes [3]->[7]")));

TEST(Defaults, EachSourceOfValuesIsLoadedOnOkOnly) {
  BootIntoSetup();
  TuneManually();
  // The user's defaults now hold Manual, while the stored setting is still Auto, as nothing in
  // this test saves it.
  RunExitAction("Save as User Defaults");
  EXPECT_EQ(TuningMode(), "Manual");

  Press(ScanCode::F5);
  Press(ScanCode::F2);  // No hot key on a popup.
  EXPECT_TRUE(Shows("Load Optimized Defaults?"));
  Answer("Cancel");
  EXPECT_EQ(ValueOf("Tuning Mode"), "Manual");

  // The focused row is grayed by the defaults, so the focus has to move.
  FocusRow("Base Clock (MHz)");
  PressKeys({ScanCode::F5, kEnter});
  EXPECT_EQ(ValueOf("Tuning Mode"), "Auto");
  EXPECT_EQ(FocusedRow(), "Tuning Mode");

  // Brings Manual back from the user's defaults after the optimized ones have set Auto.
  RunExitAction("Restore User Defaults");
  EXPECT_EQ(TuningMode(), "Manual");
  // F2 discards the changes and returns to the stored value, which has been Auto all along.
  PressKeys({ScanCode::F2, kEnter});
  EXPECT_EQ(ValueOf("Tuning Mode"), "Auto");
}

}  // namespace
}  // namespace qorv::test
