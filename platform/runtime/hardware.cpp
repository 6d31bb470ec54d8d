#include "platform/hardware.h"

namespace qorv {
namespace {

template <typename T>
T In(uint16_t port) {
  T value;
  asm volatile("in %1, %0" : "=a"(value) : "Nd"(port) : "memory");
  return value;
}

template <typename T>
void Out(uint16_t port, T value) {
  asm volatile("out %0, %1" : : "a"(value), "Nd"(port) : "memory");
}

// Firmware maps memory one to one.
template <typename T>
volatile T& At(uint64_t address) {
  return *reinterpret_cast<volatile T*>(address);
}

}  // namespace

uint8_t ReadPort8(uint16_t port) { return In<uint8_t>(port); }
uint16_t ReadPort16(uint16_t port) { return In<uint16_t>(port); }
uint32_t ReadPort32(uint16_t port) { return In<uint32_t>(port); }
void WritePort8(uint16_t port, uint8_t value) { Out(port, value); }
void WritePort16(uint16_t port, uint16_t value) { Out(port, value); }
void WritePort32(uint16_t port, uint32_t value) { Out(port, value); }

uint8_t ReadPhysical8(uint64_t address) { return At<uint8_t>(address); }
uint16_t ReadPhysical16(uint64_t address) { return At<uint16_t>(address); }
uint32_t ReadPhysical32(uint64_t address) { return At<uint32_t>(address); }
void WritePhysical8(uint64_t address, uint8_t value) { At<uint8_t>(address) = value; }
void WritePhysical16(uint64_t address, uint16_t value) { At<uint16_t>(address) = value; }
void WritePhysical32(uint64_t address, uint32_t value) { At<uint32_t>(address) = value; }

uint64_t ReadMsr(uint32_t index) {
  uint32_t low;
  uint32_t high;
  asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(index));
  return uint64_t{high} << 32 | low;
}

uint64_t ReadTsc() { return __builtin_ia32_rdtsc(); }

CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) {
  CpuidResult result;
  asm("cpuid"
      : "=a"(result.Eax), "=b"(result.Ebx), "=c"(result.Ecx), "=d"(result.Edx)
      : "a"(leaf), "c"(subleaf));
  return result;
}

void CpuPause() { asm volatile("pause" : : : "memory"); }

void HaltForever() {
  for (;;) asm volatile("hlt");
}

}  // namespace qorv
