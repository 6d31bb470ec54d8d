/*
 * Backs the platform's access to ports, MSRs, physical memory and time with maps and the machine's
 * clock. The functions in `qorv` at the end are what the board calls, and they forward to the
 * helpers and state above them. Tests prepare that state through the setters, and whatever nobody
 * has set reads as zero. Machine files reach the board through ports 0x514 and 0x518, which take
 * the address of a request in memory and carry it out at once.
 */
#include "tests/firmware/hardware.h"

#include <map>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/hardware.h"
#include "tests/firmware/machine.h"

namespace qorv::test {
namespace {

// Lets time pass in loops that poll with CpuPause, so that their timeouts can expire.
constexpr Duration kPauseCost = 1ms;

std::string gDebugLog;
std::map<uint32_t, uint64_t> gMsrs;
std::map<uint64_t, uint8_t> gPhysical;
std::map<std::string, std::vector<uint8_t>> gMachineFiles;
// The upper half of a request's address, kept from the write to 0x514 until the one to 0x518
// starts the transfer. The board writes it big-endian: 0x01000000 becomes 0x100000000 here.
uint64_t gRequestAddress;

void Log(uint32_t character) {
  static const bool echo = std::getenv("QORV_LOG") != nullptr;
  gDebugLog += static_cast<char>(character);
  if (echo) std::fputc(static_cast<int>(character), stderr);
}

// The emulator's configuration device, as far as the board uses it.
constexpr uint16_t kFirstFileItem = 0x20;

// A big-endian count, then 64 bytes for each file: 4 of size, 2 of item, 2 of zeros and 56 of
// name. Items follow the map's order by name, so a file added later can shift the others' items;
// the set must not change between reading the directory and fetching a file.
std::vector<uint8_t> MachineFileDirectory() {
  constexpr size_t kNameSize = 56;
  ByteWriter out;
  out.Be32(gMachineFiles.size());
  for (uint16_t item = kFirstFileItem; const auto& [name, contents] : gMachineFiles) {
    std::string field = "opt/qorv/" + name;
    // Pads the name with zeros to its fixed width, or cuts it.
    field.resize(kNameSize);
    out.Be32(contents.size()).Be16(item++).Be16(0).Bytes(BytesOfRange(field));
  }
  return out.Take();
}

void TransferMachineFile(uint32_t lowAddress) {
  constexpr size_t kRequestSize = 16;
  const MutableByteSpan request(
      reinterpret_cast<uint8_t*>(gRequestAddress | __builtin_bswap32(lowAddress)), kRequestSize);
  ByteReader in(request);
  // The item is in the upper 16 bits of the first word; the lower ones are ignored.
  const uint32_t item = in.Be32() >> 16;
  const uint32_t length = in.Be32();
  const MutableByteSpan target(reinterpret_cast<uint8_t*>(__builtin_bswap64(in.Le64())), length);
  if (item < kFirstFileItem) {
    CopyBytes(target, MachineFileDirectory());
  } else {
    // Counts in the same order as the directory, so 0x22 is the third file. The item must be one
    // that the directory listed.
    CopyBytes(target, std::next(gMachineFiles.begin(), item - kFirstFileItem)->second);
  }
  // A cleared first word tells the board that the transfer is done, so this has to follow the
  // copying.
  CopyBytes(request, BytesOf(uint32_t{0}));
}

std::map<uint16_t, PortDevice> gPorts = {
    {0xE9, {.Write = Log}},
    {0x514, {.Write = [](uint32_t high) { gRequestAddress = __builtin_bswap64(high); }}},
    {0x518, {.Write = TransferMachineFile}},
};

// Looking up an unknown port adds an empty device, which reads as 0 and ignores writes.
uint32_t In(uint16_t port) { return gPorts[port].Read ? gPorts[port].Read() : 0; }

void Out(uint16_t port, uint32_t value) {
  if (gPorts[port].Write) gPorts[port].Write(value);
}

// Memory is sparse and kept byte by byte, so an access may overlap earlier ones of another width
// or address; bytes not yet written come back as 0.
template <typename T>
T Load(uint64_t address) {
  T value;
  for (uint8_t& byte : MutableBytesOf(value)) byte = gPhysical[address++];
  return value;
}

void Store(uint64_t address, ByteSpan value) {
  for (const uint8_t byte : value) gPhysical[address++] = byte;
}

}  // namespace

// Replaces whatever was on the port, the built-in devices included.
void AttachPort(uint16_t port, PortDevice device) { gPorts[port] = std::move(device); }
void SetMsr(uint32_t index, uint64_t value) { gMsrs[index] = value; }
const std::string& DebugLog() { return gDebugLog; }

void SetMachineFile(const std::string& name, std::vector<uint8_t> contents) {
  gMachineFiles[name] = std::move(contents);
}
void SetMachineSwitch(const std::string& name, const std::string& value) {
  SetMachineFile(name, {value.begin(), value.end()});
}
bool HasMachineFile(const std::string& name) { return gMachineFiles.contains(name); }

}  // namespace qorv::test

namespace qorv {

uint8_t ReadPort8(uint16_t port) { return test::In(port); }
uint16_t ReadPort16(uint16_t port) { return test::In(port); }
uint32_t ReadPort32(uint16_t port) { return test::In(port); }
void WritePort8(uint16_t port, uint8_t value) { test::Out(port, value); }
void WritePort16(uint16_t port, uint16_t value) { test::Out(port, value); }
void WritePort32(uint16_t port, uint32_t value) { test::Out(port, value); }

uint8_t ReadPhysical8(uint64_t address) { return test::Load<uint8_t>(address); }
uint16_t ReadPhysical16(uint64_t address) { return test::Load<uint16_t>(address); }
uint32_t ReadPhysical32(uint64_t address) { return test::Load<uint32_t>(address); }
void WritePhysical8(uint64_t address, uint8_t value) { test::Store(address, BytesOf(value)); }
void WritePhysical16(uint64_t address, uint16_t value) { test::Store(address, BytesOf(value)); }
void WritePhysical32(uint64_t address, uint32_t value) { test::Store(address, BytesOf(value)); }

uint64_t ReadMsr(uint32_t index) { return test::gMsrs[index]; }

// A processor of one gigahertz that tells nothing about itself.
uint64_t ReadTsc() { return test::Now().count(); }
CpuidResult Cpuid(uint32_t, uint32_t) { return {}; }

void CpuPause() { test::PassTime(test::kPauseCost); }
void HaltForever() { test::StopMachine(test::MachineState::Halted); }

}  // namespace qorv
