#include "engine/strings/hii_strings.h"
#include "engine/variables/language_table.h"
#include "generated/string_ids.h"
#include "platform/handles.h"
#include "platform/update_request.h"
#include "setupapp/upcalls.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/images.h"
#include "tests/flash/image_builder.h"
#include "tests/net/built_version.h"
#include "tests/setupapp/pointer_support.h"
#include "tests/support/update_server.h"
#include "update/internet/connection.h"
#include "update/internet/update_method_popup.h"

namespace qorv::test {
namespace {

constexpr Variable kNetworkStack{NetworkStackLayout::kName, NetworkStackLayout::kGuid};
const std::string kIndexPath = "/pub/QORV/mb/idx/SKL/private/K881LX-P.idx";

std::string Text(StringId id) { return Utf8(SetupText(id)); }

Bytes IndexOffering(const std::string& version) {
  return ToBytes("<version> " + version +
                 "\r\n<release-date> 1/1/2019\r\n<path> /pub/K881LX-P-1104.zip\r\n");
}

void PressTwice(StringId button) {
  Answer(Text(button));
  Press(kEnter);
}

void ChooseInternet() {
  CallInSetup(OpenUpdateMethodPopup);
  PressTwice(StringId::ViaInternet);
}

void StoreSetupWith(uint8_t bootPolicy, uint32_t attributes) {
  Buffer setup = kSetupVariable.Value();
  setup[SetupLayout::kNetworkBootPolicy] = bootPolicy;
  EXPECT_OK(kSetupVariable.Delete());
  EXPECT_OK(kSetupVariable.Write(setup, attributes));
}

void SwitchNetworkStackOn() {
  StoreSetupWith(6, efi::kStoredBoot);
  EXPECT_OK(kNetworkStack.WriteAs(uint64_t{1}, efi::kStoredBoot));
}

TEST(UpdatePopups, TheNetworkStackIsSwitchedOnBeforeAReset) {
  BootIntoSetup();
  StoreSetupWith(2, efi::kStoredRuntime);
  EXPECT_OK(kNetworkStack.WriteAs(uint64_t{0x700}, efi::kStoredBoot));
  CallInSetup(EnterLumoFlash);
  ChooseInternet();
  Answer("No");

  gVariableWriteFault.FailOnce();
  Answer("Next");
  Answer("Yes");
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("could not be saved")));
  EXPECT_EQ(kNetworkStack.ReadAs<uint64_t>(), 0x700);
  Answer("Ok");

  Answer("Next");
  Answer("Yes");
  EXPECT_EQ(LastReset(), efi::ResetType::Cold);
  EXPECT_EQ(Stored(SetupLayout::kNetworkBootPolicy), 6);
  EXPECT_EQ(kNetworkStack.ReadAs<uint64_t>(), 0x701);
  EXPECT_EQ(kEnterLumoUpdate.ReadAs<uint8_t>(), 1);
}

TEST(UpdatePopups, TakeTwoPressesRefuseABadOctetAndHangUpWhenTheToolIsLeft) {
  NetworkPort port;
  UpdateServer server(port);
  server.Files[kIndexPath] = IndexOffering("1003");
  BootIntoSetup();
  SwitchNetworkStackOn();
  CallInSetup(EnterLumoFlash);
  ChooseInternet();
  Answer("Next");
  Answer("DHCP");
  Answer("Fixed IP");
  EXPECT_EQ(port.DhcpStarts, 0);
  Answer("Next");

  Type(u"256\t");
  Answer("Ok");
  EXPECT_EQ(gFixedAddressOctets[kOwnAddressRow][0], 0);
  Answer("Back");
  PressTwice(StringId::Dhcp);
  EXPECT_TRUE(Shows("BIOS version is already up to date!"));
  Press(kEscape);
  EXPECT_TRUE(Shows("Internet (Online)"));

  Press(kEscape);
  Answer("Yes");
  EXPECT_TRUE(port.OpenInstances() == 0 && !port.DhcpRunning);
}

TEST(UpdatePopups, AClickOnOkCommitsTheOctetAndKeysDuringTheWaitAnswerNothing) {
  Hand hand;
  NetworkPort port;
  UpdateServer server(port);
  server.Files[kIndexPath] = IndexOffering("1104");
  port.Tcp = [serve = port.Tcp](const std::string& request) {
    QueueKey(kEnter);
    return serve(request);
  };
  BootIntoSetup();
  SwitchNetworkStackOn();
  CallInSetup(EnterLumoFlash);
  ChooseInternet();
  PressTwice(StringId::FixedIp);
  Type(u"10");
  hand.Click("OK");
  RunFor(1s);
  EXPECT_EQ(gFixedAddressOctets[kOwnAddressRow][0], 10);
  EXPECT_TRUE(Shows("Latest BIOS file:"));
  EXPECT_EQ(server.Requests.size(), 1);
}

// The flash driver of a downloaded image, which reports the version that the test gives it.
uint32_t gRemainingBlocks;
uint32_t gFlashFlags;
int gWrites;
LumoFlashInfo gOfferedInfo{.Flags = &gFlashFlags, .BlocksRemaining = &gRemainingBlocks};

uint32_t EFIAPI AcceptImage(const void*, LumoFlashProtocol::Callback, size_t) { return 0; }
uint32_t EFIAPI CountWrite(const void*, LumoFlashProtocol::Callback, size_t) {
  ++gWrites;
  return 1;
}
LumoFlashProtocol gOfferedDriver{0, &gOfferedInfo, CountWrite, AcceptImage};

Bytes OfferedArchive() {
  return Zipped(
      SignedCapsule(ImageWithDriver(HostImage(
          "offered driver", [](efi::Handle) { return InstallOnNewHandle(gOfferedDriver); }))),
      "K881LX-P-1104.CAP");
}

// A refused image does not reach the sticks either, not even under the name of one that will. The
// index always offers 1104.
TEST(UpdatePopups, ADownloadIsOfferedAndCopiedOnlyWhenItsOwnVersionIsNewer) {
  NetworkPort port;
  UpdateServer server(port);
  server.Files[kIndexPath] = IndexOffering("1104");
  server.Files["/pub/K881LX-P-1104.zip"] = OfferedArchive();
  const auto stick = AttachVolume("stick").Folder;
  const Bytes older = {1, 2, 3};
  WriteHostFile(stick / "K881LX-P-1104.CAP", older);
  BootIntoSetup();
  SwitchNetworkStackOn();
  CallInSetup(EnterLumoFlash);

  const StringId outcomes[] = {StringId::UpdateBiosQuestion,     StringId::UpToDate,
                               StringId::ImageSameAsRunning,     StringId::ImageOlderThanRunning,
                               StringId::ImageVersionUnreadable, StringId::RunningVersionUnreadable};
  const struct {
    const char *Running[2], *Image[2];
    StringId Outcome;
  } cases[] = {
      {{"10", "03"}, {"10", "02"}, StringId::ImageOlderThanRunning},
      {{"10", "03"}, {"10", "03"}, StringId::ImageSameAsRunning},
      {{"10", "03"}, {"11", "0x"}, StringId::ImageVersionUnreadable},
      {{"10", "03"}, {"11", ""}, StringId::ImageOlderThanRunning},
      {{"10", "03"}, {"", ""}, StringId::ImageVersionUnreadable},
      {{"1.", "03"}, {"11", "04"}, StringId::RunningVersionUnreadable},
      {{"", ""}, {"", ""}, StringId::RunningVersionUnreadable},
      {{"10", "03"}, {"11", "04"}, StringId::UpdateBiosQuestion},
  };
  for (const auto& [running, image, outcome] : cases) {
    const BuiltVersion runningVersion(running[0], running[1]);
    gOfferedInfo.BiosVersion1 = image[0];
    gOfferedInfo.BiosVersion2 = image[1];
    const std::string versions =
        std::string(image[0]) + image[1] + " under " + running[0] + running[1];
    const size_t requests = server.Requests.size();
    ChooseInternet();
    PressTwice(StringId::Dhcp);
    // Without a running version, nothing is looked for.
    if (outcome == StringId::RunningVersionUnreadable) {
      EXPECT_EQ(server.Requests.size(), requests) << versions;
      EXPECT_FALSE(Shows("Latest BIOS file:")) << versions;
    } else {
      ASSERT_TRUE(Shows("Latest BIOS file:")) << versions;
      Press(kEnter);
      RunFor(1s);
    }
    for (const StringId shown : outcomes) {
      EXPECT_EQ(Shows(Text(shown)), shown == outcome) << versions << ": " << Text(shown);
    }
    EXPECT_THAT(TextFaults(), IsEmpty()) << versions;
    Answer(outcome == StringId::UpdateBiosQuestion ? "No" : "Ok");
    const Bytes copy = ReadHostFile(stick / "K881LX-P-1104.CAP");
    EXPECT_EQ(copy == older, outcome != StringId::UpdateBiosQuestion) << versions;
  }
  EXPECT_EQ(gWrites, 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(stick), {}), 1);
}

TEST(UpdatePopups, TabLeadsFromTheLastFieldToTheButtonThatConnects) {
  NetworkPort port;
  BootIntoSetup();
  SwitchNetworkStackOn();
  CallInSetup(EnterLumoFlash);
  ChooseInternet();
  PressTwice(StringId::FixedIp);
  for (int octet = 1; octet < 16; ++octet) Press(kTab);
  EXPECT_EQ(Marked(TextRole::Button), "");
  Press(kTab);
  EXPECT_EQ(Marked(TextRole::Button), Text(StringId::StepOk));

  Answer(Text(StringId::Back));
  PressTwice(StringId::Pppoe);
  PressKeys({kTab, kTab});
  EXPECT_EQ(Marked(TextRole::Button), Text(StringId::StepOk));
}

// Tab goes to the button that connects first, but the arrows go to what lies in their direction.
TEST(UpdatePopups, ArrowsMoveBetweenTheButtonsAsTheyLie) {
  NetworkPort port;
  BootIntoSetup();
  SwitchNetworkStackOn();
  CallInSetup(EnterLumoFlash);
  ChooseInternet();
  const std::string back = Text(StringId::Back), connect = Text(StringId::StepOk);
  const struct {
    Keystroke Key;
    std::string Marked;  // Empty for a field.
  } moves[] = {
      {ScanCode::Right, back}, {ScanCode::Right, connect},
      {ScanCode::Left, back},  {ScanCode::Left, ""},
      {kTab, connect},         {kTab, back},
  };
  for (const auto& [step, fields] : {std::pair(StringId::FixedIp, 16), {StringId::Pppoe, 2}}) {
    PressTwice(step);
    for (int field = 1; field < fields; ++field) Press(kTab);
    for (const auto& move : moves) {
      Press(move.Key);
      EXPECT_EQ(Marked(TextRole::Button), move.Marked) << Text(step);
    }
    Answer(back);
  }
}

class UpdatePopupsIn : public testing::TestWithParam<size_t> {
 protected:
  void Check(StringId shown, const std::string& name) {
    Settle();
    EXPECT_TRUE(Shows(Text(shown))) << name;
    EXPECT_THAT(TextFaults(), IsEmpty()) << name;
    if (HasFailure() || getenv("QORV_SCREENSHOTS")) {
      SaveScreenshot(std::string("internet_") + LanguageTable[GetParam()].Code + "_" + name);
    }
  }
};

TEST_P(UpdatePopupsIn, ShowTheirTextsWhole) {
  NetworkPort port;
  UpdateServer server(port);
  BootIntoSetup();
  Choose("System Language", Utf8(LanguageTable.at(GetParam()).Name));
  CallInSetup(EnterLumoFlash);
  ChooseInternet();
  Check(StringId::EnableNetworkQuestion, "enable");
  Press(kEscape);
  Check(StringId::UpdateMethodPrompt, "method");
  SwitchNetworkStackOn();
  Answer(Text(StringId::Next));
  Answer(Text(StringId::FixedIp));
  Check(StringId::ConnectionTypePrompt, "type");
  Press(kEnter);
  Check(StringId::FixedIpPrompt, "fixed");
  Answer(Text(StringId::Back));
  PressTwice(StringId::Pppoe);
  Type(u"alice\tsecret");
  Check(StringId::PppoePrompt, "pppoe");
  Answer(Text(StringId::StepOk));
  RunFor(4s);
  Check(StringId::CheckConnection, "failed");
  Press(kEnter);

  server.Files[kIndexPath] = IndexOffering("1104");
  server.Files["/pub/K881LX-P-1104.zip"] = OfferedArchive();
  const std::tuple<const char*, const char*, StringId, const char*> refusals[] = {
      {"1x", "02", StringId::ImageVersionUnreadable, "unreadable"},
      {"10", "02", StringId::ImageOlderThanRunning, "older"},
      {"10", "03", StringId::ImageSameAsRunning, "same"}};
  for (const auto& [first, second, refusal, name] : refusals) {
    gOfferedInfo.BiosVersion1 = first;
    gOfferedInfo.BiosVersion2 = second;
    ChooseInternet();
    PressTwice(StringId::Dhcp);
    Press(kEnter);
    RunFor(1s);
    Check(refusal, name);
    Press(kEnter);
  }
  {
    const BuiltVersion unreadable("1.", "03");
    ChooseInternet();
    PressTwice(StringId::Dhcp);
    Check(StringId::RunningVersionUnreadable, "running_unreadable");
    Press(kEnter);
  }

  const std::pair<const char*, StringId> outcomes[] = {{"1003", StringId::UpToDate},
                                                       {"1104", StringId::LatestBiosFile}};
  for (const auto& [version, shown] : outcomes) {
    server.Files[kIndexPath] = IndexOffering(version);
    ChooseInternet();
    PressTwice(StringId::Dhcp);
    Check(shown, version);
    if (shown == StringId::LatestBiosFile) port.Tcp = [](const std::string&) { return TcpReply{}; };
    Press(kEnter);
  }
  Check(StringId::Downloading, "downloading");
  RunFor(31s);
  Check(StringId::ServerConnectionFailed, "not_found");
}

INSTANTIATE_TEST_SUITE_P(NineLanguages, UpdatePopupsIn, testing::Range<size_t>(0, 9));

}  // namespace
}  // namespace qorv::test
