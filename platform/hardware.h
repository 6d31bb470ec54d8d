#pragma once

#include <cstdint>

// The one seam to the processor and the chipset. The firmware build executes the instructions
// (platform/runtime/hardware.cpp); the host firmware simulates them.

namespace qorv {

uint8_t ReadPort8(uint16_t port);
uint16_t ReadPort16(uint16_t port);
uint32_t ReadPort32(uint16_t port);
void WritePort8(uint16_t port, uint8_t value);
void WritePort16(uint16_t port, uint16_t value);
void WritePort32(uint16_t port, uint32_t value);

// Fixed physical addresses: device registers and legacy regions.
uint8_t ReadPhysical8(uint64_t address);
uint16_t ReadPhysical16(uint64_t address);
uint32_t ReadPhysical32(uint64_t address);
void WritePhysical8(uint64_t address, uint8_t value);
void WritePhysical16(uint64_t address, uint16_t value);
void WritePhysical32(uint64_t address, uint32_t value);

uint64_t ReadMsr(uint32_t index);
uint64_t ReadTsc();

struct CpuidResult {
  uint32_t Eax, Ebx, Ecx, Edx;
};
CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf = 0);

// One turn of a loop that waits for a flag. Memory is read anew after it.
void CpuPause();

// Stays here until the power goes. Timer notifications still run.
[[noreturn]] void HaltForever();

}  // namespace qorv
