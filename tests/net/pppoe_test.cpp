#include "update/net/PPPOE.h"

#include <deque>
#include <random>

#include "tests/firmware/events.h"
#include "tests/firmware/firmware.h"
#include "tests/firmware/machine.h"
#include "tests/support/concentrator.h"
#include "tests/support/printers.h"
#include "update/net/net_protocols.h"

namespace qorv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::string kService = "0101 0004 42494F53";
const std::string kAcName = "0102 0002 4143";
std::string HostUniq(int count) { return "0103 0004 0" + std::to_string(count) + "000000"; }

// The link alone, against frames that are written out.
class Link : public testing::Test {
 protected:
  void Discover(PppoeCode code, uint16_t session, const std::string& tags) {
    link.Receive_PPPOE_Frame(Concentrator::DiscoveryFrame(code, session, FromHex(tags)));
  }

  void OpenSession() {
    link.StartDiscovery();
    Discover(PppoeCode::Pado, 0, kService + kAcName + HostUniq(1));
    Discover(PppoeCode::Pads, Concentrator::kSessionId, kService + HostUniq(2));
    sent.clear();
    link.StartPpp();
  }

  // The payloads of the frames that the payload is answered with.
  std::vector<Bytes> Exchange(ByteSpan payload) {
    sent.clear();
    link.Receive_PPPOE_Frame(Concentrator::SessionFrame(payload));
    std::vector<Bytes> payloads;
    for (const Bytes& frame : sent) payloads.push_back(PayloadOf(frame));
    return payloads;
  }
  std::vector<Bytes> Exchange(const std::string& hex) { return Exchange(FromHex(hex)); }

  void AckLastRequest(const PppNegotiation& negotiation) {
    Bytes ack = negotiation.Request;
    ack[0] = ToUnderlying(LcpCode::ConfigureAck);
    Exchange(ByteWriter().Be16(ToUnderlying(negotiation.Rules->Protocol)).Bytes(ack).Span());
  }

  void OpenLcp(const std::string& peerRequest = "C021 01 01 0004") {
    OpenSession();
    AckLastRequest(link.Ppp().Lcp);
    Exchange(peerRequest);
  }

  // The ticks until there is an error.
  int TicksToFailure() {
    int ticks = 0;
    for (; ticks < 1000 && link.Error() == PppoeError::None; ++ticks) link.Tick();
    return ticks;
  }

  static Bytes PayloadOf(ByteSpan frame) {
    const ByteSpan payload = ParsePppoeFrame(frame).value().Payload;
    return {payload.begin(), payload.end()};
  }

  std::string Magic() const {
    char hex[9];
    std::snprintf(hex, sizeof(hex), "%08X", __builtin_bswap32(link.Ppp().Lcp.MagicNumber));
    return hex;
  }

  std::vector<Bytes> sent;
  PppoeLink link{NetworkPort::kAddress, PppoeConfigData(u"alice", u"secret"),
                 [this](Bytes frame) { sent.push_back(std::move(frame)); }};
};

TEST_F(Link, UnacceptableOffersDoNotPutOffTheEndOfDiscovery) {
  link.StartDiscovery();
  EXPECT_EQ(sent.at(0),
            FromHex("FFFFFFFFFFFF 020000000001 8863 11 09 0000 0010" + kService + HostUniq(1)));
  for (int attempt = 1; attempt <= 6; ++attempt) {
    const std::string good = kService + kAcName + HostUniq(attempt);
    Discover(PppoeCode::Pado, 1, good);
    for (const std::string& tags :
         {kService + HostUniq(attempt), "0101 0000" + kAcName + HostUniq(attempt),
          kService + kAcName + HostUniq(9), good + "0103 0002 0100", good + "0201 0000",
          good + "0000 0001 00", good + "0104 0009 00", good + "01"}) {
      Discover(PppoeCode::Pado, 0, tags);
    }
    EXPECT_EQ(link.State(), PPPOEState::PadiSent);
    link.Tick();
  }
  EXPECT_EQ(sent.size(), 6);
  EXPECT_EQ(link.Error(), PppoeError::Discovery);
}

TEST_F(Link, ListensOnlyToTheConcentratorThatItChose) {
  const auto fromStranger = [&](PppoeCode code, const std::string& tags) {
    Bytes frame = Concentrator::DiscoveryFrame(code, Concentrator::kSessionId, FromHex(tags));
    frame[11] ^= 1;
    link.Receive_PPPOE_Frame(frame);
  };
  const std::string cookie = "0104 0190" + std::string(800, 'C');
  link.StartDiscovery();
  Discover(PppoeCode::Pado, 0, cookie + kService + kAcName + HostUniq(1));
  EXPECT_EQ(PayloadOf(sent.back()), FromHex(kService + HostUniq(2) + cookie));
  fromStranger(PppoeCode::Pads, kService + HostUniq(2));
  EXPECT_EQ(link.State(), PPPOEState::PadrSent);

  Discover(PppoeCode::Pads, Concentrator::kSessionId, kService + "0101 0000" + HostUniq(2));
  fromStranger(PppoeCode::Padt, "");
  Discover(PppoeCode::Padt, 7, "");
  EXPECT_EQ(link.State(), PPPOEState::Session);
  Discover(PppoeCode::Padt, Concentrator::kSessionId, "");
  EXPECT_EQ(link.State(), PPPOEState::EndedByPeer);
}

TEST_F(Link, EndsASessionForAnotherService) {
  link.StartDiscovery();
  Discover(PppoeCode::Pado, 0, kService + kAcName + HostUniq(1));
  Discover(PppoeCode::Pads, Concentrator::kSessionId, "0101 0000" + HostUniq(2));
  EXPECT_EQ(sent.back(), FromHex("0200000000AC 020000000001 8863 11 A7 1234 0000"));
  EXPECT_EQ(link.Error(), PppoeError::Discovery);
}

TEST_F(Link, AsksASilentPeerTenTimes) {
  OpenSession();
  EXPECT_EQ(TicksToFailure(), 60);
  EXPECT_EQ(link.Error(), PppoeError::Lcp);
  ASSERT_EQ(sent.size(), 10);
  EXPECT_EQ(PayloadOf(sent.back()), FromHex("C021 01 0A 000E 0104 05D4 0506" + Magic()));
}

TEST_F(Link, AnswersWhatThePeerSendsDuringLcp) {
  OpenSession();
  const std::pair<std::string, std::string> cases[] = {
      {"C021 01 07 000D 0305 C22380 0702 0802", "C021 02 07 000D 0305 C22380 0702 0802"},
      {"C021 01 07 000B 0104 05DC 0D03 06", "C021 04 07 0007 0D03 06"},
      {"C021 01 07 000B 0304 C227 0D03 06", "C021 03 07 0008 0304 C023"},
      {"C021 09 07 000A 11111111 ABCD", "C021 0A 07 000A" + Magic() + "ABCD"},
      {"C021 05 07 0005 21", "C021 06 07 0005 21"},
      {"C021 0C 07 0004", "C021 07 07 0008 0C 07 0004"},
      {"0057 60 07 FFFF", "C021 08 07 000A 0057 60 07 FFFF"},
      {"C021 01 07 0006 0100", ""},
      {"C021 01 07 0006 0104", ""},
      {"C021 01 07 0010 0702", ""},
      {"C021 01 07 0003", ""},
      {"C021 09 07 0006 1111", ""},
      {"C021 03 63 0008 0104 0200", ""},  // not to our request
      {"C223 01 07 0006 01 AA", ""},
      {"8021 01 07 0004", ""},
      {"21 4500", ""},
  };
  for (const auto& [packet, answer] : cases) {
    const auto expected =
        answer.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{FromHex(answer)};
    EXPECT_EQ(Exchange(packet), expected) << packet;
  }

  const std::vector<Bytes> loopedBack = Exchange("C021 01 07 000A 0506" + Magic());
  EXPECT_EQ(loopedBack.at(0).at(2), ToUnderlying(LcpCode::ConfigureNak));

  // Each of these options is answered with one twice its size.
  std::string flood = "C021 01 07 05D4";
  for (int i = 0; i < 744; ++i) flood += "0302";
  EXPECT_EQ(Exchange(flood).at(0).size(), sizeof(PppProtocol) + kPppoeMru);
}

TEST_F(Link, GivesInToNaksAndRejects) {
  OpenSession();
  EXPECT_THAT(Exchange("C021 03 01 0008 0104 0578"),
              ElementsAre(FromHex("C021 01 02 000E 0104 0578 0506" + Magic())));
  EXPECT_THAT(Exchange("C021 04 02 000A 0506" + Magic()),
              ElementsAre(FromHex("C021 01 03 0008 0104 0578")));
  EXPECT_THAT(Exchange("C021 03 03 0008 0104 05DC"), ElementsAre(FromHex("C021 01 04 0004")));
  AckLastRequest(link.Ppp().Lcp);
  EXPECT_EQ(Exchange("C021 01 01 0004").at(1),
            FromHex("8021 01 05 0016 0306 00000000 8106 00000000 8306 00000000"));

  EXPECT_THAT(Exchange("8021 01 01 0010 0306 0A000001 8106 00000000"),
              ElementsAre(FromHex("8021 04 01 000A 8106 00000000")));
  Exchange("8021 01 02 000A 0306 0A000001");
  EXPECT_THAT(Exchange("8021 04 05 0010 8106 00000000 8306 00000000"),
              ElementsAre(FromHex("8021 01 06 000A 0306 00000000")));
  EXPECT_THAT(Exchange("8021 03 06 000A 0306 64400102"),
              ElementsAre(FromHex("8021 01 07 000A 0306 64400102")));
  AckLastRequest(link.Ppp().Ipcp);
  AckLastRequest(link.Ppp().Ipcp);
  EXPECT_TRUE(link.IsUp());

  Exchange("C021 05 09 0004");
  EXPECT_FALSE(link.IsUp());
  EXPECT_EQ(TicksToFailure(), 6);
}

TEST_F(Link, IsOfNoUseWithoutAnAddress) {
  OpenLcp();
  Exchange("8021 01 02 000A 0306 0A000001");
  AckLastRequest(link.Ppp().Ipcp);
  EXPECT_EQ(link.Error(), PppoeError::Ipcp);
}

TEST_F(Link, RepeatsItsLoginAndThenGivesUp) {
  OpenLcp("C021 01 01 0008 0304 C023");
  EXPECT_EQ(PayloadOf(sent.back()), FromHex("C023 01 02 0011 05 616C696365 06 736563726574"));
  EXPECT_THAT(Exchange("C223 03 01 0004"), IsEmpty());  // not the method that was agreed
  EXPECT_EQ(TicksToFailure(), 60);
  EXPECT_EQ(sent.size(), 9);
  EXPECT_EQ(link.Error(), PppoeError::Pap);
}

// The whole client, on a port.
class Client : public testing::Test {
 protected:
  Client() {
    StartDriver();
    EXPECT_OK(InstallNetUpdateProtocols());
    port.Wire = [this](ByteSpan frame) { peer.Receive(frame); };
    peer.Send = [this](ByteSpan frame) { port.Deliver(frame); };
  }

  Status Connect(std::u16string_view password = u"secret") {
    const PppoeConfigData config(u"alice", password);
    PPPOEService* created = nullptr;
    service.reset();
    RETURN_IF_ERROR(qorvpppoe->PPPOEInit(qorvpppoe, port.Handle(), &created, &config));
    service.reset(created);
    RETURN_IF_ERROR(qorvpppoe->Discovery(qorvpppoe, created));
    return qorvpppoe->Session(qorvpppoe, created, &address, &dnsServer);
  }

  NetworkPort port;
  Concentrator peer;
  std::unique_ptr<PPPOEService> service;
  efi::Ipv4Address address{};
  efi::Ipv4Address dnsServer{};
};

TEST_F(Client, LogsInByEachMethodAndLeavesNothingBehind) {
  const size_t events = OpenEventCount();
  for (const PppAuthType method : {PppAuthType::None, PppAuthType::Pap, PppAuthType::Chap}) {
    peer.Authentication = method;
    EXPECT_EQ(Connect(u"wrong"),
              method == PppAuthType::None ? Status::Success : Status::InvalidParameter);

    const Duration start = Now();
    ASSERT_EQ(Connect(), Status::Success);
    EXPECT_LT(Now() - start, kPppoeTick) << "something had to be sent again";
    EXPECT_EQ(address, Concentrator::kAssignedAddress);
    EXPECT_EQ(dnsServer, Concentrator::kDnsServer);
    EXPECT_TRUE(SameBytes(BytesOf(port.PppoeSession.value()).subspan(sizeof(efi::Ip4ConfigData)),
                          FromHex("01 020000000001 0200000000AC 00 6488 11 00 1234 2100 0000")));

    EXPECT_OK(qorvpppoe->Stop(qorvpppoe, service.get()));
    EXPECT_FALSE(service->Link->Ppp().Login.Account) << "the password outlived the session";
    EXPECT_FALSE(port.PppoeSession);
    EXPECT_EQ(port.OpenInstances(), 0);
    EXPECT_EQ(OpenEventCount(), events);
  }
}

TEST_F(Client, NoticesAPadtDuringTheSession) {
  port.Wire = [this](ByteSpan frame) {
    if (ParsePppoeFrame(frame)->Header.Code != PppoeCode::Session) return peer.Receive(frame);
    port.Deliver(Concentrator::DiscoveryFrame(PppoeCode::Padt, Concentrator::kSessionId, {}));
  };
  const Duration start = Now();
  EXPECT_TRUE(Failed(Connect()));
  EXPECT_LT(Now() - start, kPppoeTick);
}

// Loses, repeats, reorders and damages the frames of both sides.
class BadLine {
 public:
  BadLine(NetworkPort& port, Concentrator& peer, unsigned seed, bool damages)
      : port_(port), peer_(peer), random_(seed), damages_(damages) {
    port.Wire = [this](ByteSpan frame) { Take(toPeer_, frame); };
    peer.Send = [this](ByteSpan frame) { Take(toPort_, frame); };
    EXPECT_OK(timer_.StartPeriodic(20ms));
  }

 private:
  static void EFIAPI Carry(efi::EventHandle, void* context) {
    auto& line = *static_cast<BadLine*>(context);
    for (const Bytes& frame : std::exchange(line.toPeer_, {})) line.peer_.Receive(frame);
    for (const Bytes& frame : std::exchange(line.toPort_, {})) line.port_.Deliver(frame);
    if (++line.rounds_ % 100 == 0) line.peer_.Retransmit();
  }

  bool Happens() { return random_() % 8 == 0; }

  void Take(std::deque<Bytes>& queue, ByteSpan bytes) {
    Bytes frame(bytes.begin(), bytes.end());
    if (damages_ && Happens()) frame[random_() % frame.size()] = static_cast<uint8_t>(random_());
    if (damages_ && Happens() && Happens()) frame.resize(random_() % frame.size());
    if (Happens()) return;
    if (Happens() && queue.size() < 20) queue.push_back(frame);
    queue.insert(Happens() ? queue.begin() : queue.end(), std::move(frame));
  }

  NetworkPort& port_;
  Concentrator& peer_;
  std::minstd_rand random_;
  bool damages_;
  int rounds_ = 0;
  std::deque<Bytes> toPeer_;
  std::deque<Bytes> toPort_;
  Event timer_ = Event::Timer(Carry, this);
};

TEST_F(Client, EndsInSuccessOrInTimeOnABadLine) {
  constexpr unsigned kRuns = 60;
  for (const bool damages : {false, true}) {
    unsigned successes = 0;
    for (unsigned seed = 1; seed <= kRuns; ++seed) {
      peer.Authentication = static_cast<PppAuthType>(seed % 3);
      const BadLine line(port, peer, seed * 7919, damages);
      const Duration start = Now();
      if (Succeeded(Connect())) {
        ++successes;
        EXPECT_TRUE(damages || address == Concentrator::kAssignedAddress) << seed;
      }
      EXPECT_LT(Now() - start, 100s) << seed;
      service.reset();
    }
    EXPECT_GE(successes, damages ? kRuns / 2 : kRuns * 9 / 10);
  }
}

}  // namespace
}  // namespace qorv::test
