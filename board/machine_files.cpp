#include "board/machine_files.h"

#include "platform/byte_reader.h"
#include "platform/hardware.h"
#include "platform/text.h"

namespace qorv::board {
namespace {

constexpr std::string_view kFolder = "opt/qorv/";
constexpr uint16_t kDirectoryItem = 0x19;
constexpr size_t kNameSize = 56;
constexpr size_t kDirectoryEntrySize = 64;

constexpr uint16_t kRequestHighPort = 0x514;
constexpr uint16_t kRequestLowPort = 0x518;  // writing it starts the transfer
constexpr uint32_t kRead = 0x02;
constexpr uint32_t kSelect = 0x08;

// All big-endian. The device clears `Control` when it has succeeded.
struct TransferRequest {
  volatile uint32_t Control;
  uint32_t Length;
  uint64_t Address;
};

struct Entry {
  std::string Name;
  uint16_t Item;
  uint32_t Size;
};

Buffer ReadItem(uint16_t item, uint32_t size) {
  Buffer contents = Buffer::Allocate(size);
  if (!contents) return {};
  TransferRequest request{__builtin_bswap32(uint32_t{item} << 16 | kSelect | kRead),
                          __builtin_bswap32(size),
                          __builtin_bswap64(reinterpret_cast<uintptr_t>(contents.data()))};
  const auto address = reinterpret_cast<uintptr_t>(&request);
  WritePort32(kRequestHighPort, __builtin_bswap32(address >> 32));
  WritePort32(kRequestLowPort, __builtin_bswap32(static_cast<uint32_t>(address)));
  return request.Control == 0 ? std::move(contents) : Buffer();
}

std::vector<Entry> ReadDirectory() {
  const uint32_t count = ByteReader(ReadItem(kDirectoryItem, sizeof(uint32_t))).Be32();
  const Buffer directory = ReadItem(kDirectoryItem, sizeof(count) + count * kDirectoryEntrySize);
  ByteReader in(directory);
  in.Skip(sizeof(count));
  std::vector<Entry> entries;
  while (!in.AtEnd()) {
    const uint32_t size = in.Be32();
    const uint16_t item = in.Be16();
    in.Skip(sizeof(uint16_t));
    const std::string_view name = AsciiFromBytes(in.Bytes(kNameSize));
    if (name.starts_with(kFolder)) {
      entries.push_back({std::string(name.substr(kFolder.size())), item, size});
    }
  }
  return entries;
}

}  // namespace

Buffer ReadMachineFile(std::string_view name) {
  for (const Entry& entry : ReadDirectory()) {
    if (entry.Name == name) return ReadItem(entry.Item, entry.Size);
  }
  return {};
}

std::string MachineSwitch(std::string_view name) {
  return std::string(AsciiFromBytes(ReadMachineFile(name)));
}

std::vector<std::string> ListMachineFiles(std::string_view prefix) {
  std::vector<std::string> names;
  for (Entry& entry : ReadDirectory()) {
    if (entry.Name.starts_with(prefix)) names.push_back(std::move(entry.Name));
  }
  return names;
}

}  // namespace qorv::board
