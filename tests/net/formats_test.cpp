// The parsers of what the update server and DNS send.

#include <sstream>

#include "tests/support/printers.h"
#include "tests/support/update_server.h"
#include "update/net/ascii.h"
#include "update/net/dns_message.h"
#include "update/net/http_message.h"
#include "update/net/inflate.h"
#include "update/net/md5.h"
#include "update/net/signature.h"
#include "update/net/update_index.h"
#include "update/net/zip.h"

namespace qorv::test {
namespace {

using efi::Ipv4Address;

TEST(Md5, GivesTheDigestsOfItsRfc) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"}};
  for (const auto& [text, digest] : cases) {
    const ByteSpan bytes = BytesOfRange(text);
    const size_t cut = bytes.size() / 3;
    EXPECT_TRUE(SameBytes(CHAP_MD5({bytes.first(cut), bytes.subspan(cut)}), FromHex(digest)))
        << text;
  }
}

TEST(Ipv4Text, IsFourOctets) {
  EXPECT_EQ(AsciiStrToIPv4(" 10.0.0.255\r"), (Ipv4Address{10, 0, 0, 255}));
  for (const char* text : {"", "10.0.0", "10.0.0.256", "10..0.1", "10.0.0.1.", "10.0.0.1x",
                           "1.2.3.18446744073709551617"}) {
    EXPECT_FALSE(AsciiStrToIPv4(text)) << text;
  }
}

TEST(Dns, AsksOnlyForNamesThatItCanExpress) {
  EXPECT_EQ(BuildDnsQuery(0x1234, "a.b.c"),
            FromHex("1234 0100 0001 0000 0000 0000 0161 0162 0163 00 0001 0001"));
  const std::string label(63, 'x');
  for (const std::string& host : {std::string(), std::string("a..b"), label + "x",
                                  label + "." + label + "." + label + "." + label}) {
    EXPECT_FALSE(BuildDnsQuery(1, host)) << host;
  }
}

TEST(Dns, TakesOnlyAnAnswerToItsQuestion) {
  const Bytes query = *BuildDnsQuery(0x1234, "a");
  const std::string head = "1234 8180 0001 0002 0000 0000";
  const std::string question = "0161 00 0001 0001";
  const std::string alias = "C00C 0005 0001 00000001 0003 016200";
  const std::string address = "0001 0001 00000001 0004 C0000250";
  const auto parse = [&](const std::string& hex) { return DNS_ParseResponse(query, FromHex(hex)); };

  for (const char* owner : {"C01F", "0162 00", "0162 C00C"}) {
    EXPECT_EQ(parse(head + question + alias + owner + address), UpdateServer::kAddress) << owner;
  }
  const std::string answers = alias + "C01F" + address;
  const std::pair<const char*, std::string> refused[] = {
      {"another id", "1235 8180 0001 0002 0000 0000" + question + answers},
      {"a query", "1234 0180 0001 0002 0000 0000" + question + answers},
      {"no recursion", "1234 8100 0001 0002 0000 0000" + question + answers},
      {"two questions", "1234 8180 0002 0002 0000 0000" + question + answers},
      {"no answers", "1234 8180 0001 0000 0000 0000" + question + answers},
      {"another name", head + "0162 00 0001 0001" + answers},
      {"another type", head + "0161 00 001C 0001" + answers},
      {"another class", head + "0161 00 0001 0003" + answers},
      {"a pointer to itself", head + question + alias + "C022" + address},
      {"a reserved label", head + question + alias + "40" + std::string(128, '6') + "00" + address},
      {"a short address", head + question + alias + "C01F 0001 0001 00000001 0002 C000"},
  };
  for (const auto& [fault, hex] : refused) EXPECT_FALSE(parse(hex)) << fault;

  for (Bytes cut = FromHex(head + question + answers); !cut.empty();) {
    cut.pop_back();
    EXPECT_FALSE(DNS_ParseResponse(query, cut)) << cut.size();
  }
}

TEST(Http, APathCannotChangeTheRequest) {
  for (const char* path : {"", "/a b", "/a\r\nHost: elsewhere", "/\xE4"}) {
    EXPECT_FALSE(BuildHttpRequest("host", path)) << path;
  }
}

TEST(Index, OffersTheHighestCompleteRecord) {
  const auto record = [](const std::string& version, const std::string& path) {
    return "<version>\t" + version + "\r\n<release-date> 9/3/2018\r\n<path> " + path + "\r\n";
  };
  const std::string a = record("1003", "/pub/x/A.zip");
  const std::string b = record("1004", "/pub/y/B.zip");
  std::string twenty = b;
  for (int i = 1; i < 20; ++i) twenty += a;

  for (const std::string& text : {
           a + b,
           b + "<note> anything\r\n" + a,
           "<version> 2000\r\n<release-date> 1/1/2020\r\n" + a + b,
           b + "<version> 2000\r\n",
           record("2000", "no-separator") + record("2001", "/pub/") + b,
           record("99999999999999999999", "/pub/huge.zip") + b,
           twenty + record("2000", "/pub/21st.zip"),
           std::string("<version>1004\n<release-date>9/3/2018\n<path>/pub/y/B.zip\n"),
       }) {
    const std::vector<IdxEntry> entries = AnalyzeIdx(text);
    ASSERT_FALSE(entries.empty()) << text;
    const IdxEntry& best = entries[0];
    EXPECT_TRUE(best.Version == 1004 && best.ROMPath == u"/pub/y" && best.Name == u"B.zip") << text;
    EXPECT_TRUE(best.Day == 9 && best.Month == 3 && best.Year == 18) << text;
  }
  EXPECT_TRUE(AnalyzeIdx("<version> 2000\r\n").empty());
  EXPECT_TRUE(AnalyzeIdx(record("1", "pub\\a/b\\C.zip")).at(0).ROMPath == u"\\a/b");
}

// Fields as "value:bits", packed from the lowest bit on.
Bytes Packed(const std::string& fields) {
  Bytes bytes;
  std::istringstream in(fields);
  size_t position = 0;
  unsigned value = 0;
  unsigned count = 0;
  for (char colon = 0; in >> value >> colon >> count;) {
    for (unsigned bit = 0; bit < count; ++bit, ++position) {
      bytes.resize(position / 8 + 1);
      bytes.back() |= (value >> bit & 1) << position % 8;
    }
  }
  return bytes;
}

TEST(Inflate, NamesWhatIsWrongWithAStream) {
  using enum InflateResult;
  // A dynamic block's head, in which 16 and 18 have the codes 0 and 1, or 1 and 18 do.
  const std::string repeats = "1:1 2:2 0:5 0:5 0:4 1:3 0:3 1:3 0:3 ";
  const std::string ones = "1:1 2:2 0:5 2:5 14:4 0:6 1:3 0:21 0:21 1:3 ";
  const std::string zeros254 = "1:1 127:7 1:1 105:7 ";
  const std::pair<std::string, InflateResult> cases[] = {
      {"1:1 0:2 0:5 2:16 65533:16 1:16", Done},
      {"1:1 0:2 0:5 3:16 65532:16 1:16", InputEnded},
      {"1:1 0:2 0:5 5:16 65530:16 1:24 1:16", OutputFull},
      {"1:1 0:2 0:5 2:16 2:16 1:16", BadStoredLength},
      {"0:1 1:2 0:7", InputEnded},
      {"1:1 3:2", BadBlockType},
      {"1:1 1:2 12:8 64:7 0:5 0:7", Done},  // a zero, repeated three times
      {"1:1 1:2 12:8 32:7 0:5 0:7", OutputFull},
      {"1:1 1:2 12:8 64:7 16:5 0:7", DistanceTooFar},
      {"1:1 1:2 99:8 0:16", BadSymbol},
      {"1:1 1:2 12:8 64:7 31:5 0:16", BadSymbol},
      {"1:1 2:2 30:5 0:5 0:16", TooManyCodes},
      {"1:1 2:2 0:5 0:5 0:4 1:3 0:16", BadCodeLengthCode},
      {repeats + "0:8", NothingToRepeat},
      {repeats + "1:1 127:7 1:1 127:7", RepeatTooLong},
      {ones + zeros254 + "0:6", BadLiteralCode},
      {ones + "1:1 127:7 1:1 106:7 0:5", BadDistanceCode},
  };
  for (const auto& [fields, expected] : cases) {
    Bytes room(4);
    MutableByteSpan output = room;
    EXPECT_EQ(puff(output, Packed(fields)), expected) << fields;
  }
}

TEST(Zip, UnpacksEveryKindOfBlock) {
  Bytes mixed = FirmwareLike(200'000);
  const Bytes incompressible = Zipped(FirmwareLike(900'000), "a");
  mixed.insert(mixed.end(), incompressible.begin(), incompressible.end());
  mixed.resize(mixed.size() + 100'000, 0xFF);
  for (const Bytes& original : {ToBytes("abcabcabcabcabcabc, and so on"), mixed}) {
    for (const int level : {1, 9}) {
      Buffer contents;
      std::u16string name;
      ASSERT_EQ(Unzip_ROM(Zipped(original, "NEW.CAP", level), contents, name), Status::Success);
      EXPECT_TRUE(SameBytes(contents, original) && name == u"NEW.CAP");
    }
  }
}

TEST(Zip, TrustsNoFieldOfTheHeader) {
  constexpr size_t kCrc = 14, kPackedSize = 18, kSize = 22, kNameLength = 26, kName = 30;
  const Bytes good = Zipped(FirmwareLike(5000), "twelve-bytes");
  Buffer contents;
  std::u16string name;
  const auto unzipWith = [&](size_t offset, ByteSpan patch) {
    Bytes archive = good;
    CopyBytes(MutableByteSpan(archive).subspan(offset), patch);
    return Unzip_ROM(archive, contents, name);
  };
  const std::tuple<size_t, uint32_t, Status> fields[] = {
      {kCrc, 1, Status::CrcError},           {kPackedSize, 100, Status::CrcError},
      {kSize, 4999, Status::CrcError},       {kSize, 5001, Status::CrcError},
      {kPackedSize, ~0U, Status::LoadError}, {kSize, kLargestDownload + 1, Status::LoadError},
      {kNameLength, 0, Status::LoadError},   {kNameLength, 0xFFFF, Status::LoadError},
  };
  for (const auto& [offset, value, expected] : fields) {
    EXPECT_EQ(unzipWith(offset, BytesOf(value)), expected) << offset << " " << value;
  }
  EXPECT_EQ(Unzip_ROM(Zipped(FirmwareLike(5000), "stored", 0), contents, name), Status::CrcError);
  EXPECT_EQ(unzipWith(kName, ToBytes("folder/up/..")), Status::LoadError);
  EXPECT_FALSE(contents);

  for (const char* path : {"\\EFI\\B\\A.EFI", "../..//A.EFI", "fs0:x:/A.EFI"}) {
    EXPECT_OK(unzipWith(kName, ToBytes(path)));
    EXPECT_TRUE(name == u"A.EFI") << path;
  }
}

TEST(Signature, CoversEveryByteOfTheCapsule) {
  const Bytes image = FirmwareLike(3000);
  const Bytes capsule = SignedCapsule(image);
  EXPECT_TRUE(IsSignedCapsule(capsule));
  EXPECT_FALSE(IsSignedCapsule(image));

  // The GUID, the unread fields, the offset, the signature, its filling, and the image's two ends.
  for (const size_t offset : {0, 16, 23, 28, 29, 30, 413, 414, 2047, 2048, 5047}) {
    Bytes altered = capsule;
    altered.at(offset) ^= 1;
    EXPECT_FALSE(IsSignedCapsule(altered)) << offset;
  }
  Bytes blank = capsule;
  std::fill(&blank[30], &blank[2048], 0);
  EXPECT_FALSE(IsSignedCapsule(blank));
}

}  // namespace
}  // namespace qorv::test
