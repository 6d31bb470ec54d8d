/*
 * Travels a road once to count its fault points, then again to fork a copy at each chosen one. The
 * copy suffers the failure and finishes the road, while the parent waits, keeps the variable store
 * left behind, restores the files and continues unharmed. The processes share the counts in Tally
 * and the files of the state folder, which is why snapshots surround each fork. Finally each
 * distinct store is booted, once into setup and once to the loader.
 */
#include "tests/system/fault_sweep.h"

#include <gtest/gtest.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "setupapp/main_screen/main_screen.h"
#include "setupapp/model/screen.h"
#include "tests/system/workbench.h"

namespace qorv::test {
namespace {

namespace fs = std::filesystem;

// Shared by all the processes of a sweep.
struct Tally {
  size_t Points;
  size_t Tried;
  size_t Arrived;
  size_t Told;
  size_t Stopped;
  size_t Defects;
};

// What survives a reset, as it was at one moment.
class Snapshot {
 public:
  Snapshot() {
    for (const auto& entry : fs::recursive_directory_iterator(StateFolder())) {
      if (entry.is_regular_file()) files_.emplace_back(entry.path(), ReadHostFile(entry.path()));
    }
  }

  void Restore() const {
    // Emptying the folder first also removes files made since the snapshot.
    fs::remove_all(StateFolder());
    fs::create_directory(StateFolder());
    for (const auto& [path, contents] : files_) WriteHostFile(path, contents);
  }

 private:
  std::vector<std::pair<fs::path, std::vector<uint8_t>>> files_;
};

fs::path VariableStore() { return StateFolder() / "variables"; }

class Sweeper {
 public:
  Sweeper(const Road& road, Fault& fault, Failing failing)
      : road_(road), fault_(fault), failing_(failing), pilot_(road.Steps) {
    fs::create_directory(leftStores_);
  }
  ~Sweeper() { fs::remove_all(leftStores_); }

  void Run(size_t share) {
    road_.Prepare();
    const Snapshot start;
    // Chooses nothing: this pass counts the points and shows that the road arrives without faults.
    Travel([](size_t) { return false; });
    if (testing::Test::HasFailure()) return;
    ASSERT_GT(tally_.Points, 0U);

    // Rounded up, so the stride is at least 1 and no more than `share` points are taken. With 95
    // points and a share of 10 it is 104 / 10 = 10; seed 1 then picks 1, 11, up to 91.
    const size_t stride = Setting("QORV_FAULT_STRIDE", (tally_.Points + share - 1) / share);
    const size_t offset = Setting("QORV_SEED", 1) % stride;
    const size_t only = Setting("QORV_FAULT_POINT", 0);
    // The second pass must start from the same files, or its point numbers would not match the
    // first.
    start.Restore();
    Travel([=](size_t point) { return only != 0 ? point == only : point % stride == offset; });

    size_t stores = 0;
    for (const auto& store : fs::directory_iterator(leftStores_)) {
      ExpectUsable(store.path());
      ++stores;
    }
    EXPECT_EQ(tally_.Defects, 0U);
    std::printf("%zu of %zu points: %zu arrived, %zu told, %zu stopped; %zu stores left\n",
                tally_.Tried, tally_.Points, tally_.Arrived, tally_.Told, tally_.Stopped, stores);
  }

 private:
  void Travel(const std::function<bool(size_t)>& isChosen) {
    tally_.Points = 0;
    InNewBoot([&] {
      AssembleWorkbench();
      fault_.Observe([&] {
        // A copy must not fork again. Steps done are all steps less those left; points before the
        // shared steps are over, or before Reached holds, are not numbered.
        if (isCopy_ || !IsMachine() ||
            road_.Steps.size() - pilot_.StepsLeft() < road_.SharedSteps || !road_.Reached())
          return;
        if (isChosen(++tally_.Points)) Branch();
      });
      FeedWatchdog();
      PowerOn();
      pilot_.Drive();
      EXPECT_TRUE(road_.Arrived(pilot_)) << Whereabouts();
      road_.Judge(pilot_);
    });
  }

  // On the machine's stack, just ahead of the operation.
  void Branch() {
    // Taken before the fork, because the copy writes to the same folder as its parent.
    const Snapshot before;
    std::fflush(nullptr);
    const pid_t copy = fork();
    FeedWatchdog();
    if (copy == 0) {
      isCopy_ = true;
      failing_ == Failing::Once ? fault_.FailOnce() : fault_.FailAlways();
      // Returns into the operation that is about to fail. FinishAsCopy ends the process, so the
      // copy does not carry on the parent's sweep.
      return ReplaceTest([this] { FinishAsCopy(); });
    }
    int outcome = -1;
    waitpid(copy, &outcome, 0);
    ++tally_.Tried;
    if (outcome != 0) {
      ++tally_.Defects;
      std::fprintf(stderr, "The above followed from QORV_FAULT_POINT=%zu:\n", tally_.Points);
      __sanitizer_print_stack_trace();
    }
    // Must precede Restore, which replaces the store that the copy left.
    KeepStore();
    before.Restore();
  }

  [[noreturn]] void FinishAsCopy() {
    pilot_.Drive();
    // Judging reads the stored state itself and must not meet the injected failure.
    fault_.Mend();
    road_.Judge(pilot_);
    // The first match counts, so arriving outranks a message. A copy that still runs, without
    // arriving or telling anything, appears in none of the three.
    if (road_.Arrived(pilot_)) {
      ++tally_.Arrived;
    } else if (!pilot_.Messages().empty()) {
      ++tally_.Told;
    } else if (StateOfMachine() != MachineState::Running) {
      ++tally_.Stopped;
    }
    if (testing::Test::HasFailure()) std::printf("%s\n", Whereabouts().c_str());
    std::fflush(nullptr);
    // The parent learns of failures by this status alone. _exit also skips ~Sweeper, which would
    // delete the stores collected so far.
    _exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
  }

  std::string Whereabouts() const {
    return "told " + testing::PrintToString(pilot_.Messages()) + ", showing " +
           testing::PrintToString(ScreenTexts());
  }

  // Under the number of the first point that left it.
  void KeepStore() const {
    // A missing store is kept as an empty one, so that case is booted too.
    const auto store =
        fs::exists(VariableStore()) ? ReadHostFile(VariableStore()) : std::vector<uint8_t>();
    for (const auto& kept : fs::directory_iterator(leftStores_)) {
      if (ReadHostFile(kept.path()) == store) return;
    }
    WriteHostFile(leftStores_ / std::to_string(tally_.Points), store);
  }

  void ExpectUsable(const fs::path& store) const {
    SCOPED_TRACE("the boot after QORV_FAULT_POINT=" + store.filename().string());
    for (const bool intoSetup : {true, false}) {
      // Copied again for each boot, as the one before may have changed it.
      fs::copy_file(store, VariableStore(), fs::copy_options::overwrite_existing);
      InNewBoot([&] {
        AssembleWorkbench();
        FeedWatchdog();
        PowerOn();
        if (!road_.Password.empty()) LogIn(intoSetup);
        if (intoSetup) {
          BootIntoSetup();
          EXPECT_TRUE(IsMainScreenShown()) << testing::PrintToString(ScreenTexts());
        } else {
          EXPECT_TRUE(RunUntil(LoaderHasStarted));
        }
      });
    }
  }

  void LogIn(bool intoSetup) const {
    RunUntil([&] {
      if (intoSetup && QueuedKeyCount() == 0) QueueKey(ScanCode::Delete);
      return AsksForPassword() || gShownScreen;
    });
    // The failure may have kept the password from being stored, so the prompt need not appear.
    if (AsksForPassword()) Type(road_.Password + u'\r');
  }

  const Road& road_;
  Fault& fault_;
  const Failing failing_;
  Pilot pilot_;
  bool isCopy_ = false;
  // Beside the state folder, not in it, because Restore wipes that folder.
  const fs::path leftStores_ = StateFolder().string() + "-stores";
  Tally& tally_ = SharedBetweenBoots<Tally>();
};

}  // namespace

void Sweep(const Road& road, Fault& fault, Failing failing, size_t share) {
  Sweeper(road, fault, failing).Run(share);
}

}  // namespace qorv::test
