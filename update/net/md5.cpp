#include "update/net/md5.h"

#include <bit>

namespace qorv {
namespace {

constexpr size_t kBlockSize = 64;
constexpr size_t kStepsInRound = 16;
constexpr uint8_t kFirstPaddingByte = 0x80;

// The integer part of 2^32 * |sin(step + 1)|.
constexpr std::array<uint32_t, 64> kSines = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};

using Words = std::array<uint32_t, 4>;

// A round's step number i takes the block's word (FirstWord + i * Stride) modulo 16.
struct Round {
  uint32_t (*Mix)(uint32_t x, uint32_t y, uint32_t z);
  uint8_t FirstWord;
  uint8_t Stride;
  std::array<uint8_t, 4> Rotations;
};

constexpr std::array<Round, 4> kRounds = {{
    {[](uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }, 0, 1, {7, 12, 17, 22}},
    {[](uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }, 1, 5, {5, 9, 14, 20}},
    {[](uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }, 5, 3, {4, 11, 16, 23}},
    {[](uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }, 0, 7, {6, 10, 15, 21}},
}};

struct Md5Context {
  ~Md5Context() { Wipe(this, sizeof(*this)); }

  Words State = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  std::array<uint32_t, kBlockSize / sizeof(uint32_t)> Block{};
  uint64_t Length = 0;
};

void DigestBlock(Md5Context& context) {
  Words words = context.State;
  for (size_t step = 0; step < kSines.size(); ++step) {
    const Round& round = kRounds[step / kStepsInRound];
    const auto [a, b, c, d] = words;
    const uint32_t input =
        context.Block[(round.FirstWord + step * round.Stride) % context.Block.size()];
    const uint32_t sum = a + round.Mix(b, c, d) + input + kSines[step];
    words = {d, b + std::rotl(sum, round.Rotations[step % round.Rotations.size()]), b, c};
  }
  for (size_t i = 0; i < words.size(); ++i) context.State[i] += words[i];
}

void MD5Update(Md5Context& context, ByteSpan bytes) {
  for (const uint8_t byte : bytes) {
    MutableBytesOf(context.Block)[context.Length % kBlockSize] = byte;
    if (++context.Length % kBlockSize == 0) DigestBlock(context);
  }
}

Md5Digest MD5Final(Md5Context& context) {
  const uint64_t bitCount = context.Length * 8;
  MD5Update(context, BytesOf(kFirstPaddingByte));
  while ((context.Length + sizeof(bitCount)) % kBlockSize != 0) {
    MD5Update(context, BytesOf(uint8_t{0}));
  }
  MD5Update(context, BytesOf(bitCount));
  return std::bit_cast<Md5Digest>(context.State);
}

}  // namespace

Md5Digest CHAP_MD5(std::initializer_list<ByteSpan> pieces) {
  Md5Context context;
  for (const ByteSpan piece : pieces) MD5Update(context, piece);
  return MD5Final(context);
}

}  // namespace qorv
