#include "board/boot/reset.h"

#include "platform/event.h"
#include "platform/hardware.h"

namespace qorv::board {
namespace {

// A spare byte of the clock's memory, which a reset keeps and switching on clears.
constexpr uint16_t kClockIndexPort = 0x70;
constexpr uint16_t kClockDataPort = 0x71;
constexpr uint8_t kMarkIndex = 0x7E;

enum class Mark : uint8_t { SwitchedOn, Running, PowerCycled };

Mark gMarkAtStart;
decltype(efi::RuntimeServices::ResetSystem) gStockResetSystem;

Mark ExchangeMark(Mark mark) {
  const auto hold = RaisedTpl(efi::Tpl::HighLevel);
  WritePort8(kClockIndexPort, kMarkIndex);
  const auto previous = static_cast<Mark>(ReadPort8(kClockDataPort));
  WritePort8(kClockDataPort, static_cast<uint8_t>(mark));
  return previous;
}

void EFIAPI ResetBoard(efi::ResetType type, Status status, size_t dataSize, const void* data) {
  if (type == efi::ResetType::PowerCycle) {
    ExchangeMark(Mark::PowerCycled);
    type = efi::ResetType::Cold;
  }
  gStockResetSystem(type, status, dataSize, data);
}

void EFIAPI RestoreStockReset(efi::EventHandle, void*) {
  gRuntimeServices->ResetSystem = gStockResetSystem;
  UpdateTableCrc(gRuntimeServices->Header);
}

}  // namespace

Status InstallPowerCycleReset() {
  gMarkAtStart = ExchangeMark(Mark::Running);
  Event atExit = Event::InGroup(efi::kExitBootServicesGroup, RestoreStockReset);
  if (!atExit) return Status::OutOfResources;
  atExit.Release();
  gStockResetSystem = std::exchange(gRuntimeServices->ResetSystem, ResetBoard);
  UpdateTableCrc(gRuntimeServices->Header);
  return Status::Success;
}

bool IsFirstBoot() { return gMarkAtStart == Mark::SwitchedOn; }

bool FollowsPowerCycleReset() { return gMarkAtStart == Mark::PowerCycled; }

}  // namespace qorv::board
