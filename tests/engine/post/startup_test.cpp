#include "engine/post/console_watch.h"
#include "engine/post/notifications.h"
#include "engine/startup/enter_setup.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/variable_cache.h"
#include "forms/form_browser.h"
#include "generated/setup_layout.h"
#include "generated/string_ids.h"
#include "platform/efi/firmware_volume.h"
#include "platform/efi/graphics_output.h"
#include "platform/protocols/post_hot_key.h"
#include "platform/volume_files.h"
#include "tests/engine/post/post_support.h"
#include "tests/firmware/images.h"
#include "tests/probes/engine_strings.h"

namespace qorv::test {
namespace {

void ExpectNothingInstalled() {
  EXPECT_EQ(LocateProtocol<PostManagerProtocol>(), nullptr);
  EXPECT_EQ(LocateProtocol<PostHotKeyProtocol>(), nullptr);
  EXPECT_NE(LocateProtocol<efi::FormBrowser2Protocol>(), &SetupFormBrowser2);
  EXPECT_EQ(FindEngineStrings(), nullptr);
}

TEST(StartUp, WithoutItsSetupDataTheEntryLeavesNothingInstalled) {
  std::vector<uint8_t> volume = ReadHostFile(BuildPath("generated/host.fv"));
  std::ranges::search(volume, BytesOf(kSetupDataSection)).front() ^= 1;
  SetMachineFile("volume", volume);
  StartDriver();

  EXPECT_EQ(SetupDriverStatus(), Status::NotFound);
  ExpectNothingInstalled();
}

TEST(StartUp, WithoutItsConsoleWatchesTheEntryLeavesNothingInstalled) {
  static const auto kRegister = gBootServices->RegisterProtocolNotify;
  gBootServices->RegisterProtocolNotify = [](const Guid* protocol, efi::EventHandle event,
                                             void** registration) EFIAPI {
    return *protocol == efi::GraphicsOutputProtocol::kGuid
               ? Status::OutOfResources
               : kRegister(protocol, event, registration);
  };
  StartDriver();

  EXPECT_EQ(SetupDriverStatus(), Status::OutOfResources);
  ExpectNothingInstalled();
  // No watch is left to call into the unloaded image.
  ASSERT_OK(InstallOnNewHandle(*LocateProtocol<ConsoleControlProtocol>()));
  EXPECT_EQ(ArrivedConsoleControl(), nullptr);
}

TEST(StartUp, APlainBootReadsNoFontOrSetupImage) {
  using Volume = efi::FirmwareVolume2Protocol;
  static decltype(Volume::ReadSection) readSection;
  static std::vector<Guid> files;
  const Event watch = Event::OnProtocol(Volume::kGuid, [](efi::EventHandle, void*) EFIAPI {
    readSection =
        std::exchange(LocateProtocol<Volume>()->ReadSection,
                      [](const Volume* self, const Guid* file, efi::SectionType type,
                         size_t instance, void** buffer, size_t* size, uint32_t* trust) EFIAPI {
                        files.push_back(*file);
                        return readSection(self, file, type, instance, buffer, size, trust);
                      });
  });
  StartDriver();
  UseBootOptions({"loader"});
  StartPost();
  ASSERT_TRUE(RunUntilJournalHas(1));
  EXPECT_THAT(files, testing::Contains(kLogoFile));
  EXPECT_THAT(files, testing::Not(testing::Contains(testing::AnyOf(
                         kTextFontFile, kBoldFontFile, kLightFontFile, kGuiImageFile))));
}

TEST(StartUp, VersionTextsAreFilledInOnce) {
  StartDriver();
  UpdateVersionStrings();
  UpdateVersionStrings();
  EXPECT_EQ(SetupText(StringId::VersionLine), u"Version 2.17.1246. Copyright (C) 2018 Qorv");
  EXPECT_EQ(GetHiiString(gSetupHiiHandle, StringId::VersionLine, "ru-RU"),
            u"Версия 2.17.1246. (C) 2018 Qorv");
}

TEST(StartUp, TheWorkBeforeSetupIsDoneOnce) {
  StartDriver();
  Watch(NOTIFY_ENTER_SETUP, "enter");
  ProcessEnterSetupOnce();
  ProcessEnterSetupOnce();
  EXPECT_THAT(gJournal, ElementsAre("enter", "enter"));
  EXPECT_EQ(CountInLog("progress 03050007"), 1U);
  EXPECT_EQ(gSystemAccessLevel, AccessLevel::Administrator);
}

TEST(StartUp, TheEngineStillWorksAfterRepeatedTeardowns) {
  StartDriver();
  EXPECT_EQ(TeardownSetupEngine(Status::NotFound), Status::NotFound);
  EXPECT_OK(TeardownSetupEngine(Status::Success));

  const Variable store{PasswordStoreLayout::kName, PasswordStoreLayout::kGuid};
  ASSERT_OK(store.WriteAs(uint8_t{1}, efi::kStoredBoot));
  UseBootOptions({"loader"});
  StartPost();
  EXPECT_TRUE(RunUntilJournalHas(1));
  EXPECT_TRUE(store.ReadAs<PasswordStoreRecord>());
}

}  // namespace

}  // namespace qorv::test
