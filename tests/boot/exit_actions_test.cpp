#include "engine/session/exit_actions.h"

#include <algorithm>

#include "engine/boot/boot_order.h"
#include "engine/hooks/hooks.h"
#include "engine/security/secure_boot_items.h"
#include "engine/security/secure_boot_keys.h"
#include "engine/session/defaults.h"
#include "engine/session/notifications.h"
#include "engine/session/setup_pages.h"
#include "engine/startup/enter_setup.h"
#include "engine/variables/form_tables.h"
#include "forms/form_data.h"
#include "platform/build_settings.h"
#include "platform/byte_reader.h"
#include "platform/handles.h"
#include "platform/protocols/question_defaults.h"
#include "platform/protocols/secure_boot_hash.h"
#include "platform/protocols/setup_change_reset.h"
#include "tests/boot/boot_support.h"
#include "tests/firmware/keyboard.h"
#include "tests/firmware/machine.h"

namespace qorv::test {
namespace {

using Fields = SetupLayout;

constexpr Variable kEp{u"Ep", "73DAD563-8F27-42AF-918F-8651EB0A93EF"_guid};
constexpr Variable kSaveCount{u"SetUpdateCountVar", "81C76078-BFDE-4368-9790-570914C01A65"_guid};

uint8_t Get(uint32_t offset) { return GetVariableValue<uint8_t>(Fields::kIndex, offset); }
void Set(uint32_t offset, uint8_t value) {
  ASSERT_OK(SetVariableBytes(Fields::kIndex, offset, BytesOf(value)));
}
uint8_t Stored(uint32_t offset) { return kStored<Fields>.Value()[offset]; }

Bytes DefaultsRecord(const Variable& variable, const Bytes& value) {
  const Bytes body =
      ByteWriter().Write(variable.Vendor).Utf16String(variable.Name).Bytes(value).Take();
  return ByteWriter().Le32(0x5241564E).Le16(10 + body.size()).Le32(0x84FFFFFF).Bytes(body).Take();
}

TEST(Saving, TriesEveryVariableAndReportsTheFailure) {
  StoreOption(1);
  StoreOption(2);
  StartSession();
  Journal journal;
  journal.Watch(NOTIFY_SAVE_VALUES_BEGIN, "begin");
  journal.Watch(NOTIFY_BOOT_ORDER_CHANGED, "order");
  journal.Watch(NOTIFY_SAVE_VALUES_END, "end");
  RefuseWritesOf({u"Setup"});
  EXPECT_OK(SaveAllSetupValues()) << "nothing was changed, so nothing is lost";
  EXPECT_FALSE(kStored<ResetRequestLayout>.Exists());
  journal.Take();

  Set(Fields::kSerialPort, 7);
  ASSERT_OK(Choose(VariableIndex::Timeout, 0, 9));
  ASSERT_OK(Choose(VariableIndex::BootOrder, 0, 2));
  gResetAfterSetup = true;
  EXPECT_EQ(SaveAllSetupValues(), Status::WriteProtected);
  EXPECT_EQ(kStored<TimeoutLayout>.ReadAs<uint16_t>(), 9);
  EXPECT_EQ(StoredBootOrder(), (Order{2, 1}));
  EXPECT_EQ(kStored<ResetRequestLayout>.ReadAs<uint16_t>(), 1);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"begin", "order", "end"}));

  RefuseWritesOf({u"Boot0002"});
  ASSERT_OK(Choose(VariableIndex::BootOrder, 0, kOff));
  EXPECT_EQ(SaveAllSetupValues(), Status::WriteProtected);
  EXPECT_EQ(Stored(Fields::kSerialPort), 7);
  RefuseWritesOf({});
  EXPECT_OK(SaveAllSetupValues());
  EXPECT_FALSE(IsStoredActive(2));
  EXPECT_EQ(kSaveCount.ReadAs<uint32_t>(), 4);
}

TEST(Saving, MirrorsTheEpFieldsWhileTheyAreEnabled) {
  StartSession();
  Set(Fields::kEpEnabled, 1);
  Set(Fields::kEpKeyB, 0x0F);
  Set(Fields::kEpEpoch, 3);
  ASSERT_OK(SaveAllSetupValues());
  const auto record = [](uint8_t first, uint8_t mode) {
    return ByteWriter()
        .U8(first)
        .U8(1)
        .U8(mode)
        .Zeros(5)
        .Le64(kEpMaskA)
        .Le64(kEpMaskB ^ 0x0F)
        .Le64(3)
        .Take();
  };
  EXPECT_EQ(Copy(kEp.Value()), record(0, 0));

  ASSERT_OK(kEp.Write(record(9, 0), efi::kStoredRuntime));
  Set(Fields::kEpMode, 2);
  ASSERT_OK(SaveAllSetupValues());
  EXPECT_EQ(Copy(kEp.Value()), record(9, 2));
  Set(Fields::kEpEnabled, 0);
  ASSERT_OK(SaveAllSetupValues());
  EXPECT_FALSE(kEp.Exists());
}

TEST(Discarding, GoesBackToStorageAndToTheFirstLanguage) {
  StartSession();
  const uint8_t stored = Get(Fields::kSerialPort);
  Set(Fields::kSerialPort, 7);
  ASSERT_OK(Choose(VariableIndex::PlatformLang, 0, 4));
  gResetAfterSetup = true;
  const auto answer = [](std::initializer_list<Keystroke> keys) {
    bool discarded = false;
    StartMachine([&] { discarded = DiscardChangesWithConfirm(); });
    RunFor(1s);
    PressKeys(keys);
    EXPECT_EQ(RunUntilStopped(), MachineState::Returned);
    return discarded;
  };
  EXPECT_FALSE(answer({kEscape}));
  EXPECT_EQ(Get(Fields::kSerialPort), 7);

  gSetupValuesSaved = true;
  EXPECT_TRUE(answer({kEnter}));
  EXPECT_EQ(Get(Fields::kSerialPort), stored);
  EXPECT_EQ(AsciiFromBytes(kPlatformLangVariable.Value()), "en-US");
  EXPECT_TRUE(gResetAfterSetup) << "what was saved earlier still needs its reset";
  DiscardChanges();
  EXPECT_FALSE(gResetAfterSetup);
}

TEST(Defaults, ReplaceSettingsButNeitherPasswordsNorTheLanguage) {
  StoreOption(1, kInactive);
  StoreOption(2);
  StartSession();
  ASSERT_OK(Choose(VariableIndex::Timeout, 0, 9));
  ASSERT_OK(Choose(VariableIndex::PlatformLang, 0, 4));
  Bytes store(PasswordStoreLayout::kSize, 'x');
  ASSERT_OK(SetVariableBytes(VariableIndex::PasswordStore, 0, store));

  LoadDefaults(StdDefaultsCache, nullptr);
  store.back() = 1;
  EXPECT_EQ(Copy(VariableCache.Bytes(VariableIndex::PasswordStore)), store);
  EXPECT_EQ(GetVariableValue<uint16_t>(VariableIndex::Timeout), 3);
  EXPECT_EQ(GetVariableValue<uint16_t>(VariableIndex::PlatformLang), 4);
  EXPECT_EQ(CachedOrder(), (Order{1, 2}));
  EXPECT_TRUE(gResetAfterSetup);
  LoadDefaults(MfgDefaultsCache, nullptr);
  EXPECT_EQ(
      GetVariableValue<uint8_t>(VariableIndex::PasswordStore, PasswordStoreLayout::kQuietBoot), 0);
}

TEST(Defaults, TheFirmwaresImageLiesOverTheControlsValues) {
  StartDriver();
  ByteWriter image;
  image.Bytes(DefaultsRecord(kStored<TimeoutLayout>, {5, 0, 1, 1}));
  image.Bytes(DefaultsRecord(kStored<NetworkStackLayout>, {6}));
  image.Bytes(DefaultsRecord(kStored<PasswordStoreLayout>, Bytes(81, 2)));
  ASSERT_OK(kStdDefaultsVariable.Write(image.Span(), efi::kVolatileBoot));
  ASSERT_OK(kMfgDefaultsVariable.Delete());
  ASSERT_OK(kStored<TimeoutLayout>.Delete());
  ASSERT_OK(SetSetupVariable(VariableIndex::NetworkStack, Bytes(8, 1)));
  ASSERT_OK(SetSetupVariable(VariableIndex::PasswordStore, Bytes(81, 'x')));

  ASSERT_OK(PrepareSetupSession());
  EXPECT_EQ(Copy(VariableCache.Bytes(VariableIndex::Timeout)), (Bytes{5, 0, 1, 1}));
  EXPECT_EQ(Copy(MfgDefaultsCache.Bytes(VariableIndex::Timeout)), (Bytes{3, 0}));
  EXPECT_EQ(Copy(StdDefaultsCache.Bytes(VariableIndex::NetworkStack)),
            (Bytes{6, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Copy(StdDefaultsCache.Bytes(VariableIndex::PasswordStore).last(2)), (Bytes{'x', 2}));
  EXPECT_TRUE(StdDefaultsCache.Bytes(VariableIndex::UserDefaults).empty());
}

TEST(Defaults, PreparingASessionCompletesAShortPasswordStore) {
  ASSERT_OK(kStored<PasswordStoreLayout>.Write(Bytes{'a', 0}, efi::kStoredBoot));
  StartSession();
  Bytes expected(81);
  expected[0] = 'a';
  EXPECT_EQ(Copy(kStored<PasswordStoreLayout>.Value()), expected);
}

TEST(SetupCopies, KeepTheirFieldsThroughDefaultsAndAskForAPowerCycle) {
  StartSession();
  for (const uint32_t offset : {Fields::kMeState, Fields::kKeepTuningOnDefaults,
                                Fields::kKeptCoreRatio2, Fields::kKeptMemoryProfile})
    Set(offset, 1);
  Set(Fields::kKeptBaseClock + 3, 0x44);
  ASSERT_OK(SaveAllSetupValues());
  ProcessEnterSetupOnce();
  Set(Fields::kMeState, 0);
  CallHook(HOOK_LOAD_DEFAULTS, StdDefaultsCache, nullptr);
  EXPECT_EQ(Get(Fields::kMeState), 1);
  EXPECT_EQ(Get(Fields::kCoreRatio2), 1);
  EXPECT_EQ(Get(Fields::kBaseClock + 3), 0x44);
  EXPECT_EQ(Get(Fields::kMemoryProfile), 0);

  const auto resetAfterSaving = [] {
    EXPECT_OK(SaveAllSetupValues());
    CallHook(HOOK_BEFORE_SETUP_RESET);
    return LocateProtocol<SetupChangeResetProtocol>()->ChooseResetType(efi::ResetType::Warm);
  };
  EXPECT_EQ(resetAfterSaving(), efi::ResetType::Warm);
  Set(Fields::kDeepSleep, 9);
  EXPECT_EQ(resetAfterSaving(), efi::ResetType::PlatformSpecific);
}

TEST(SetupCopies, RestoreNothingFromACopyThatCouldNotBeRead) {
  StartSession();
  ASSERT_OK(kStored<Fields>.Delete());
  ProcessEnterSetupOnce();
  Set(Fields::kMeImageType, 5);
  CallHook(HOOK_AFTER_LOAD_DEFAULTS);
  EXPECT_EQ(Get(Fields::kMeImageType), 5);
}

TEST(SetupPages, TabsLoseTheirParentAndABootFlowGetsItsFormSets) {
  StartSession();
  const BootFlowGuidEntry list[] = {{BootFlowGuidEntry::kMarker, 4}, {Guid{1}},
                                    {BootFlowGuidEntry::kMarker, 0}, {Guid{2}},
                                    {BootFlowGuidEntry::kMarker, 5}, {Guid{3}}};
  BootFlowGuidList = list;
  PrepareSetupPages();
  EXPECT_EQ(FindPageByForm(kMainFormSetGuid, 10014)->ParentPageId, kRootPageId);
  EXPECT_NE(FindPageByForm(kMainFormSetGuid, 10026)->ParentPageId, kRootPageId);
  EXPECT_TRUE(FindPageByForm(kMainFormSetGuid, 10001)->Flags & PAGE_FLAG_UNLISTED);
  EXPECT_EQ(gBootFlowFormSets, std::vector{Guid{2}});
}

// A certificate that is the one byte 'K' is a known one.
Status EFIAPI HashCertificate(const SecureBootHashProtocol*, const Guid*, size_t,
                              const uint8_t* const* data, const size_t* sizes, uint8_t* digest) {
  if (SameBytes({data[0], sizes[0]}, Bytes{'K'}))
    std::ranges::copy(kKnownCertificateDigests[1], digest);
  return Status::Success;
}

Bytes CertificateList(uint8_t certificate, uint32_t listSize = 45, uint32_t signatureSize = 17) {
  return ByteWriter()
      .Write("A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid)
      .Le32(listSize)
      .Le32(0)
      .Le32(signatureSize)
      .Zeros(16)
      .U8(certificate)
      .Take();
}

TEST(SecureBootItems, KeyVariablesAreComparedWithTheirDefaults) {
  using enum KeyVariableState;
  SecureBootHashProtocol hasher{.Hash = HashCertificate};
  ASSERT_OK(InstallOnNewHandle(hasher));
  const Bytes factory = CertificateList('F');
  const auto after = [](const Bytes& first, const Bytes& second) {
    return ByteWriter().Bytes(first).Bytes(second).Take();
  };
  const std::pair<Bytes, KeyVariableState> cases[] = {
      {{}, Absent},
      {CertificateList('A'), Present},
      {factory, FactoryDefault},
      {after(CertificateList('A'), factory), DefaultAndMore},
      {after(factory, CertificateList('K')), KnownCertificate},
      {after(CertificateList('A', 0), factory), Present},
      {CertificateList('K', 46), Present},
      {CertificateList('K', 45, 18), Present},
      {CertificateList('K', 45, 3), Present},
  };
  for (const auto& [value, state] : cases)
    EXPECT_EQ(ClassifyKeyVariable(value, factory), state) << testing::PrintToString(value);

  StartSession();
  for (const char16_t* name : {u"KEK", u"KEKDefault"})
    ASSERT_OK(Variable{name, efi::kGlobalVariable}.Write(factory, efi::kVolatileBoot));
  DiscardChanges();
  EXPECT_EQ(Copy(kStored<SecureVarPresentLayout>.Value()), (Bytes{0, 0, 0, 0, 2, 0}));
}

TEST(SecureBootItems, DefaultsComeFromTheFactoryAndThePlatformModule) {
  StartSession();
  const auto values = [] {
    return Bytes{Get(Fields::kCsmEnabled), Get(Fields::kCsmBootFilter),
                 Get(Fields::kVideoRomPolicy), Get(Fields::kFastBoot)};
  };
  LoadSecureBootSetupQuestions();
  EXPECT_EQ(values(), (Bytes{1, 0, 2, 0}));
  ASSERT_OK(Variable{u"CNFG", "91B89306-5BAC-4AE0-AAB3-207EC12E989B"_guid}.Write(
      Bytes(256), efi::kVolatileBoot));
  QuestionDefaultsProtocol tpm{.DeviceType = 2, .Banks = 0x14};
  ASSERT_OK(InstallOnNewHandle(tpm));
  // The browser takes data only for a store that a driver keeps, as a secure-boot module does.
  SetupVariableRecord& store = *GetVariableRecord(ToUnderlying(VariableIndex::SecureBootSetup));
  store.Kind = 0;
  store.Handle = ControlOf(VariableIndex::Timeout).Handle;
  ASSERT_OK(SetVariableBytes(VariableIndex::SecureBootSetup, 1, Bytes{9}));
  LoadDefaults(StdDefaultsCache, nullptr);
  EXPECT_EQ(values(), (Bytes{0, 2, 1, 1}));
  EXPECT_EQ((Bytes{Get(Fields::kTpmDeviceType), Get(Fields::kTpmSha256Bank),
                   Get(Fields::kTpmSha384Bank), Get(Fields::kTpmSm3Bank)}),
            (Bytes{2, 0, 4, 1}));
  EXPECT_EQ(Copy(VariableCache.Bytes(VariableIndex::SecureBootSetup)),
            (Bytes{1, 9, 1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace qorv::test
