#include "engine/security/passwords.h"
#include "engine/session/platform_languages.h"
#include "engine/startup/enter_setup.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/language_table.h"
#include "engine/variables/setup_data.h"
#include "engine/variables/user_defaults.h"
#include "platform/byte_reader.h"
#include "tests/boot/boot_support.h"
#include "tests/firmware/faults.h"

namespace qorv::test {
namespace {

using enum VariableIndex;

constexpr uint32_t kField = SetupLayout::kSerialPort;

uint8_t Field() { return GetVariableValue<uint8_t>(VariableIndex::Setup, kField); }
void SetField(uint8_t value) {
  ASSERT_OK(SetVariableBytes(VariableIndex::Setup, kField, BytesOf(value)));
}
std::string StoredLanguage() { return std::string(AsciiFromBytes(kPlatformLangVariable.Value())); }

TEST(VariableCache, ReadsZerosPastTheEndAndGrowsOnAWrite) {
  StartDriver();
  ASSERT_OK(SetSetupVariable(NetworkStack, Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  Bytes read(4, 0xEE);
  EXPECT_OK(GetVariableBytes(NetworkStack, 6, read));
  EXPECT_EQ(read, (Bytes{7, 8, 0, 0}));
  EXPECT_OK(GetVariableBytes(NetworkStack, UINT32_MAX, read));
  EXPECT_EQ(read, Bytes(4));

  EXPECT_OK(SetVariableBytes(NetworkStack, 7, Bytes{9, 9, 9}));
  EXPECT_EQ(Copy(GetVariableCacheEntry(NetworkStack)), (Bytes{1, 2, 3, 4, 5, 6, 7, 9, 9, 9}));
  EXPECT_EQ(GetSetupVariable(NetworkStack).size(), 8);

  gAllocationFault.FailOnce();
  EXPECT_EQ(SetVariableBytes(NetworkStack, 20, read), Status::InvalidParameter);
  EXPECT_EQ(VariableCache.Bytes(NetworkStack).size(), 10);
  EXPECT_EQ(GetVariableBytes(kNoVariable, 0, read), Status::InvalidParameter);
  EXPECT_EQ(GetVariableBytes(UserDefaults, 0, read), Status::InvalidParameter);
}

TEST(VariableCache, OnlySettingsCountAsChangedAndReadOnlyVariablesAreNotStored) {
  StartDriver();
  EXPECT_OK(Choose(DriverHealthControllerCount, 0, 1));
  EXPECT_FALSE(gSetupValueChanged);
  EXPECT_OK(Choose(SecureBootSetup, 0, 1));
  EXPECT_TRUE(gSetupValueChanged);

  EXPECT_OK(SetSetupVariable(SystemAccess, Bytes{1}));
  EXPECT_FALSE(kStored<SystemAccessLayout>.Exists());
}

TEST(VariableCache, IgnoresCountsAndListsThatTheOperatingSystemStored) {
  ASSERT_OK(kStored<BootManagerLayout>.WriteAs(uint16_t{9999}, efi::kStoredRuntime));
  ASSERT_OK(kStored<CallbackListLayout>.Write(Bytes(14, 1), efi::kStoredRuntime));
  StartSession();
  EXPECT_EQ(GetVariableValue<uint16_t>(BootManager), gBootOptions.size());
  EXPECT_NE(Copy(VariableCache.Bytes(CallbackList)), Bytes(14, 1));
}

TEST(VariableCache, ComesBackFromStorageAfterATeardown) {
  StartSession();
  ASSERT_OK(kStored<TimeoutLayout>.WriteAs(uint16_t{42}, efi::kStoredRuntime));
  IgnoreStatus(TeardownSetupEngine(Status::Success));
  EXPECT_EQ(GetVariableValue<uint16_t>(Timeout), 42);
}

TEST(VariableCache, TheLanguageIsAPositionAndIsStoredAtOnce) {
  StartSession();
  ASSERT_OK(Choose(PlatformLang, 0, 2));
  EXPECT_EQ(StoredLanguage(), "zh-cht");
  ASSERT_OK(Choose(PlatformLang, 0, 3));
  EXPECT_EQ(Copy(VariableCache.Bytes(PlatformLang)), (Bytes{'c', 'h', 's', 0}));
  EXPECT_EQ(GetVariableValue<uint32_t>(PlatformLang), 3);
  EXPECT_EQ(GetVariableValue<uint8_t>(PlatformLang), 3);

  gVariableWriteFault.FailOnce();
  EXPECT_TRUE(Failed(Choose(PlatformLang, 0, 5)));
  EXPECT_EQ(GetVariableValue<uint16_t>(PlatformLang), 3);

  // A stored code without a terminator, which is also the start of a known one.
  ASSERT_OK(SetSetupVariable(PlatformLang, Bytes{'f', 'r'}));
  EXPECT_EQ(GetVariableValue<uint16_t>(PlatformLang), 'f' | 'r' << 8);
}

TEST(LanguageTable, FollowsThePlatformsList) {
  StartSession();
  ASSERT_EQ(LanguageTable.size(), 9);
  EXPECT_EQ(LanguageTable[5].Name, u"Deutsch");
  EXPECT_EQ(GetHiiString(gSetupHiiHandle, LanguageTable[5].NameId, "ko-KR"), u"Deutsch");

  const auto codesAfter = [](std::string_view list, std::string_view current) {
    EXPECT_OK(kPlatformLangCodesVariable.Update(BytesOfRange(list), efi::kVolatileRuntime));
    EXPECT_OK(kPlatformLangVariable.Update(BytesOfRange(current), efi::kStoredRuntime));
    UpdatePlatformLang();
    std::string codes;
    for (const LanguageEntry& language : LanguageTable) codes += language.Code + " ";
    return codes;
  };
  EXPECT_EQ(codesAfter(";fr-FR;;chs", "chs"), "fr-FR chs ");
  EXPECT_EQ(codesAfter("", "ja-JP"), "ja-JP ");
  EXPECT_EQ(codesAfter("", ""), "en-US ");
}

TEST(SetupData, ADamagedHeaderOrListLeavesTheTablesAlone) {
  const Bytes good = ReadHostFile(BuildPath("generated/board/setup_data.bin"));
  Bytes kept = good;
  ASSERT_OK(ParseSetupDataHeader(kept));
  const auto numberAt = [&](size_t offset) {
    return ByteReader(ByteSpan(good).subspan(offset)).Le32();
  };
  const size_t pages = numberAt(44);
  const size_t variables = numberAt(52);
  const size_t firstPageControlCount = numberAt(pages + 4) + 28;
  for (const size_t offset :
       std::vector<size_t>{40, 44, 48, 52, 56, 60, 64, pages, pages + 4, variables, variables + 4,
                           firstPageControlCount, numberAt(64)}) {
    Bytes damaged = good;
    CopyBytes(MutableByteSpan(damaged).subspan(offset), BytesOf(0xFFFFFFF0));
    EXPECT_EQ(ParseSetupDataHeader(damaged), Status::VolumeCorrupted) << offset;
  }
  EXPECT_EQ(std::u16string_view(gVariableList[0]->Name), u"Setup");
}

TEST(UserDefaults, ComeBackInALaterBoot) {
  InNewBoot([] {
    StartSession();
    SetField(7);
    // Too long for a snapshot record, and no reason to lose the variables behind it.
    ASSERT_OK(SetVariableBytes(AddBootOption, 70000, Bytes{1}));
    ASSERT_OK(SetVariableBytes(NetworkStack, 0, Bytes{5}));
    ASSERT_OK(SetVariableBytes(SystemAccess, 0, Bytes{0}));
    ASSERT_OK(SaveUserDefaults());

    SetField(8);
    gVariableWriteFault.FailOnce();
    EXPECT_TRUE(Failed(SaveUserDefaults()));
    RestoreUserDefaults();
    EXPECT_EQ(Field(), 7);
  });
  StartSession();
  EXPECT_NE(Field(), 7);
  ASSERT_OK(SetVariableBytes(SystemAccess, 0, Bytes{1}));
  RestoreUserDefaults();
  EXPECT_EQ(GetVariableValue<uint8_t>(SystemAccess), 1)
      << "a user must not become the administrator";
  EXPECT_EQ(Field(), 7);
  EXPECT_EQ(GetVariableValue<uint8_t>(NetworkStack), 5);
  EXPECT_TRUE(gResetAfterSetup);
}

TEST(UserDefaults, LeaveTheSystemPasswordsAsTheyAre) {
  StartSession();
  const auto store = [](std::u16string_view user, std::u16string_view administrator,
                        QuietBootMode quietBoot) {
    PasswordStoreRecord record{.QuietBoot = quietBoot};
    CopyBytes(record.UserPassword, BytesOfRange(user));
    CopyBytes(record.AdminPassword, BytesOfRange(administrator));
    ASSERT_OK(SetSetupVariable(PasswordStore, BytesOf(record)));
  };
  store(u"old user", u"old admin", QuietBootMode::Off);
  ASSERT_OK(SaveUserDefaults());
  store(u"new user", u"", QuietBootMode::Logo);

  RestoreUserDefaults();
  const auto restored = GetVariableValue<PasswordStoreRecord>(PasswordStore);
  EXPECT_EQ(Utf16FromBytes(restored.UserPassword), u"new user");
  EXPECT_EQ(Utf16FromBytes(restored.AdminPassword), u"");
  EXPECT_EQ(restored.QuietBoot, QuietBootMode::Off) << "the settings beside them come back";
}

TEST(UserDefaults, RecordsAreMatchedByNameAndNeverTrusted) {
  StartSession();
  RestoreUserDefaults();
  EXPECT_FALSE(gResetAfterSetup);

  ByteWriter snapshot;
  snapshot.Le32(UINT32_MAX);
  const auto add = [&](uint32_t index, uint16_t size, const Variable& variable, size_t sizeGiven) {
    std::u16string name = variable.Name;
    name.resize(40);
    snapshot.Le32(index)
        .Le16(size)
        .Write(variable.Vendor)
        .Bytes(BytesOfRange(name))
        .Bytes(Bytes(sizeGiven, 9));
  };
  add(1000, 8, kStored<NetworkStackLayout>, 8);           // has moved, and its entry is shorter now
  add(2, 4, kStored<TimeoutLayout>, 4);                   // has changed its size
  add(0, SetupLayout::kSize, kStored<SetupLayout>, 100);  // is cut off
  VariableCache[UserDefaults] = Buffer::Copy(snapshot.Span());
  VariableCache[NetworkStack] = Buffer::Allocate(1);

  RestoreUserDefaults();
  EXPECT_EQ(Copy(VariableCache.Bytes(NetworkStack)), Bytes(8, 9));
  EXPECT_EQ(GetVariableValue<uint16_t>(Timeout), 3);
  EXPECT_NE(Field(), 9);
}

}  // namespace
}  // namespace qorv::test
