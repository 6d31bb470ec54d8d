// From the choice of a connection to the verified image, without a screen.

#include "update/internet/connection.h"

#include "platform/build_settings.h"
#include "platform/text.h"
#include "platform/variable.h"
#include "setupapp/board_variables.h"
#include "tests/firmware/events.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/firmware.h"
#include "tests/firmware/machine.h"
#include "tests/net/built_version.h"
#include "tests/support/concentrator.h"
#include "tests/support/printers.h"
#include "update/net/http_client.h"
#include "update/net/http_message.h"
#include "update/net/net_protocols.h"

namespace qorv::test {
namespace {

using efi::Ipv4Address;
using testing::ElementsAre;
using testing::StartsWith;

const std::string kIndexPath = "/pub/QORV/mb/idx/SKL/private/K881LX-P.idx";
const IdxEntry kEntry = {.Name = u"new.zip", .ROMPath = u"\\pub\\bios"};

class Connection : public testing::Test {
 protected:
  Connection() { StartDriver(); }
  ~Connection() override { DisconnectUpdateServer(); }

  std::vector<Ipv4Address> DnsServersAsked() const {
    std::vector<Ipv4Address> servers;
    for (const auto& config : port.UdpConfigurations) servers.push_back(config.RemoteAddress);
    return servers;
  }

  NetworkPort port;
  UpdateServer server{port};
  std::optional<IdxEntry> newer;
  ByteSpan image;
};

TEST_F(Connection, EachTypeGivesTheClientsItsAddresses) {
  Concentrator peer;
  port.Wire = [&](ByteSpan frame) { peer.Receive(frame); };
  peer.Send = [&](ByteSpan frame) { port.Deliver(frame); };
  gPppoeAccount = u"alice";
  gPppoePassword = Secret(u"secret");
  gFixedAddressOctets = {{{10, 0, 0, 9}, {255, 0, 0, 0}, {10, 0, 0, 1}, {10, 0, 0, 53}}};

  const struct {
    ConnectionType Type;
    Ipv4Address Station, Mask, DnsServer;
    std::vector<Ipv4Address> Gateways;
  } cases[] = {
      {ConnectionType::Pppoe, peer.kAssignedAddress, {255, 255, 255, 255}, peer.kDnsServer, {}},
      {ConnectionType::Cable,
       Lease().Address,
       Lease().Mask,
       kDefaultDnsServer,
       {2, Lease().Router}},
      {ConnectionType::FixedAddress,
       {10, 0, 0, 9},
       {255, 0, 0, 0},
       {10, 0, 0, 53},
       {2, {10, 0, 0, 1}}},
  };
  for (const auto& expected : cases) {
    port.Gateways.clear();
    ASSERT_EQ(ConnectUpdateServer(expected.Type), Status::Success);
    EXPECT_TRUE(gPppoePassword.Empty());
    const efi::Tcp4AccessPoint& tcp = port.TcpConnections.back();
    EXPECT_EQ(tcp.StationAddress, expected.Station);
    EXPECT_EQ(tcp.SubnetMask, expected.Mask);
    EXPECT_EQ(tcp.RemoteAddress, UpdateServer::kAddress);
    EXPECT_EQ(DnsServersAsked().back(), expected.DnsServer);
    EXPECT_EQ(port.Gateways, expected.Gateways);
    // Each has replaced the one before.
    EXPECT_EQ(port.PppoeSession.has_value(), expected.Type == ConnectionType::Pppoe);
    EXPECT_EQ(port.DhcpRunning, expected.Type == ConnectionType::Cable);
  }
  gFixedAddressOctets[kDnsRow][3] = 256;
  EXPECT_EQ(ConnectUpdateServer(ConnectionType::FixedAddress), Status::InvalidParameter);
}

TEST_F(Connection, SilenceAtEachStepEndsInTimeAndLeavesNothingOpen) {
  const size_t events = OpenEventCount();
  const auto expectFailure = [&](ConnectionType type, Status status, Duration time) {
    const Duration start = Now();
    EXPECT_EQ(ConnectUpdateServer(type), status);
    EXPECT_EQ(std::chrono::round<std::chrono::seconds>(Now() - start), time);
    EXPECT_TRUE(port.OpenInstances() == 0 && !port.DhcpRunning && OpenEventCount() == events);
  };
  port.Tcp = nullptr;
  expectFailure(ConnectionType::Cable, Status::Timeout, 30s);

  constexpr Ipv4Address kOwnDns = {10, 0, 0, 53};
  const Variable dnsAddress{u"DnsAddress", "519FBE61-6F75-4417-AC06-427AA426DFFF"_guid};
  EXPECT_OK(dnsAddress.WriteAs(kOwnDns, efi::kStoredBoot));
  port.Udp = nullptr;
  port.UdpConfigurations.clear();
  expectFailure(ConnectionType::Cable, Status::Timeout, 30s);
  EXPECT_THAT(DnsServersAsked(), ElementsAre(kOwnDns, kDefaultDnsServer, kDefaultDnsServer));

  port.Dhcp.reset();
  port.DhcpStarts = 0;
  expectFailure(ConnectionType::Cable, Status::NotReady, 20s);
  EXPECT_EQ(port.DhcpStarts, 2);
  expectFailure(ConnectionType::Pppoe, Status::Unsupported, 3s);
}

TEST_F(Connection, TheCableMayBeInTheSecondPort) {
  port.Dhcp.reset();
  port.Udp = nullptr;
  NetworkPort second;
  const UpdateServer behindSecond(second);
  EXPECT_OK(ConnectUpdateServer(ConnectionType::Cable));
  EXPECT_OK(ConnectUpdateServer(ConnectionType::FixedAddress));
  EXPECT_EQ(second.TcpConnections.size(), 2);
  DisconnectUpdateServer();
}

TEST_F(Connection, TheIndexDecidesWhetherThereIsAnUpdate) {
  ASSERT_EQ(ConnectUpdateServer(ConnectionType::Cable), Status::Success);
  const auto findIn = [&](const std::string& version, const std::string& path) {
    server.Files[kIndexPath] =
        ToBytes("<version> " + version + "\r\n<release-date> 1/1/2019\r\n<path> " + path + "\r\n");
    return FindNewerBios(newer);
  };
  EXPECT_TRUE(findIn("1004", "/" + std::string(98, 'a')) == Status::Success && newer);
  EXPECT_TRUE(findIn("1003", "/a.zip") == Status::Success && !newer);
  EXPECT_EQ(findIn("1004", "/" + std::string(99, 'a')), Status::BadBufferSize);
  EXPECT_EQ(server.Requests[0], "GET " + kIndexPath +
                                    " HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\n"
                                    "Host: update.example.com\r\nConnection: Keep-Alive\r\n\r\n");
  EXPECT_EQ(port.TcpConnections.size(), 1);

  // No image could be judged without the running version, so not even the index is asked for.
  const size_t requests = server.Requests.size();
  {
    const BuiltVersion unreadable("10", "0A");
    EXPECT_TRUE(findIn("1004", "/a.zip") == Status::IncompatibleVersion && !newer);
  }
  EXPECT_EQ(server.Requests.size(), requests);

  EXPECT_OK(Variable{u"FTMActiveFlag", BoardVariableGuid}.WriteAs(uint8_t{0}, efi::kStoredBoot));
  EXPECT_EQ(FindNewerBios(newer), kHttpFailure);
  EXPECT_THAT(server.Requests.back(),
              StartsWith("GET /pub/QORV/mb/idxLUMOFLASH_UPDATE_PATHK881LX-P.idx "));
}

TEST_F(Connection, AResponseCountsOnlyWhenItIsWhole) {
  using enum TcpReply::Ending;
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  const std::tuple<std::string, TcpReply::Ending, Status> cases[] = {
      {ok + "Content-Length: 10\r\n\r\n0123456789", StayOpen, Status::Success},
      {ok + "X-Content-Length: 3\r\ncontent-length:10\r\n\r\n0123456789", Close, Status::Success},
      {ok + "Content-Length: 10\r\n\r\n0123456789 and more", Close, Status::Success},
      {ok + "Content-Length: 11\r\n\r\n0123456789", Close, Status::ConnectionFin},
      {ok + "Content-Length: 11\r\n\r\n0123456789", Reset, kHttpFailure},
      {ok + "Content-Length: 11\r\n\r\n0123456789", StayOpen, Status::Timeout},
      {ok + "\r\nContent-Length: 1\r\n\r\n0", Close, Status::ConnectionFin},
      {ok + "\r\n" + std::string(101, 'x'), StayOpen, Status::BadBufferSize},
      {ok + "Content-Length: 101\r\n\r\n", StayOpen, Status::BadBufferSize},
      {ok + std::string(20'000, 'x'), StayOpen, kHttpFailure},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 10\r\n\r\n0123456789", StayOpen, kHttpFailure},
      {"", Close, Status::ConnectionFin},
  };
  for (const auto& [text, ending, expected] : cases) {
    for (const size_t pieceSize : {1, 7, 4096}) {
      port.Tcp = [&](const std::string&) { return TcpReply{ToBytes(text), pieceSize, ending}; };
      ASSERT_EQ(ConnectUpdateServer(ConnectionType::Cable), Status::Success);
      Buffer body;
      EXPECT_EQ(HTTP_GET(*qorvhttp->HTTPptr, "host", "/", 100, body), expected) << text;
      EXPECT_TRUE(SameBytes(body, ToBytes(Succeeded(expected) ? "0123456789" : ""))) << text;
    }
  }
}

TEST_F(Connection, OnlyASignedImageReachesTheSticks) {
  const AttachedVolume small = AttachVolume("small", {.Capacity = 1000});
  const AttachedVolume disk = AttachVolume("disk", {.Attachment = Bus::Sata});
  const AttachedVolume stick = AttachVolume("stick");
  const Bytes older = {1, 2, 3};
  WriteHostFile(small.Folder / "NEW.CAP", older);
  const Bytes bare = FirmwareLike(50'000);
  const Bytes capsule = SignedCapsule(bare);
  ASSERT_EQ(ConnectUpdateServer(ConnectionType::Cable), Status::Success);

  server.Files["/pub/bios/new.zip"] = Zipped(bare, "NEW.CAP");
  EXPECT_EQ(DownloadBios(kEntry, image), Status::SecurityViolation);
  EXPECT_TRUE(is_empty(stick.Folder));

  port.CloseConnections();  // as a server does while the user makes up their mind
  server.Files["/pub/bios/new.zip"] = Zipped(capsule, "NEW.CAP");
  EXPECT_OK(DownloadBios(kEntry, image));
  EXPECT_TRUE(SameBytes(image, capsule));
  EXPECT_TRUE(is_empty(stick.Folder)) << "until its version is known";
  CopyBiosToSticks();
  EXPECT_EQ(ReadHostFile(stick.Folder / "NEW.CAP"), capsule);
  EXPECT_TRUE(is_empty(disk.Folder));
  EXPECT_EQ(ReadHostFile(small.Folder / "NEW.CAP"), older) << "a full stick loses nothing";
}

TEST_F(Connection, APppoePeerThatAsksForTheLoginAgainMidDownloadIsAnswered) {
  Concentrator peer;
  port.Wire = [&](ByteSpan frame) { peer.Receive(frame); };
  peer.Send = [&](ByteSpan frame) { port.Deliver(frame); };
  server.Files["/pub/bios/new.zip"] = Zipped(SignedCapsule(FirmwareLike(50'000)), "NEW.CAP");
  std::function<void()> askAgain;
  // It carries no more until it has been answered.
  port.Tcp = [&, serve = port.Tcp](const std::string& request) {
    TcpReply reply = serve(request);
    if (request.starts_with("GET /pub/bios/")) {
      askAgain();
      reply.Stalled = [&peer] { return !peer.LoggedIn(); };
    }
    return reply;
  };

  const std::pair<PppAuthType, void (Concentrator::*)()> cases[] = {
      {PppAuthType::Chap, &Concentrator::Rechallenge},
      {PppAuthType::Chap, &Concentrator::Renegotiate},
      {PppAuthType::Pap, &Concentrator::Renegotiate},
  };
  for (const auto& [method, ask] : cases) {
    peer.Authentication = method;
    askAgain = [&peer, ask] { (peer.*ask)(); };
    gPppoeAccount = u"alice";
    gPppoePassword = Secret(u"secret");
    ASSERT_EQ(ConnectUpdateServer(ConnectionType::Pppoe), Status::Success);
    EXPECT_OK(DownloadBios(kEntry, image)) << ToUnderlying(method);
    EXPECT_TRUE(peer.LoggedIn());
    DisconnectUpdateServer();
  }
}

// The running firmware's version is a build setting that a board maker writes, so it is read by
// the same rule as an image's.
TEST(Versions, AreComparedOnlyWhenBothCanBeRead) {
  using enum VersionOrder;
  const std::tuple<std::u16string_view, std::u16string_view, VersionOrder> cases[] = {
      {u"1104", u"1003", Newer},
      {u"1003", u"1003", Same},
      {u"01003", u"1003", Same},
      {u"1002", u"1003", Older},
      {u"00001104", u"1003", Newer},
      {u"18446744073709551615", u"1003", Newer},
      {u"18446744073709551616", u"1003", ImageUnreadable},
      {u"1104", u"1.03", RunningUnreadable},
      {u"1104", u"10A3", RunningUnreadable},
      {u"1104", u"", RunningUnreadable},
      {u"1104", u" 1003", RunningUnreadable},
      {u"1x04", u"1.03", RunningUnreadable},
      {u"", u"1003", ImageUnreadable},
      {u"0x10", u"1003", ImageUnreadable},
      {u"+1104", u"1003", ImageUnreadable},
      {u"1104 ", u"1003", ImageUnreadable},
      {u"\uFF11\uFF11\uFF10\uFF14", u"1003", ImageUnreadable},
      {u"\u0661\u0661\u0660\u0664", u"1003", ImageUnreadable},
  };
  for (const auto& [image, running, order] : cases) {
    EXPECT_EQ(CompareVersions(image, running), order) << Narrow(image) << " to " << Narrow(running);
  }
  EXPECT_EQ(ReadVersion(u"1003"), 1003U);
}

TEST_F(Connection, RunningOutOfMemoryIsAFailureLikeAnyOther) {
  server.Files["/pub/bios/new.zip"] = Zipped(SignedCapsule(FirmwareLike(50'000)), "NEW.CAP");
  for (size_t successes = 0, failures = 0; failures == successes; ++successes) {
    gAllocationFault.FailOnce(successes);
    const bool done = Succeeded(ConnectUpdateServer(ConnectionType::Cable)) &&
                      Succeeded(DownloadBios(kEntry, image));
    failures = gAllocationFault.Failures();
    EXPECT_TRUE(done || failures > successes);
    DisconnectUpdateServer();
    EXPECT_EQ(port.OpenInstances(), 0);
  }
}

}  // namespace
}  // namespace qorv::test
