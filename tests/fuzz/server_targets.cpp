// What the name server and the update server answer.

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "tests/fuzz/fuzz_target.h"
#include "update/net/dns_message.h"
#include "update/net/http_message.h"
#include "update/net/update_index.h"

namespace qorv::test {
namespace {

constexpr size_t kLargestBody = 4096;

std::vector<Input> FromTexts(std::initializer_list<std::string_view> texts) {
  std::vector<Input> inputs;
  for (const std::string_view text : texts) inputs.emplace_back(text.begin(), text.end());
  return inputs;
}

// The seed and each run use this same query, since an answer is read against the question it
// belongs to.
Input Query() { return BuildDnsQuery(1, "a.example").value(); }

// An alias, and then the address under a compressed name.
std::vector<Input> DnsSeeds() {
  constexpr uint16_t kAnswerFlags = 0x8180;
  // The two top bits mark a pointer, and the rest is the offset 12, where the question's name
  // follows the header.
  constexpr uint16_t kQuestionsName = 0xC00C;
  constexpr uint16_t kAddress = 1;
  constexpr uint16_t kAlias = 5;
  constexpr uint16_t kInternet = 1;
  // The identifier, the flags and the counts of questions and answers are two bytes each and are
  // written anew. From byte 8 on, the query supplies the other two counts and the question.
  constexpr size_t kIdFlagsAndTwoCounts = 8;
  const Input query = Query();
  ByteWriter out;
  out.Be16(1)
      .Be16(kAnswerFlags)
      .Be16(1)
      .Be16(2)
      .Bytes(ByteSpan(query).subspan(kIdFlagsAndTwoCounts));
  for (const uint16_t type : {kAlias, kAddress}) {
    // The name is the label "b" and then the pointer, which together read b.a.example.
    out.U8(1).U8('b').Be16(kQuestionsName).Be16(type).Be16(kInternet).Be32(0);
    out.Be16(sizeof(efi::Ipv4Address)).Write(efi::Ipv4Address{192, 0, 2, 1});
  }
  Require(DNS_ParseResponse(query, out.Span()).has_value(), "the seed is an answer");
  return {out.Take()};
}

// Feeds the response in pieces until it is complete: ten bytes in sevens go in as 7 and 3. An
// error and an unfinished response both give no body. A pieceSize of 0 would never advance, but it
// occurs only with empty bytes, for which the loop does not run.
std::optional<Input> BodyOf(ByteSpan bytes, size_t pieceSize) {
  HttpResponse response(kLargestBody);
  for (ByteReader in(bytes); !in.AtEnd() && !response.IsComplete();) {
    if (Failed(response.Feed(in.Bytes(std::min(pieceSize, in.Remaining()))))) return std::nullopt;
  }
  if (!response.IsComplete()) return std::nullopt;
  const Buffer body = response.TakeBody();
  Require(body.size() <= kLargestBody, "a body keeps within the limit");
  return Input(body.begin(), body.end());
}

void ReadResponse(ByteSpan bytes) {
  constexpr size_t kOddPieceSize = 7;
  // No body in one way of feeding must mean no body in the others. Bytes after the end of the
  // response arrive with the whole, but not one by one, so they must not change the body.
  const auto whole = BodyOf(bytes, bytes.size());
  Require(whole == BodyOf(bytes, 1) && whole == BodyOf(bytes, kOddPieceSize),
          "a response means the same in whatever pieces it comes");
}

void ReadIndex(ByteSpan bytes) {
  const auto entries = AnalyzeIdx({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  for (const IdxEntry& entry : entries) {
    // The list may be empty, but inside the loop there is a first entry.
    Require(entry.Version <= entries.front().Version, "the newest entry comes first");
    Require(!entry.Name.empty(), "an entry names a file");
  }
}

// The first response has a plain length, the second names both a length and chunks, and the third
// names neither.
std::vector<Input> HttpSeeds() {
  return FromTexts({"HTTP/1.1 200 OK\r\nServer: test\r\nContent-Length: 5\r\n\r\nhello",
                    "HTTP/1.0 200 OK\r\ncontent-length:1\r\nTransfer-Encoding: chunked\r\n\r\n1",
                    "HTTP/1.1 404 Not Found\r\n\r\n"});
}

std::vector<Input> IndexSeeds() {
  // The literals join into one seed with two entries. The older version stands first, so the
  // reader has to reorder them, and line ends and slashes differ between the two.
  return FromTexts(
      {"<version> 1004\r\n<release-date> 9/3/2018\r\n<path> /pub/a.zip\r\n"
       "<version> 1104\n<release-date> 1/6/2018\n<path> \\pub\\b.zip\n"});
}

const bool kDns = RegisterFuzzTarget(
    {.Name = "dns", .Seeds = DnsSeeds, .Run = [](ByteSpan in) { DNS_ParseResponse(Query(), in); }});
const bool kHttp = RegisterFuzzTarget({.Name = "http", .Seeds = HttpSeeds, .Run = ReadResponse});
const bool kIndex = RegisterFuzzTarget({.Name = "index", .Seeds = IndexSeeds, .Run = ReadIndex});

}  // namespace
}  // namespace qorv::test
