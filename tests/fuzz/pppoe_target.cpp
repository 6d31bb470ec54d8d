// What an access concentrator, or anybody else on the cable, sends. An input is a series of steps,
// each a Step, a 16-bit size and that many bytes.

#include <algorithm>

#include "platform/byte_writer.h"
#include "tests/fuzz/fuzz_target.h"
#include "update/net/PPPOELib.h"

namespace qorv::test {
namespace {

enum class Step : uint8_t {
  Frame,    // any Ethernet frame
  Payload,  // of a session frame
  Answer,   // a code and data, under the identifier of the last request; no data echoes its own
  Ticks,    // one for each byte
  Count,
};

constexpr EthernetAddress kOwn = {2, 0, 0, 0, 0, 1};
constexpr EthernetAddress kPeer = {2, 0, 0, 0, 0, 2};
constexpr uint16_t kSessionId = 7;
constexpr uint8_t kRequest = 1;
constexpr uint8_t kChapResponse = 2;

// Wraps a payload as the peer would send it. The code alone decides between the discovery and the
// session EtherType.
Input FromPeer(PppoeCode code, ByteSpan payload) {
  const auto type =
      code == PppoeCode::Session ? EtherType::PppoeSession : EtherType::PppoeDiscovery;
  // An offer comes before there is a session and so carries 0. The confirmation already brings the
  // assigned number.
  const uint16_t session = code == PppoeCode::Pado ? 0 : kSessionId;
  return BuildPppoeFrame({kOwn, kPeer, type, code, session}, payload);
}

// Plays the other end of the cable to a real PppoeLink. Steps go in through Take, and what the
// link sends comes back through Hear, which checks it and remembers the last request for Answer.
class Conversation {
 public:
  Conversation() { link_.StartDiscovery(); }
  // Runs while the members still exist, so a last frame can still go through Hear.
  ~Conversation() { link_.PPPOETerminate(); }

  // Whether the link is up at the end.
  bool Play(ByteSpan input) {
    for (ByteReader in(input); !in.AtEnd();) {
      // The remainder turns any byte into a step: 6 becomes 2, an Answer. Reordering the steps
      // therefore changes what stored inputs mean.
      const auto step = static_cast<Step>(in.U8() % ToUnderlying(Step::Count));
      const size_t size = in.Le16();
      // A size beyond the end is cut down: 500 with three bytes left takes three.
      Take(step, in.Bytes(std::min(size, in.Remaining())));
      // The flag changes only once the link is in a session, so PPP is started at most once in a
      // conversation, right after the step that opened it.
      if (link_.State() == PPPOEState::Session && !std::exchange(pppStarted_, true))
        link_.StartPpp();
    }
    return link_.IsUp();
  }

 private:
  void Take(Step step, ByteSpan bytes) {
    switch (step) {
      case Step::Frame: return link_.Receive_PPPOE_Frame(Input(bytes.begin(), bytes.end()));
      case Step::Payload: return link_.Receive_PPPOE_Frame(FromPeer(PppoeCode::Session, bytes));
      case Step::Answer: return Answer(ByteReader(bytes));
      default: std::ranges::for_each(bytes, [this](uint8_t) { link_.Tick(); });
    }
  }

  // The first byte is the code, the rest the data. With no data the request's own is sent back,
  // which is just what a Configure-Ack has to do. Before the first request there is nothing to
  // answer.
  void Answer(ByteReader in) {
    const auto request = ParsePppPacket(request_);
    if (!request) return;
    const uint8_t code = in.U8();
    // The packet is complete before Take runs, because the link may reply with a new request, and
    // Hear then overwrites request_, into which request points.
    const Input packet =
        BuildPppPacket(code, request->Identifier, in.AtEnd() ? request->Data : in.Rest());
    Take(Step::Payload, ByteWriter().Be16(ToUnderlying(protocol_)).Bytes(packet).Span());
  }

  // Checks every frame that the link sends, but keeps only session packets that await an answer.
  void Hear(const Input& bytes) {
    const auto frame = ParsePppoeFrame(bytes);
    Require(frame && bytes.size() <= kEthernetHeaderSize + kEthernetMtu, "our frames are sound");
    if (frame->Header.Code != PppoeCode::Session) return;
    ByteReader payload(frame->Payload);
    const PppProtocol protocol = ReadPppProtocol(payload);
    const auto packet = ParsePppPacket(payload.Rest());
    Require(packet.has_value(), "our packets are sound");
    // Under CHAP it is the client's response that the peer answers, under the other protocols a
    // request.
    if (packet->Code != (protocol == PppProtocol::Chap ? kChapResponse : kRequest)) return;
    protocol_ = protocol;
    // Copied, because the packet points into a frame that is only lent for this call.
    request_.assign(packet->Whole.begin(), packet->Whole.end());
  }

  PppProtocol protocol_{};
  Input request_;
  bool pppStarted_ = false;
  // Declared last, so that it is built after, and destroyed before, the members that its callback
  // uses.
  PppoeLink link_{kOwn, {u"user", u"secret"}, [this](const Input& frame) { Hear(frame); }};
};

// Writes the seeds.
class Script {
 public:
  // Writes the layout that Play reads: the step in one byte, the size with its low byte first,
  // then the bytes.
  Script& Add(Step step, ByteSpan bytes) {
    out_.Write(step).Le16(bytes.size()).Bytes(bytes);
    return *this;
  }

  // An offer or a confirmation, for the client's n-th request.
  Script& Grant(PppoeCode code, uint32_t request) {
    // The tags count up from 0x0101, so their order matters: the cookie gets 0x0104.
    enum : uint16_t { kServiceName = 0x0101, kAcName, kHostUniq, kAcCookie };
    ByteWriter tags;
    const auto add = [&](uint16_t tag, ByteSpan value) {
      tags.Be16(tag).Be16(value.size()).Bytes(value);
    };
    for (const uint16_t tag : {kServiceName, kAcName, kAcCookie})
      add(tag, BytesOfRange(std::string_view("BIOS")));
    // Gives the request's number back in the tag by which a client recognises answers to its own
    // requests.
    add(kHostUniq, BytesOf(request));
    return Add(Step::Frame, FromPeer(code, tags.Span()));
  }

  Script& Send(PppProtocol protocol, uint8_t code, const Input& data) {
    const Input packet = BuildPppPacket(code, 1, data);
    return Add(Step::Payload, ByteWriter().Be16(ToUnderlying(protocol)).Bytes(packet).Span());
  }

  template <typename Code>
  Script& Answer(Code code, const Input& data = {}) {
    return Add(Step::Answer, ByteWriter().U8(static_cast<uint8_t>(code)).Bytes(data).Span());
  }

  Input Take() { return out_.Take(); }

 private:
  ByteWriter out_;
};

// Writes a whole connection in order: discovery, link options, login, addresses, and at last a
// tick and an echo request. Each Answer goes to the link's latest request, so moving a step can
// make a later one answer something else.
Input Connection(PppProtocol login) {
  constexpr uint8_t kPapAck = 2;
  constexpr uint8_t kChapSuccess = 3;
  // Options are a type, a length and a value. These are a frame size, a magic number and the login.
  const Input papOptions = {1, 4, 0x05, 0xD4, 5, 6, 1, 2, 3, 4, 3, 4, 0xC0, 0x23};
  const Input chapOptions = {3, 5, 0xC2, 0x23, 5};
  // The length of the challenge, its four bytes, and then the peer's name.
  const Input challenge = {4, 1, 2, 3, 4, 'a', 'c'};
  const Input addresses = {3, 6, 192, 0, 2, 1, 129, 6, 192, 0, 2, 2};
  const Input peersAddress = {3, 6, 192, 0, 2, 3};

  Script script;
  script.Grant(PppoeCode::Pado, 1).Grant(PppoeCode::Pads, 2).Answer(LcpCode::ConfigureAck);
  if (login == PppProtocol::Pap) {
    // The single 0 is an empty message. With no data at all, Answer would send the login back.
    script.Send(PppProtocol::Lcp, kRequest, papOptions).Answer(kPapAck, {0});
  } else {
    script.Send(PppProtocol::Lcp, kRequest, chapOptions);
    script.Send(PppProtocol::Chap, kRequest, challenge).Answer(kChapSuccess, {0});
  }
  // By now the last request is about addresses. The refusal proposes others, the link asks again,
  // and the Ack confirms that second request.
  script.Answer(LcpCode::ConfigureNak, addresses).Answer(LcpCode::ConfigureAck);
  script.Send(PppProtocol::Ipcp, kRequest, peersAddress).Add(Step::Ticks, Input(1));
  script.Send(PppProtocol::Lcp, ToUnderlying(LcpCode::EchoRequest), Input(sizeof(uint32_t)));

  Input input = script.Take();
  // Plays the seed at once, so a change that stops it halfway shows up here and does not quietly
  // make the seed useless.
  Require(Conversation().Play(input), "the seed brings the link up");
  return input;
}

const bool kRegistered = RegisterFuzzTarget(
    {.Name = "pppoe",
     .Seeds =
         [] {
           return std::vector{Connection(PppProtocol::Pap), Connection(PppProtocol::Chap)};
         },
     .Run = [](ByteSpan input) { Conversation().Play(input); }});

}  // namespace
}  // namespace qorv::test
