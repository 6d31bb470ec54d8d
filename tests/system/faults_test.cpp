/*
 * Describes what an owner does with the machine as roads, and sweeps each with injected faults. A
 * road's Judge states what must hold at the end whatever failed: in general, a change is saved or
 * the owner is told, and older settings stay. Personalise stores those settings and remembers them
 * in gOwnersSetup, which the judges compare against, so it has to run first. The table kSweeps
 * joins a road, a fault and a number of points, and the parameterized test passes each row to
 * Sweep.
 */
#include "engine/boot/boot_order.h"
#include "engine/security/passwords.h"
#include "platform/boot_variables.h"
#include "tests/setupapp/setup_test_support.h"
#include "tests/system/fault_sweep.h"
#include "tests/system/workbench.h"

namespace qorv::test {
namespace {

using enum TextRole;

std::vector<uint8_t> StoredSetup() {
  Buffer value;
  // A failed read leaves an empty vector, which does not match the owner's settings and so counts
  // as a loss.
  IgnoreStatus(kSetupVariable.Read(value));
  return {value.begin(), value.end()};
}

// Not ascending, so a list rebuilt in plain numerical order would be noticed. The last entry is
// the stick's option.
constexpr std::array<uint16_t, 3> kOwnersBootOrder = {1, 0, 2};
std::vector<uint8_t> gOwnersSetup;

// Gives the machine an owner, whose settings no failure may lose.
void Personalise() {
  InNewBoot([] {
    AssembleWorkbench();
    BootIntoSetup();
    // A text and a switch are both changed, so the loss of either shows.
    EnterText("Asset Tag", "desk 7");
    OpenTab("Tuning");
    Activate("Spread Spectrum");
    PressKeys({ScanCode::F10, kEnter});
    ASSERT_EQ(RunUntilStopped(), MachineState::Reset);
  });
  // Written after the boot has ended, so nothing in that boot can rearrange it.
  ASSERT_OK(kBootOrderVariable.WriteAs(kOwnersBootOrder, efi::kStoredRuntime));
  gOwnersSetup = StoredSetup();
}

void ExpectOwnersSettings() {
  EXPECT_TRUE(StoredSetup() == gOwnersSetup) << "settings were lost";
  // The stick's option comes and goes with the stick.
  std::vector<uint16_t> disks = StoredBootOrder();
  // From 1, 0, 2 the 2 is dropped, with or without the stick, and 1, 0 must remain in that order.
  std::erase(disks, kOwnersBootOrder.back());
  EXPECT_THAT(disks, ElementsAre(kOwnersBootOrder[0], kOwnersBootOrder[1]));
}

bool Booted(const Pilot&) { return LoaderHasStarted(); }
bool HasReset() { return StateOfMachine() == MachineState::Reset; }

Road FirstBoot() { return {.Arrived = Booted}; }

Road LaterBoot() {
  return {.Prepare = Personalise, .Arrived = Booted, .Judge = [](const Pilot&) {
            ExpectOwnersSettings();
          }};
}

void ExpectSavedOrTold(const Pilot& pilot, bool saved) {
  // Silence misleads only if the pilot got through its steps, saw no message and the machine went
  // on. Then the change must be saved. A machine that stopped, or a message, excuses an unsaved
  // change.
  const bool wentOn = StateOfMachine() == MachineState::Running || HasReset() || LoaderHasStarted();
  if (pilot.Finished() && pilot.Messages().empty() && wentOn) {
    EXPECT_TRUE(saved) << "the change was dropped in silence";
  }
}

Road ChangeAndSave() {
  // Static, so the lambdas below can use it without a capture.
  static const auto saved = [] { return StoredSetup().at(SetupLayout::kTuningMode) == 1; };
  return {.Prepare = Personalise,
          .Steps = {{Tab, "Tuning"},
                    {Prompt, "Tuning Mode", {kEnter}},
                    {ListRow, "Manual", {kEnter, ScanCode::F10}},
                    {Button, "Ok", {kEnter}}},
          .Arrived = [](const Pilot&) { return HasReset() && saved(); },
          .Judge =
              [](const Pilot& pilot) {
                ExpectSavedOrTold(pilot, saved());
                // A saved change becomes part of what is expected. The comparison that follows
                // then covers all bytes: the rest must be untouched, and without the save the old
                // mode must still stand.
                if (saved()) gOwnersSetup[SetupLayout::kTuningMode] = 1;
                ExpectOwnersSettings();
              }};
}

Road Reorder() {
  static const auto chosen = [](const Pilot& pilot) {
    return pilot.Saw("Boot Option #1|UEFI: STICK");
  };
  // Only the front counts: 2, 1, 0 and 2, 0, 1 are both saved.
  static const auto saved = [] { return StoredBootOrder().at(0) == kOwnersBootOrder.back(); };
  return {.Prepare = Personalise,
          .Steps = {{Tab, "Boot"},
                    {Prompt, "Boot Option #1", {kEnter}},
                    {ListRow, "STICK", {kEnter, ScanCode::F10}},
                    {Button, "Ok", {kEnter}}},
          .SharedSteps = 1,
          .Arrived = [](const Pilot& pilot) { return chosen(pilot) && saved(); },
          .Judge =
              [](const Pilot& pilot) {
                // A choice that did not take shows in the row at once.
                if (chosen(pilot)) ExpectSavedOrTold(pilot, saved());
                // Whether the change was saved or not, no option may vanish or appear twice: 2, 0,
                // 1 passes, 2, 1 does not.
                EXPECT_THAT(StoredBootOrder(),
                            testing::UnorderedElementsAreArray(kOwnersBootOrder));
              }};
}

constexpr char16_t kPassword[] = u"key";

Road SetPassword() {
  static const auto saved = [] {
    // Without this the check could be answered from memory instead of the store.
    VariableCache.Clear();
    return MatchSystemPassword(Secret(kPassword)) == AccessLevel::Administrator;
  };
  return {.Prepare = Personalise,
          .Steps = {{Prompt, "Security", {kEnter}},
                    {Prompt, "Administrator Password", {kEnter}},
                    {.Keys = {u'k', u'e', u'y', kEnter, u'k', u'e', u'y', kEnter, kEnter,
                              ScanCode::F10}},
                    {Button, "Ok", {kEnter}}},
          .SharedSteps = 1,
          .Arrived = [](const Pilot& pilot) { return pilot.Finished() && saved(); },
          .Judge =
              [](const Pilot& pilot) {
                ExpectSavedOrTold(pilot, saved());
                // A password may be installed only if it is the typed one; another would lock the
                // owner out.
                EXPECT_EQ(GetInstalledPasswords().Administrator, saved()) << "another password";
                ExpectOwnersSettings();
              },
          .Password = kPassword};
}

// The pilot does not know the password.
Road Intrusion(bool atPost) {
  const auto lock = [atPost] {
    Personalise();
    InNewBoot([atPost] {
      StartDriver();
      PasswordStoreRecord store{};
      // The user password is to stop the boot at POST, the administrator password only the way
      // into setup.
      auto& field = atPost ? store.UserPassword : store.AdminPassword;
      CopyBytes(field, EncodePassword(Secret(kPassword), field.size()));
      ASSERT_OK((Variable{PasswordStoreLayout::kName, PasswordStoreLayout::kGuid}.Update(
          BytesOf(store), efi::kStoredBoot)));
    });
  };
  // The step needs an open setup, so a pilot without the password should get no further than the
  // prompt.
  return {.Prepare = lock,
          .Steps = {{Tab, "Main"}},
          .Arrived = [](const Pilot&) { return AsksForPassword(); },
          .Judge =
              [atPost](const Pilot& pilot) {
                EXPECT_FALSE(pilot.SawSetup());
                // With only an administrator password the loader may start, so this applies to the
                // POST case alone.
                EXPECT_FALSE(atPost && LoaderHasStarted());
              },
          .Password = kPassword};
}

// With fromFirstBlock, points count only once the flash is being written; otherwise they count
// from the second step on.
Road Flash(bool fromFirstBlock = false) {
  static constexpr char kSuccess[] = "Update successfully";
  return {.Prepare = Personalise,
          .Steps = {{Tab, "Tools"},
                    {Prompt, "Firmware Update", {kEnter, kEnter}},
                    {ListRow, "UPDATE.CAP", {kEnter}},
                    {Button, "Yes", {kEnter}},
                    {Button, "Yes", {kEnter}}},
          .SharedSteps = 1,
          .Reached = [fromFirstBlock] { return !fromFirstBlock || IsFlashBeingWritten(); },
          .Arrived = [](const Pilot& pilot) { return pilot.WasTold(kSuccess) && HasReset(); },
          .Judge =
              [](const Pilot& pilot) {
                // Old or new contents are both acceptable after a failure, a mixture is not.
                // Announced success or a reset requires the new ones, and a pilot that finished on
                // a running machine must have seen a message.
                EXPECT_NE(ContentsOfFlash(), FlashContents::Mixed);
                if (pilot.WasTold(kSuccess) || HasReset()) {
                  EXPECT_EQ(ContentsOfFlash(), FlashContents::New);
                } else if (pilot.Finished() && StateOfMachine() == MachineState::Running) {
                  EXPECT_THAT(pilot.Messages(), Not(IsEmpty()));
                }
                ExpectOwnersSettings();
              }};
}

// The sizes of the stick's files with that extension.
std::vector<size_t> SizesOnStick(const std::string& extension) {
  std::vector<size_t> sizes;
  for (const auto& file : std::filesystem::directory_iterator(StickFolder())) {
    if (file.path().extension() == extension) sizes.push_back(file.file_size());
  }
  return sizes;
}

Road SaveFiles() {
  static constexpr char kCaptured[] = "Image saved";
  static constexpr char kProfileSaved[] = "settings saved";
  return {.Prepare = Personalise,
          .Steps = {{Tab, "Tools"},
                    {Prompt, "Settings Profiles", {kEnter, ScanCode::F2, u'A', kEnter}},
                    {.Keys = {ScanCode::F12}},
                    {.Keys = {kEnter}}},
          .SharedSteps = 1,
          .Arrived =
              [](const Pilot& pilot) {
                return pilot.WasTold(kCaptured) && pilot.WasTold(kProfileSaved);
              },
          .Judge =
              [](const Pilot& pilot) {
                constexpr size_t kPixelBytes = 1024 * 768 * 4;
                constexpr size_t kSmallestProfile = 256;
                const auto expectWhole = [&](const char* words, const char* extension,
                                             size_t size) {
                  // The message and the file go together. If told, exactly one file must exist,
                  // larger than the limit: a picture's pixels take 1024 * 768 * 4 = 3145728 bytes,
                  // and headers add to that. If not told, no partial file may remain.
                  if (pilot.WasTold(words)) {
                    EXPECT_THAT(SizesOnStick(extension), ElementsAre(testing::Gt(size)));
                  } else {
                    EXPECT_THAT(SizesOnStick(extension), IsEmpty());
                  }
                };
                expectWhole(kCaptured, ".BMP", kPixelBytes);
                expectWhole(kProfileSaved, ".CMO", kSmallestProfile);
                ExpectOwnersSettings();
              }};
}

// More than any road has.
constexpr size_t kEveryPoint = 1'000'000;

struct SweepCase {
  const char* Name;
  // A function, so the road is built only when its test runs. Lambdas without captures convert to
  // it, which lets rows pass arguments.
  Road (*MakeRoad)();
  Fault* Operation;
  size_t Share;
  Failing Fails = Failing::Once;
};

// The test's name is made from this text, so names must be unique and made of letters, digits or
// underscores.
void PrintTo(const SweepCase& sweep, std::ostream* out) { *out << sweep.Name; }

// The share limits how many copies a row forks. FlashWriteAllocations asks for kEveryPoint, which
// brings the stride down to 1, so that each allocation during the writing of the flash fails once.
const SweepCase kSweeps[] = {
    {"FirstBootAllocations", FirstBoot, &gAllocationFault, 10},
    {"FirstBootVariableWrites", FirstBoot, &gVariableWriteFault, 3},
    {"FirstBootDeadStore", FirstBoot, &gVariableWriteFault, 2, Failing::FromThenOn},
    {"FirstBootPowerCuts", FirstBoot, &gPowerCut, 3},
    {"LaterBootAllocations", LaterBoot, &gAllocationFault, 8},
    {"LockedPostAllocations", [] { return Intrusion(true); }, &gAllocationFault, 8},
    {"LockedSetupAllocations", [] { return Intrusion(false); }, &gAllocationFault, 8},
    {"SaveAllocations", ChangeAndSave, &gAllocationFault, 12},
    {"SaveVariableWrites", ChangeAndSave, &gVariableWriteFault, 4},
    {"SaveDeadStore", ChangeAndSave, &gVariableWriteFault, 2, Failing::FromThenOn},
    {"SavePowerCuts", ChangeAndSave, &gPowerCut, 4},
    {"ReorderAllocations", Reorder, &gAllocationFault, 4},
    {"ReorderVariableWrites", Reorder, &gVariableWriteFault, 2},
    {"ReorderPowerCuts", Reorder, &gPowerCut, 2},
    {"PasswordAllocations", SetPassword, &gAllocationFault, 4},
    {"PasswordVariableWrites", SetPassword, &gVariableWriteFault, 2},
    {"PasswordPowerCuts", SetPassword, &gPowerCut, 2},
    {"FlashAllocations", [] { return Flash(); }, &gAllocationFault, 8},
    {"FlashWriteAllocations", [] { return Flash(true); }, &gAnyAllocationFault, kEveryPoint},
    {"FlashVariableWrites", [] { return Flash(); }, &gVariableWriteFault, 2},
    {"FlashPowerCuts", [] { return Flash(); }, &gPowerCut, 2},
    {"FileAllocations", SaveFiles, &gAllocationFault, 4},
    {"FileWrites", SaveFiles, &gFileWriteFault, 4},
};

class Faults : public testing::TestWithParam<SweepCase> {};

TEST_P(Faults, EndSoundlyAndLeaveAUsableMachine) {
  Sweep(GetParam().MakeRoad(), *GetParam().Operation, GetParam().Fails, GetParam().Share);
}

INSTANTIATE_TEST_SUITE_P(, Faults, testing::ValuesIn(kSweeps), testing::PrintToStringParamName());

TEST(Exhaustion, DoesNotHideThePasswords) {
  Intrusion(true).Prepare();
  StartMachine(StartDriver);
  ASSERT_TRUE(RunUntil(AsksForPassword));
  // With the cache emptied and allocations failing, the answer cannot come from an earlier read.
  // The user password must still be reported, or running out of memory would open the machine.
  VariableCache.Clear();
  gAllocationFault.FailAlways();
  EXPECT_TRUE(GetInstalledPasswords().User);
}

}  // namespace
}  // namespace qorv::test
