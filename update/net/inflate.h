// The DEFLATE decoder (RFC 1951).
#pragma once

#include "platform/bytes.h"

namespace qorv {

enum class InflateResult {
  InputEnded = 2,
  OutputFull = 1,
  Done = 0,
  BadBlockType = -1,
  BadStoredLength = -2,
  TooManyCodes = -3,
  BadCodeLengthCode = -4,
  NothingToRepeat = -5,
  RepeatTooLong = -6,
  BadLiteralCode = -7,
  BadDistanceCode = -8,
  BadSymbol = -9,
  DistanceTooFar = -10,
};

// Decodes a raw stream, and cuts `output` to what it has produced. It allocates nothing.
InflateResult puff(MutableByteSpan& output, ByteSpan input);

}  // namespace qorv
