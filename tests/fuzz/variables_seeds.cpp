#include "tests/fuzz/variables_seeds.h"

#include <algorithm>

#include "generated/setup_layout.h"
#include "platform/boot_variables.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/text.h"
#include "tests/firmware/firmware.h"

namespace qorv::test {
namespace {

// For the size of a variable that does not exist.
constexpr size_t kShortestGuess = 1;
constexpr size_t kLongestGuess = 64;

decltype(efi::RuntimeServices::GetVariable) gGetVariable;

std::filesystem::path SeedFolder() { return StateFolder() / "seeds"; }

Input Encode(const Variable& variable, ByteSpan value) {
  ByteWriter out;
  out.AsciiString(Narrow(variable.Name)).Write(variable.Vendor).Le16(value.size());
  return out.Bytes(value).Take();
}

void Note(const Variable& variable, ByteSpan value) {
  const std::filesystem::path file = SeedFolder() / variable.Name;
  WriteHostFile(file, Encode(variable, value));
}

// The board asks for many of these when it looks for a free one.
bool IsNumbered(const Variable& variable) {
  return variable.Vendor == efi::kGlobalVariable &&
         ViewOf(variable.Name).find(u"00") != std::u16string::npos;
}

Status EFIAPI GetAndNote(const char16_t* name, const Guid* vendor, uint32_t* attributes,
                         size_t* size, void* data) {
  const Status status = gGetVariable(name, vendor, attributes, size, data);
  const Variable variable{name, *vendor};
  if (Succeeded(status)) {
    Note(variable, {static_cast<const uint8_t*>(data), *size});
  } else if (!exists(SeedFolder() / name) && !IsNumbered(variable)) {
    Note(variable, Input(std::clamp(*size, kShortestGuess, kLongestGuess)));
  }
  return status;
}

// The board's own streams are long and plain. This one is short, and has a chain of records, an
// extended header and a table of GUIDs.
Input DefaultsStream() {
  constexpr uint32_t kSignature = 'N' | 'V' << 8 | 'A' << 16 | 'R' << 24;
  constexpr size_t kHeaderSize = 10;
  constexpr uint32_t kNoLink = 0xFFFFFF;
  constexpr uint32_t kInUse = 0x80 << 24;
  constexpr uint32_t kExtended = 0x10 << 24;
  constexpr uint32_t kDataOnly = 0x08 << 24;
  ByteWriter out;
  const auto add = [&out](uint32_t flagsAndLink, ByteSpan body) {
    out.Le32(kSignature).Le16(kHeaderSize + body.size()).Le32(flagsAndLink).Bytes(body);
  };
  const Input named = ByteWriter().U8(0).Utf16String(SetupLayout::kName).U8(1).Take();
  add(kInUse | (kHeaderSize + named.size()), named);
  add(kInUse | kDataOnly | kExtended | kNoLink, ByteWriter().U8(2).U8(0).Le16(3).Span());
  return out.Bytes(Input(kHeaderSize, UINT8_MAX)).Write(SetupLayout::kGuid).Take();
}

Input WithoutName(ByteSpan seed) {
  ByteReader in(seed);
  in.AsciiString();
  return ByteWriter().U8(0).Bytes(in.Rest()).Take();
}

}  // namespace

std::vector<Input> CollectVariableSeeds(std::initializer_list<std::function<void()>> boots) {
  for (const auto& boot : boots) {
    InNewBoot([&] {
      gGetVariable = std::exchange(gRuntimeServices->GetVariable, GetAndNote);
      boot();
    });
  }
  Note(kMfgDefaultsVariable, DefaultsStream());

  std::vector<Input> seeds(1);
  for (const auto& file : std::filesystem::directory_iterator(SeedFolder())) {
    seeds.push_back(ReadHostFile(file));
    seeds.push_back(WithoutName(seeds.back()));
  }
  return seeds;
}

}  // namespace qorv::test
