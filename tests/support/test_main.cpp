// Every test gets a process of its own, and in it a fresh host firmware.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/firmware/firmware.h"

namespace {

std::string NameOf(const testing::TestInfo& test) {
  return std::string(test.test_suite_name()) + "." + test.name();
}

std::vector<std::string> SelectedTests() {
  std::vector<std::string> names;
  const auto& all = *testing::UnitTest::GetInstance();
  for (int i = 0; i < all.total_test_suite_count(); ++i) {
    const auto& suite = *all.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      if (suite.GetTestInfo(j)->should_run()) names.push_back(NameOf(*suite.GetTestInfo(j)));
    }
  }
  return names;
}

// The firmware never shuts down, so the process ends without running destructors.
[[noreturn]] void Exit(bool failed) {
  // _exit does not flush stdio, so buffered output would be lost without this.
  std::fflush(nullptr);
  _exit(failed ? EXIT_FAILURE : EXIT_SUCCESS);
}

// Runs the program again for each test, and ends it.
[[noreturn]] void RunOneByOne(const std::vector<std::string>& names) {
  std::vector<std::string> failed;
  for (const std::string& name : names) {
    // Otherwise a child whose execl fails would print the inherited buffer a second time in Exit.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      // The filter selects one test, so the new process runs it itself instead of starting further
      // ones.
      execl("/proc/self/exe", "test", ("--gtest_filter=" + name).c_str(), "--gtest_brief=1",
            nullptr);
      Exit(true);
    }
    // Stays nonzero if waitpid fails, which counts as a failed test, as does a child ended by a
    // signal.
    int outcome = -1;
    waitpid(child, &outcome, 0);
    if (outcome != 0) failed.push_back(name);
  }
  for (const std::string& name : failed) std::printf("FAILED: %s\n", name.c_str());
  std::printf("%zu of %zu tests passed\n", names.size() - failed.size(), names.size());
  Exit(!failed.empty());
}

class FreshFirmware : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override {
    // One selected test is run here. Any other number goes to RunOneByOne, which does not return,
    // so the parent installs no firmware. With none selected it reports 0 of 0 and succeeds.
    if (const auto names = SelectedTests(); names.size() != 1) RunOneByOne(names);
    qorv::test::InstallFirmware();
  }

  void OnTestProgramEnd(const testing::UnitTest&) override {
    std::filesystem::remove_all(qorv::test::StateFolder());
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // GoogleTest takes ownership of the listener.
  testing::UnitTest::GetInstance()->listeners().Append(new FreshFirmware);
  Exit(RUN_ALL_TESTS() != 0);
}
