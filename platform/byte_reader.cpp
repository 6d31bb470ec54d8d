#include "platform/byte_reader.h"

namespace qorv {
namespace {

template <typename Char>
std::basic_string<Char> ReadTerminated(ByteReader& in) {
  std::basic_string<Char> text;
  while (const Char character = in.Read<Char>()) text += character;
  if (!in.Ok()) text.clear();
  return text;
}

}  // namespace

std::u16string ByteReader::Utf16String() { return ReadTerminated<char16_t>(*this); }

std::string ByteReader::AsciiString() { return ReadTerminated<char>(*this); }

}  // namespace qorv
