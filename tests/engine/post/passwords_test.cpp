#include "engine/post/boot_flow.h"
#include "engine/post/notifications.h"
#include "engine/post/platform_settings.h"
#include "engine/screen/graphics_screen.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/efi/ifr.h"
#include "platform/protocols/post_policy.h"
#include "tests/engine/post/post_support.h"

namespace qorv::test {
namespace {

std::optional<uint8_t> SystemAccess() {
  return Variable{SystemAccessLayout::kName, SystemAccessLayout::kGuid}.ReadAs<uint8_t>();
}

void AwaitPrompt() {
  ASSERT_TRUE(RunUntil([] { return ConsoleShows(u"Enter Password"); }));
}

void SkipThePromptAtPost() {
  static PostPolicyProtocol policy{.FastBoot = 1};
  ASSERT_OK(InstallOnNewHandle(policy));
}

TEST(SystemPasswords, ThePromptAtPostGrantsTheLevelOfThePassword) {
  const struct {
    std::u16string User, Administrator, Typed;
    uint8_t IsUser;
  } cases[] = {
      {u"user", u"admin", u"user\r", 1},
      {u"user", u"admin", u"\badmix\bn\r", 0},
      {u"user", u"", u"user\r", 0},
      {u"same", u"same", u"same\r", 0},
      {u"12345678901234567890", u"admin", u"123456789012345678901\r", 1},
      {u"user", u"admin", u"\r\rUser\r\ruser\r", 1},
  };
  for (const auto& test : cases) {
    InNewBoot([&] {
      StorePasswords(test.User, test.Administrator);
      StartMachine(StartDriver);
      AwaitPrompt();
      for (int i = 0; i < 3; ++i) PressKeys({u'x', kEscape});
      Type(test.Typed);
      ASSERT_EQ(RunUntilStopped(), MachineState::Returned);
      EXPECT_EQ(SystemAccess(), test.IsUser);
      EXPECT_EQ(CountInLog(Narrow(test.User)), 0U);
      // The logo is back, and the prompt is gone.
      EXPECT_GT(std::ranges::count(Screen().Pixels, 0xE8EDF4U), 1000);
      EXPECT_EQ(Screen().At(512, 384), 0U);
    });
  }
}

TEST(SystemPasswords, ThreeWrongOnesLockTheMachine) {
  StorePasswords(u"user", u"");
  PowerOn();
  AwaitPrompt();
  Type(u"a\r\rb\r\rc\ruser\r\ruser\r");
  RunFor(10s);
  EXPECT_TRUE(ConsoleShows(u"Invalid Password"));
  EXPECT_EQ(CountInLog("error 03051001"), 1U);
  EXPECT_EQ(CountInLog("board: boot phase"), 0U);
  EXPECT_FALSE(SystemAccess());
}

TEST(SystemPasswords, SetupAsksForTheAdministratorsPassword) {
  StorePasswords(u"", u"admin");
  StartDriver();
  Watch(NOTIFY_ADMIN_PASSWORD_VALID, "valid");
  QueueKey(ScanCode::Delete);
  StartPost();
  AwaitPrompt();
  Type(u"admin\r");
  EXPECT_TRUE(RunUntil([] { return CountInLog("progress 03050007") == 1; }));
  EXPECT_THAT(gJournal, ElementsAre("valid"));
  EXPECT_EQ(SystemAccess(), 0);
}

TEST(SystemPasswords, ABannedUserCannotGetInThroughSetupsOwnPrompt) {
  StorePasswords(u"user", u"admin");
  SkipThePromptAtPost();
  StartDriver();
  ASSERT_OK(StoreSetupByte(SetupLayout::kUserMayEnterSetup, 0));
  UseBootOptions({"loader"});
  QueueKey(ScanCode::Delete);
  StartPost();
  AwaitPrompt();
  Type(u"user\r");
  EXPECT_TRUE(RunUntilJournalHas(3));
  EXPECT_FALSE(gInSetup);
}

TEST(SystemPasswords, TheBootMenuIsNotForUsers) {
  const struct {
    std::u16string User, Administrator;
    AccessLevel Level;
    bool Opens;
  } cases[] = {
      {u"", u"admin", AccessLevel::None, true},
      {u"user", u"", AccessLevel::Administrator, false},
      {u"user", u"admin", AccessLevel::User, false},
      {u"user", u"admin", AccessLevel::Administrator, true},
  };
  StartDriver();
  ASSERT_OK(WriteBootFlow(BootFlowCondition::BootMenu));
  for (const auto& [user, administrator, level, opens] : cases) {
    StorePasswords(user, administrator);
    ASSERT_OK(BuildVariableCache());
    ReplaceCacheEntry(VariableCache, VariableIndex::PasswordStore);
    gSystemAccessLevel = level;
    gEnterSetupRequest = false;
    EXPECT_OK(ProcessBootFlow());
    EXPECT_EQ(gEnterSetupRequest, opens);
  }
}

TEST(SystemPasswords, NewOnesAreStoredEncodedAndPlainOnesStillMatch) {
  StorePasswords(u"", u"plain");
  StartDriver();
  efi::IfrPassword question{.MaxSize = kSystemPasswordLength};
  question.Question.Header = {efi::IfrOp::Password, sizeof question};
  question.Question.VarStoreInfo = PasswordStoreLayout::kAdminPassword;
  const SetupControlRecord control{.VariableIndex = ToUnderlying(VariableIndex::PasswordStore),
                                   .Opcode = &question.Question.Header};
  const auto store = [&](std::u16string_view password) {
    Buffer stored = StoredFormOfPassword(control, Secret(password));
    EXPECT_OK(SetVariableBytes(control.VariableIndex, PasswordStoreLayout::kAdminPassword, stored));
    return stored;
  };
  EXPECT_TRUE(CheckPasswordControl(control, Secret(u"plain")));

  EXPECT_TRUE(std::ranges::search(store(u"secret").Span(), BytesOfRange(std::u16string_view(u"se")))
                  .empty());
  EXPECT_TRUE(IsPasswordControlSet(control));
  EXPECT_TRUE(CheckPasswordControl(control, Secret(u"secret")));
  EXPECT_FALSE(CheckPasswordControl(control, Secret(u"secre")));
  EXPECT_EQ(MatchSystemPassword(Secret(u"secret")), AccessLevel::Administrator);

  store(u"");
  EXPECT_FALSE(GetInstalledPasswords().Administrator);
  EXPECT_EQ(MatchSystemPassword(Secret()), AccessLevel::None);
}

}  // namespace

}  // namespace qorv::test
