#include "update/net/inflate.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/byte_reader.h"

namespace qorv {
namespace {

using enum InflateResult;

constexpr unsigned kLongestCode = 15;
constexpr unsigned kEndOfBlock = 256;
constexpr unsigned kFirstLengthSymbol = 257;
constexpr unsigned kLiteralSymbols = 286;
constexpr unsigned kFixedLiteralSymbols = 288;
constexpr unsigned kDistanceSymbols = 30;
constexpr unsigned kShortestMatch = 3;
constexpr unsigned kLongestMatch = 258;

enum class BlockType { Stored, Fixed, Dynamic };

// Past the end it gives zeros, and Ok() turns false.
class BitReader {
 public:
  explicit BitReader(ByteSpan bytes) : bytes_(bytes) {}

  bool Ok() const { return bytes_.Ok(); }

  unsigned Bits(unsigned count) {
    for (; held_ < count; held_ += 8) bits_ |= unsigned{bytes_.U8()} << held_;
    const unsigned value = bits_ & ((1U << count) - 1);
    bits_ >>= count;
    held_ -= count;
    return value;
  }

  // Drops the rest of the present byte.
  ByteReader& WholeBytes() {
    bits_ = held_ = 0;
    return bytes_;
  }

 private:
  ByteReader bytes_;
  unsigned bits_ = 0;
  unsigned held_ = 0;
};

// A canonical Huffman code: the codes of one length are consecutive numbers in the order of their
// symbols, and follow those of the length before.
class PrefixCode {
 public:
  // The length of each symbol's code; 0 for a symbol without one.
  constexpr explicit PrefixCode(ByteSpan lengths) {
    for (const uint8_t length : lengths) ++runs_[length].Count;
    runs_[0].Count = 0;
    for (unsigned length = 1; length <= kLongestCode; ++length) {
      const Run& shorter = runs_[length - 1];
      runs_[length].FirstCode = (shorter.FirstCode + shorter.Count) << 1;
      runs_[length].FirstSlot = shorter.FirstSlot + shorter.Count;
    }
    std::array<uint16_t, kLongestCode + 1> placed{};
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      const uint8_t length = lengths[symbol];
      if (length == 0) continue;
      symbols_[runs_[length].FirstSlot + placed[length]++] = static_cast<uint16_t>(symbol);
    }
  }

  // Whether the codes use up all bit patterns, and no more.
  bool IsComplete() const { return Longest().FirstCode + Longest().Count == 1U << kLongestCode; }
  unsigned SymbolCount() const { return Longest().FirstSlot + Longest().Count; }

  std::optional<unsigned> Decode(BitReader& in) const {
    unsigned code = 0;
    for (const Run& run : std::span(runs_).subspan(1)) {
      code = code << 1 | in.Bits(1);
      const unsigned place = code - run.FirstCode;
      if (place < run.Count) return symbols_[run.FirstSlot + place];
    }
    return std::nullopt;
  }

 private:
  struct Run {
    unsigned Count = 0;
    unsigned FirstCode = 0;
    unsigned FirstSlot = 0;
  };

  const Run& Longest() const { return runs_.back(); }

  std::array<Run, kLongestCode + 1> runs_{};  // by length
  std::array<uint16_t, kFixedLiteralSymbols> symbols_{};
};

constexpr PrefixCode kFixedLiteralCode([] {
  std::array<uint8_t, kFixedLiteralSymbols> lengths{};
  for (unsigned symbol = 0; symbol < lengths.size(); ++symbol) {
    lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
  }
  return lengths;
}());

constexpr PrefixCode kFixedDistanceCode([] {
  std::array<uint8_t, kDistanceSymbols> lengths{};
  lengths.fill(5);
  return lengths;
}());

// Lengths and distances are coded like floating-point numbers. The first two groups of symbols
// stand for themselves, and each further group takes one more extra bit than the one before.
unsigned ReadScaled(BitReader& in, unsigned symbol, unsigned groupSize) {
  if (symbol < 2 * groupSize) return symbol;
  const unsigned extraBits = symbol / groupSize - 1;
  return ((groupSize + symbol % groupSize) << extraBits) + in.Bits(extraBits);
}

unsigned ReadMatchLength(BitReader& in, unsigned symbol) {
  if (symbol == kLiteralSymbols - 1) return kLongestMatch;
  return kShortestMatch + ReadScaled(in, symbol - kFirstLengthSymbol, 4);
}

unsigned ReadMatchDistance(BitReader& in, unsigned symbol) { return 1 + ReadScaled(in, symbol, 2); }

class Decoder {
 public:
  Decoder(MutableByteSpan output, ByteSpan input) : output_(output), in_(input) {}

  size_t Produced() const { return produced_; }

  InflateResult Run() {
    for (;;) {
      const bool isLast = in_.Bits(1) != 0;
      const InflateResult result = Block(static_cast<BlockType>(in_.Bits(2)));
      if (!in_.Ok()) return InputEnded;
      if (result != Done || isLast) return result;
    }
  }

 private:
  size_t Room() const { return output_.size() - produced_; }

  InflateResult Block(BlockType type) {
    switch (type) {
      case BlockType::Stored: return StoredBlock();
      case BlockType::Fixed: return Symbols(kFixedLiteralCode, kFixedDistanceCode);
      case BlockType::Dynamic: return DynamicBlock();
    }
    return BadBlockType;
  }

  InflateResult StoredBlock() {
    ByteReader& bytes = in_.WholeBytes();
    const uint16_t length = bytes.Le16();
    if ((length ^ bytes.Le16()) != UINT16_MAX) return BadStoredLength;
    if (length > Room()) return OutputFull;
    produced_ += CopyBytes(output_.subspan(produced_), bytes.Bytes(length));
    return Done;
  }

  InflateResult DynamicBlock() {
    const unsigned literalCount = kFirstLengthSymbol + in_.Bits(5);
    const unsigned distanceCount = 1 + in_.Bits(5);
    if (literalCount > kLiteralSymbols || distanceCount > kDistanceSymbols) return TooManyCodes;

    std::array<uint8_t, kLiteralSymbols + kDistanceSymbols> room{};
    const MutableByteSpan lengths = MutableByteSpan(room).first(literalCount + distanceCount);
    if (const InflateResult result = ReadCodeLengths(lengths); result != Done) return result;

    const PrefixCode literals(lengths.first(literalCount));
    const PrefixCode distances(lengths.last(distanceCount));
    if (!literals.IsComplete() && literals.SymbolCount() != 1) return BadLiteralCode;
    if (!distances.IsComplete() && distances.SymbolCount() > 1) return BadDistanceCode;
    return Symbols(literals, distances);
  }

  PrefixCode ReadCodeLengthCode() {
    constexpr std::array<uint8_t, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<uint8_t, kOrder.size()> lengths{};
    for (const uint8_t symbol : std::span(kOrder).first(4 + in_.Bits(4))) {
      lengths[symbol] = static_cast<uint8_t>(in_.Bits(3));
    }
    return PrefixCode(lengths);
  }

  InflateResult ReadCodeLengths(MutableByteSpan lengths) {
    enum : unsigned { kRepeatLast = 16, kFewZeros, kManyZeros };
    const PrefixCode code = ReadCodeLengthCode();
    if (!code.IsComplete()) return BadCodeLengthCode;

    for (size_t filled = 0; filled < lengths.size();) {
      const unsigned symbol = *code.Decode(in_);  // A complete code always matches.
      if (symbol == kRepeatLast && filled == 0) return NothingToRepeat;
      uint8_t length = 0;
      size_t times = 1;
      switch (symbol) {
        case kRepeatLast:
          length = lengths[filled - 1];
          times = 3 + in_.Bits(2);
          break;
        case kFewZeros: times = 3 + in_.Bits(3); break;
        case kManyZeros: times = 11 + in_.Bits(7); break;
        default: length = static_cast<uint8_t>(symbol);
      }
      if (times > lengths.size() - filled) return RepeatTooLong;
      std::ranges::fill(lengths.subspan(filled, times), length);
      filled += times;
    }
    return Done;
  }

  InflateResult Symbols(const PrefixCode& literals, const PrefixCode& distances) {
    for (;;) {
      const auto symbol = literals.Decode(in_);
      if (!in_.Ok()) return InputEnded;
      if (!symbol || *symbol >= kLiteralSymbols) return BadSymbol;
      if (*symbol == kEndOfBlock) return Done;
      const InflateResult result =
          *symbol < kEndOfBlock ? Literal(*symbol) : Match(*symbol, distances);
      if (result != Done) return result;
    }
  }

  InflateResult Literal(unsigned value) {
    if (Room() == 0) return OutputFull;
    output_[produced_++] = static_cast<uint8_t>(value);
    return Done;
  }

  InflateResult Match(unsigned lengthSymbol, const PrefixCode& distances) {
    const unsigned length = ReadMatchLength(in_, lengthSymbol);
    const auto distanceSymbol = distances.Decode(in_);
    if (!distanceSymbol) return BadSymbol;
    const unsigned distance = ReadMatchDistance(in_, *distanceSymbol);
    if (!in_.Ok()) return InputEnded;
    if (distance > produced_) return DistanceTooFar;
    if (length > Room()) return OutputFull;
    // Byte by byte: a match may reach into what it produces.
    for (unsigned i = 0; i < length; ++i, ++produced_) {
      output_[produced_] = output_[produced_ - distance];
    }
    return Done;
  }

  MutableByteSpan output_;
  size_t produced_ = 0;
  BitReader in_;
};

}  // namespace

InflateResult puff(MutableByteSpan& output, ByteSpan input) {
  Decoder decoder(output, input);
  const InflateResult result = decoder.Run();
  output = output.first(decoder.Produced());
  return result;
}

}  // namespace qorv
