#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gui/runtime/element.h"
#include "platform/ref.h"

namespace qorv {

class ITimerClient {
 public:
  virtual void OnTimer() = 0;

 protected:
  ~ITimerClient() = default;
};

// A client entry's index with the top bit set, or an element entry's index.
using TimerHandle = uint32_t;

inline constexpr TimerHandle kNoTimer = 0;
inline constexpr TimerHandle kTimersExhausted = 0xFFFFFFFF;

struct ElementTimerEntry {
  bool Active = false;
  WeakRef<CElement> Element;  // The entry stays taken, but silent, when the element goes.
  uint32_t Reload = 0;
  uint32_t Count = 0;
  uint32_t Argument = 0;
};

struct ClientTimerEntry {
  bool Active = false;
  ITimerClient* Client = nullptr;
  uint32_t Reload = 0;
  uint32_t Count = 0;
};

// Periodic timers, counted in ticks of a tenth of a second.
class CTimerService final : public ITimerClient {
 public:
  static constexpr uint32_t kTickMs = 100;
  static constexpr uint32_t kTicksPerSecond = 1000 / kTickMs;
  static constexpr size_t kEntryCount = 64;

  CTimerService();

  // `kTimersExhausted` when all entries are active. Cancel the timer before the client goes.
  TimerHandle AddTimerClient(ITimerClient& client, uint32_t periodTicks);

  // Takes an entry that calls `CElement::OnTimer`; null when all are active. The caller may change
  // the entry's element later, and ends the timer by clearing `Active`.
  ElementTimerEntry* AddElementTimer(CElement& element, uint32_t periodTicks, uint32_t argument);

  // Does nothing for `kNoTimer` and `kTimersExhausted`.
  void Cancel(TimerHandle handle);

  // One tick.
  void OnTimer() override;

 private:
  std::array<ElementTimerEntry, kEntryCount> elementTimers_{};
  std::array<ClientTimerEntry, kEntryCount> clientTimers_{};
};

CTimerService& GetTimerService();

// A client timer that ends with its holder.
class ScopedTimer {
 public:
  ScopedTimer() = default;
  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;
  ~ScopedTimer() { Stop(); }

  // Replaces the timer that was running.
  void Start(ITimerClient& client, uint32_t periodTicks);
  void Stop();
  bool IsRunning() const { return handle_ != kNoTimer && handle_ != kTimersExhausted; }

 private:
  TimerHandle handle_ = kNoTimer;
};

}  // namespace qorv
