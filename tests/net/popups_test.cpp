#include "engine/strings/hii_strings.h"
#include "engine/variables/language_table.h"
#include "generated/string_ids.h"
#include "platform/handles.h"
#include "platform/update_request.h"
#include "setupapp/model/screen.h"
#include "setupapp/theme/theme.h"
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

  const StringId outcomes[] = {
      StringId::UpdateBiosQuestion,     StringId::UpToDate,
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

// The text of the control that has the focus: a field's value, or a button's caption.
std::string Focused() {
  for (const SeenText& seen : ReadScreen(*gShownScreen)) {
    if (seen.Focused) return Utf8(seen.Text);
  }
  return "(nothing)";
}

struct Move {
  Keystroke Key;
  std::string Focused;
};

void ExpectMoves(std::span<const Move> moves, const std::string& step) {
  for (size_t index = 0; index < moves.size(); ++index) {
    Press(moves[index].Key);
    EXPECT_EQ(Focused(), moves[index].Focused) << step << ", move " << index + 1;
  }
}

// Each arrow goes to the nearest control that lies its way, the one straight ahead before one
// aslant; where nothing lies that way, it goes round in line, or where the line holds nothing else,
// on as the step is read. Tab goes to the button that connects first.
TEST(UpdatePopups, ArrowsGoToWhatLiesTheirWay) {
  NetworkPort port;
  BootIntoSetup();
  SwitchNetworkStackOn();
  CallInSetup(EnterLumoFlash);
  ChooseInternet();
  const std::string back = Text(StringId::Back), ok = Text(StringId::StepOk);
  using enum ScanCode;

  // Each field shows its row and its place in it: 24 is the fourth of the subnet mask.
  for (size_t row = 0; row < kFixedAddressRows; ++row) {
    for (size_t column = 0; column < 4; ++column) {
      gFixedAddressOctets[row][column] = static_cast<uint32_t>(10 * (row + 1) + column + 1);
    }
  }
  PressTwice(StringId::FixedIp);
  ASSERT_EQ(Focused(), "11");
  const Move fixedAddress[] = {
      {Right, "12"}, {Right, "13"}, {Right, "14"}, {Down, "24"},
      {Up, "14"},    {Up, ok},  // nothing above: round to the bottom
      {Up, "44"},    {Down, ok},    {Left, back},  {Right, ok},
      {Right, back}, {Up, "42"},    {Left, "41"},  {Left, "44"},
      {Right, "41"}, {Down, back},  {Down, "12"},  // round to the top
      {kTab, "13"},  {Down, "23"},
  };
  ExpectMoves(fixedAddress, "fixed address");
  Answer(back);

  gPppoeAccount = u"alice";
  PressTwice(StringId::Pppoe);
  ASSERT_EQ(Focused(), "alice");
  Press(Down);
  Type(u"pw");
  // The fields are alone in their rows, so Left and Right go on as the step is read.
  const Move pppoe[] = {
      {Down, back},    {Right, ok},  {Up, "**"},    {Up, "alice"}, {Up, back},
      {Down, "alice"}, {kTab, "**"}, {kTab, ok},    {kTab, back},  {kTab, "alice"},
      {Left, ok},      {Up, "**"},   {Right, back},
  };
  ExpectMoves(pppoe, "PPPoE");
}

// The buttons lie as far below the last field in every step, and the band ends as far below them.
TEST(UpdatePopups, TheirBandsFitTheirFields) {
  NetworkPort port;
  BootIntoSetup();
  SwitchNetworkStackOn();
  CallInSetup(EnterLumoFlash);
  ChooseInternet();
  const auto gaps = [](StringId lastPrompt) {
    const int fieldsEnd = FindText(Text(lastPrompt))->Bounds.Bottom;
    const int buttonsTop = FindText(Text(StringId::Back))->Bounds.Top;
    const int buttonsEnd = FindText(Text(StringId::Back))->Bounds.Bottom;
    int bandEnd = 0;
    for (const CElement& child : gShownScreen->Element->Children()) {
      if (child.GetBackgroundColor() == theme::kSurface)
        bandEnd = child.GetAbsY() + child.GetHeight();
    }
    return std::pair(buttonsTop - fieldsEnd, bandEnd - buttonsEnd);
  };
  PressTwice(StringId::FixedIp);
  const auto fixedAddress = gaps(StringId::PrimaryDnsServer);
  Answer(Text(StringId::Back));
  PressTwice(StringId::Pppoe);
  EXPECT_EQ(gaps(StringId::PppoePassword), fixedAddress);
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
