#include "engine/post/console_watch.h"

#include "platform/efi/text_input.h"
#include "tests/engine/post/post_support.h"

namespace qorv::test {
namespace {

// The driver starts on a board whose Console Control and console input are still to come.
struct LateConsoles : testing::Test {
  LateConsoles() {
    StorePasswords(u"user", u"");
    const Event watch = Event::OnProtocol(ConsoleControlProtocol::kGuid, Withhold, this);
    StartDriver();
    UseBootOptions({"loader"});
  }

  static void EFIAPI Withhold(efi::EventHandle, void* context) {
    auto& self = *static_cast<LateConsoles*>(context);
    self.control = LocateProtocol<ConsoleControlProtocol>();
    EXPECT_OK(UninstallProtocol(gSystemTable->ConsoleInHandle, *self.control));
    self.input = std::exchange(gSystemTable->ConIn, nullptr);
  }

  static bool Prompts() {
    return RunUntil([] { return ConsoleShows(u"Enter Password"); });
  }

  ConsoleControlProtocol* control = nullptr;
  efi::SimpleTextInputProtocol* input = nullptr;
};

TEST_F(LateConsoles, TheLogoWaitsForTheDisplayAndThePromptForTheKeyboard) {
  EXPECT_EQ(gBootFlowState, BOOT_FLOW_STATE_START);
  ASSERT_OK(InstallOnNewHandle(*control));
  EXPECT_EQ(gBootFlowState, BOOT_FLOW_STATE_QUIET_LOGO);

  gSystemTable->ConIn = input;
  StartMachine([&] { EXPECT_OK(InstallOnNewHandle(*input)); });
  ASSERT_TRUE(Prompts());
  Type(u"user\r");
  ASSERT_EQ(RunUntilStopped(), MachineState::Returned);
  Press(ScanCode::Delete);
  EXPECT_TRUE(gEnterSetupRequest);
}

TEST_F(LateConsoles, AKeyboardThatNoWatchSawDoesNotSkipThePassword) {
  ASSERT_OK(InstallOnNewHandle(*control));
  gSystemTable->ConIn = input;
  StartPost();
  ASSERT_TRUE(Prompts());
  EXPECT_THAT(gJournal, IsEmpty());
  Type(u"user\r");
  EXPECT_TRUE(RunUntilJournalHas(1));
}

}  // namespace
}  // namespace qorv::test
