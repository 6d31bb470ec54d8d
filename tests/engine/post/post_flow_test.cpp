#include "engine/boot/boot_keys.h"
#include "engine/keys/key_map.h"
#include "engine/post/boot_flow.h"
#include "engine/post/hot_keys.h"
#include "engine/post/notifications.h"
#include "engine/post/platform_settings.h"
#include "engine/screen/graphics_screen.h"
#include "engine/variables/form_tables.h"
#include "generated/setup_layout.h"
#include "generated/string_ids.h"
#include "platform/protocols/boot_handover.h"
#include "platform/protocols/post_hot_key.h"
#include "tests/engine/post/post_support.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/images.h"

namespace qorv::test {
namespace {

using enum BootFlowCondition;

constexpr uint16_t kForEver = 0xFFFF;
constexpr Variable kBootNext{u"BootNext", efi::kGlobalVariable};

struct PostFlow : testing::Test {
  PostFlow() {
    StartDriver();
    StoreTimeout(0);
    UseBootOptions({"first", "second"});
  }
};

TEST(KeyMap, GivesEachKeyItsAction) {
  const std::pair<SetupKeyRecord, SetupActionCode> cases[] = {
      {{{}, u'\t', efi::kShiftStateValid}, SETUP_ACTION_TAB},
      {{{}, u'\t', efi::kShiftStateValid | efi::kLeftShift}, SETUP_ACTION_SHIFT_TAB},
      {{{}, u'\t', efi::kRightShift | efi::kLeftControl}, SETUP_ACTION_NONE},
      {{{}, u'k'}, SETUP_ACTION_KEY_K},
      {{{}, u'K'}, SETUP_ACTION_ALPHA},
      {{{}, u'7'}, SETUP_ACTION_NUMERIC},
      {{ScanCode::Left}, SETUP_ACTION_LEFT},
      {{ScanCode::Left, 0, efi::kLeftAlt}, SETUP_ACTION_NONE},
  };
  for (const auto& [key, action] : cases) EXPECT_EQ(InvokeMapKeyToActionHook(key), action);
}

TEST_F(PostFlow, HotKeysAskForSetupOrACondition) {
  gBootHotKeys = {{{ScanCode::F5}, efi::kShiftStateValid, 4},
                  {{ScanCode::F5}, efi::kLeftAlt | efi::kRightAlt, 9}};
  const struct {
    std::vector<Keystroke> Keys;
    bool Setup;
    BootFlowCondition Condition;
  } cases[] = {
      {{}, false, None},
      {{ScanCode::Delete}, true, None},
      {{ScanCode::F2}, true, None},
      {{u'.'}, true, None},
      {{kEscape}, true, None},
      {{{ScanCode::Delete, efi::kLeftControl}}, false, None},
      {{u'x', ScanCode::Delete}, false, None},
      {{ScanCode::F8}, false, BootMenu},
      {{{ScanCode::F5, efi::kRightAlt}}, false, BootHotKey},
  };
  for (const auto& [keys, setup, condition] : cases) {
    gEnterSetupRequest = false;
    gBootFlowCondition = None;
    for (const Keystroke key : keys) QueueKey(key);
    bool requested = false;
    uint32_t reported = 0;
    const Status status =
        LocateProtocol<PostHotKeyProtocol>()->GetPostHotKeyStatus(&requested, &reported);
    EXPECT_EQ(status, setup || condition != None ? Status::Success : Status::NotReady);
    EXPECT_EQ(std::pair(requested, reported), std::pair(setup, ToUnderlying(condition)));
  }
  EXPECT_EQ(gBootHotKeyOption, 9);
}

TEST_F(PostFlow, AMarkInCmosAsksForTheBootMenuOnce) {
  uint32_t mark = 0x55;
  AttachPort(0x71, {[&] { return mark; }, [&](uint32_t value) { mark = value; }});
  CheckPostHotKeys();
  EXPECT_EQ(gBootFlowCondition, BootMenu);
  EXPECT_EQ(mark, 0U);
}

TEST_F(PostFlow, TheHiddenKeySequenceIsStoredAndEntersSetup) {
  for (int press = 0; press < 5; ++press) {
    EXPECT_FALSE(gEnterSetupRequest);
    Press(ScanCode::F4);
  }
  EXPECT_TRUE(gEnterSetupRequest);
  EXPECT_EQ(StoredSetupByte(SetupLayout::kHiddenMode), 1);
}

TEST(PostTimeout, IsWaitedOut) {
  const std::pair<std::optional<uint16_t>, Duration> cases[] = {
      {0, 0s}, {3, 3s}, {std::nullopt, 10s}};
  for (const auto& [stored, wait] : cases) {
    InNewBoot([stored = stored, wait = wait] {
      StartDriver();
      UseBootOptions({"loader"});
      const Variable timeout{u"Timeout", efi::kGlobalVariable};
      stored ? StoreTimeout(*stored) : IgnoreStatus(timeout.Delete());
      const Duration start = Now();
      StartPost();
      ASSERT_TRUE(RunUntilJournalHas(1));
      EXPECT_NEAR((Now() - start) / 1ms, wait / 1ms, 90);
      EXPECT_EQ(timeout.ReadAs<uint16_t>(), wait / 1s);
    });
  }
}

TEST_F(PostFlow, AnEndlessWaitSurvivesTabAndEndsWithDelete) {
  StoreTimeout(kForEver);
  StartPost();
  Press(kTab);
  EXPECT_FALSE(gPostQuietBoot);
  RunFor(120s);
  Press(ScanCode::Delete);
  EXPECT_TRUE(RunUntil([] { return gBootFlowState == BOOT_FLOW_STATE_IN_SETUP; }));
  EXPECT_THAT(gJournal, IsEmpty());
  EXPECT_EQ(gPostManager.PrintPostMessage(u"not now"), Status::Unsupported);
}

TEST_F(PostFlow, BootNextRunsOnceAndThenTheOrderIsRetried) {
  RemovePointer();
  ASSERT_OK(kBootNext.WriteAs(uint16_t{1}, efi::kStoredRuntime));
  Watch(NOTIFY_POST_KEYS_CHECKED, "checked");
  Watch(NOTIFY_POST_TIMEOUT_STARTED, "started");
  Watch(NOTIFY_POST_TIMEOUT_ENDED, "ended");
  Watch(NOTIFY_FIRST_BOOT_ATTEMPT, "attempted");
  StartPost();
  ASSERT_TRUE(RunUntilJournalHas(9));
  EXPECT_THAT(gJournal, ElementsAre("checked", "started", "ended", "second", "first", "attempted",
                                    "second", "first", "second"));
}

TEST_F(PostFlow, WhenEveryOptionFailsSetupOpens) {
  StartPost();
  EXPECT_TRUE(RunUntil([] { return gBootFlowState == BOOT_FLOW_STATE_IN_SETUP; }));
  EXPECT_THAT(gJournal, ElementsAre("first", "second"));
}

TEST(NoOption, WithoutAWayIntoSetupPostSaysSoAndWaits) {
  StartDriver();
  UseBootOptions({});
  RemovePointer();
  StartPost();
  RunFor(20s);
  EXPECT_EQ(CountInLog("No option to boot to."), 1U);
  Press(u'x');
  RunFor(5s);
  EXPECT_EQ(CountInLog("No option to boot to."), 2U);
}

TEST_F(PostFlow, AFastBootTriesOneOptionWithoutWaiting) {
  BootHandoverProtocol platform{[]() EFIAPI {
    gJournal.emplace_back("handed over");
    return Status::Aborted;
  }};
  ASSERT_OK(InstallOnNewHandle(platform));
  StoreTimeout(kForEver);
  ASSERT_OK(WriteBootFlow(FastBoot));
  StartPost();
  ASSERT_EQ(RunUntilStopped(), MachineState::Returned);
  EXPECT_THAT(gJournal, ElementsAre("handed over"));
  EXPECT_EQ(gPostResult, Status::Aborted);
  EXPECT_EQ(ReadBootFlow(), None);

  ASSERT_OK(WriteBootFlow(FastBoot));
  QueueKey(ScanCode::Delete);
  StartPost();
  ASSERT_EQ(RunUntilStopped(), MachineState::Returned);
  EXPECT_EQ(gPostResult, Status::Unsupported);
  EXPECT_EQ(gJournal.size(), 1U);
  EXPECT_EQ(gHandshakeDepth, 0U);
}

TEST_F(PostFlow, AByteInTheKeyboardControllerGivesAKeyASecondToStopAFastBoot) {
  constexpr uint32_t kByteWaiting = 0x1D;
  uint32_t postCode = 0;
  AttachPort(0x64, {[] { return kByteWaiting; }, {}});
  AttachPort(0x80, {{}, [&](uint32_t value) { postCode = value; }});
  ASSERT_OK(WriteBootFlow(FastBoot));
  StartPost();
  RunFor(800ms);
  QueueKey(ScanCode::Delete);
  ASSERT_EQ(RunUntilStopped(), MachineState::Returned);
  EXPECT_EQ(gPostResult, Status::Unsupported);
  EXPECT_TRUE(gEnterSetupRequest);
  EXPECT_EQ(postCode, kByteWaiting);
}

TEST_F(PostFlow, ANestedCallOnlyRunsSetup) {
  RemovePointer();
  StoreTimeout(kForEver);
  StartPost();
  RunFor(1s);
  EXPECT_EQ(gPostManager.ProcessPostAndBoot(), Status::NotFound);
  EXPECT_EQ(gHandshakeDepth, 1U);
  EXPECT_THAT(gJournal, IsEmpty());
}

TEST(BootFlow, TheOperatingSystemCanAskForSetup) {
  const Variable indications{u"OsIndications", efi::kGlobalVariable};
  ASSERT_OK(indications.WriteAs(uint64_t{0x41}, efi::kStoredRuntime));
  StartDriver();
  EXPECT_EQ(indications.ReadAs<uint64_t>(), 0x40U);
  EXPECT_OK(ProcessBootFlow());
  EXPECT_TRUE(gEnterSetupRequest);
  EXPECT_EQ(gPageList[gSetupStartPage]->FormId, 0x2713);
}

TEST_F(PostFlow, EachConditionHasItsOutcomeAndItsFallback) {
  const Variable tpm{u"TPMBootFlow", "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid};
  const struct {
    BootFlowCondition Tpm, Stored;
    Status Outcome, Fallback;
  } cases[] = {
      {None, None, Status::Success, Status::Unsupported},
      {None, Error, Status::Unsupported, Status::NotStarted},
      {Resume, Error, Status::NotStarted, Status::NotStarted},
      {None, BootHotKey, Status::NotFound, Status::Unsupported},
      {None, BootFlowCondition{0x77}, Status::Success, Status::Success},
  };
  for (const auto& [fromTpm, stored, outcome, fallback] : cases) {
    ASSERT_OK(tpm.WriteAs(fromTpm, efi::kVolatileBoot));
    ASSERT_OK(WriteBootFlow(stored));
    EXPECT_EQ(ProcessBootFlow(), outcome);
    EXPECT_EQ(RunBootFlowFallback(), fallback);
  }
}

TEST(BootFlow, AFallbackThatComesBackRunsOnceAndThenAKeyIsAwaited) {
  const struct {
    BootFlowCondition Condition;
    std::vector<std::string> Options, FirstRound;
  } cases[] = {
      // The fallback asks for a page that this board does not have, and so for another round.
      {Recovery, {"loader"}, {"loader"}},
      // The fallback hands the removable media of both volumes and the shell to the platform.
      {FastBoot, {}, {"handed over", "handed over", "handed over"}},
  };
  for (const auto& [condition, options, firstRound] : cases) {
    InNewBoot([&] {
      StartDriver();
      StoreTimeout(0);
      UseBootOptions(options);
      RemovePointer();
      const AttachedVolume stick = AttachVolume("stick");
      WriteHostFile(stick.Folder / "EFI/BOOT/BOOTX64.EFI", HostImage("removable", [](efi::Handle) {
                      gJournal.emplace_back("removable");
                      return Status::Success;
                    }));
      BootHandoverProtocol platform{[]() EFIAPI {
        gJournal.emplace_back("handed over");
        return Status::Aborted;
      }};
      ASSERT_OK(InstallOnNewHandle(platform));
      const Variable tpm{u"TPMBootFlow", "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid};
      ASSERT_OK(tpm.WriteAs(condition, efi::kVolatileBoot));

      StartPost();
      ASSERT_TRUE(RunUntil([] { return CountInLog("No option to boot to.") == 1; }));
      EXPECT_EQ(gJournal, firstRound);
      Press(u'x');
      ASSERT_TRUE(RunUntil([] { return CountInLog("No option to boot to.") == 2; }));
      std::vector<std::string> retried = firstRound;
      retried.insert(retried.end(), options.begin(), options.end());
      EXPECT_EQ(gJournal, retried) << "after a key only the options are tried again";
    });
  }
}

TEST_F(PostFlow, ARecordsMessageClosesByItself) {
  EXPECT_OK(CarryOutBootFlow({.MessageToken = StringId::EnteringBootMenu, .MessageTimeout = 2}));
  RunFor(1900ms);
  EXPECT_TRUE(ConsoleShows(u"Entering Boot Menu..."));
  RunFor(200ms);
  EXPECT_FALSE(ConsoleShows(u"Entering Boot Menu..."));
}

}  // namespace

}  // namespace qorv::test
