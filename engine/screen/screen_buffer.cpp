#include "engine/screen/screen_buffer.h"

#include <algorithm>

#include "engine/screen/bgrt.h"
#include "engine/screen/text_console.h"
#include "platform/bytes.h"

namespace qorv {
namespace {

Status EFIAPI InvalidateBootLogo() {
  InvalidateBgrtTable();
  return Status::Success;
}

size_t CellsFrom(size_t first) {
  return ScreenBuffer::kCells - std::min(first, ScreenBuffer::kCells);
}

}  // namespace

ScreenBuffer gScreenBuffer;
ScreenBuffer gShadowScreenBuffer;
PostScreenInfoProtocol gPostScreenInfo{InvalidateBootLogo, ScreenBuffer::kRows,
                                       ScreenBuffer::kColumns};

void ScreenBuffer::Blank(size_t first, size_t count, uint8_t attribute) {
  count = std::min(count, CellsFrom(first));
  if (count == 0) return;
  std::fill_n(&Attributes[first], count, attribute);
  std::fill_n(&Characters[first], count, u' ');
}

void ScreenBuffer::CopyCells(size_t to, const ScreenBuffer& source, size_t from, size_t count) {
  count = std::min({count, CellsFrom(to), CellsFrom(from)});
  if (count == 0) return;
  std::memmove(&Attributes[to], &source.Attributes[from], count);
  std::memmove(&Characters[to], &source.Characters[from], count * sizeof(char16_t));
}

void AllocateScreenBuffers() {
  InitScreenBuffer();
  ForgetConsoleContents();
}

void InitScreenBuffer() { gScreenBuffer.Blank(); }

void ClearScreenBuffer() {
  InitScreenBuffer();
  ClearConsole();
  MarkScreenDirty();
}

void ForgetConsoleContents() { gShadowScreenBuffer.Characters.fill(0); }

SavedScreen SaveScreenBuffer() {
  SavedScreen copy(static_cast<ScreenBuffer*>(AllocateZeroPool(sizeof(ScreenBuffer))));
  if (copy) *copy = gScreenBuffer;
  return copy;
}

void RestoreScreenBuffer(SavedScreen copy) {
  if (!copy) return;
  gScreenBuffer = *copy;
  ForgetConsoleContents();
  MarkScreenDirty();
  FlushScreenBuffer();
}

}  // namespace qorv
