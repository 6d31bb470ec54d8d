#pragma once

#include <array>
#include <cstdint>

#include "gui/runtime/slot_table.h"

namespace qorv {

// A client may restart, stop or destroy its animation in any of these.
class IAnimationClient {
 public:
  virtual void OnAnimationStarted(uint32_t /*id*/) {}
  virtual void OnAnimationFinished(uint32_t /*id*/) {}
  virtual void OnAnimationStep(uint32_t /*id*/, double /*easedProgress*/) {}

 protected:
  ~IAnimationClient() = default;
};

inline constexpr uint32_t kNoCuePoint = 0xFFFFFFFF;

// The timing of an animation, which the animation manager advances.
struct AnimationRecord {
  uint64_t StartMs = 0;
  uint64_t LastTickMs = 0;
  uint64_t PauseMs = 0;  // When it was first seen not running; 0 while it runs.
  uint32_t DurationMs = 0;
  uint32_t DelayMs = 0;
  bool Loop = false;
  bool Reversed = false;
  bool AutoReverse = false;
  bool Running = false;
  double Progress = 0;  // Linear, from 0 to 1.
  // Times from the start, each reported once.
  std::array<uint32_t, 5> CuePoint = {kNoCuePoint, kNoCuePoint, kNoCuePoint, kNoCuePoint,
                                      kNoCuePoint};
};

using EasingFunction = double (*)(const AnimationRecord&);

double EaseLinear(const AnimationRecord& record);
double EaseOutQuad(const AnimationRecord& record);  // Fast start, slow end.
double EaseCubic(const AnimationRecord& record);    // Slow start, fast end.

// A timed progress that reports to its client once in every pass while it runs. Its owner embeds
// it; it leaves the manager when it is destroyed.
class CAnimation : public AnimationRecord {
 public:
  CAnimation() = default;
  CAnimation(IAnimationClient& client, uint32_t durationMs, EasingFunction easing = EaseLinear,
             uint32_t clientId = 0);
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;
  virtual ~CAnimation();

  // Starts from the beginning, also when it is running.
  void Start();
  void Stop();

  virtual void OnStarted();
  virtual void OnStopped() {}
  virtual void OnFinished();
  virtual void OnRestarted() {}
  virtual void OnProgress();
  virtual void OnCuePoint(size_t /*index*/) {}

  EasingFunction Easing = EaseLinear;
  IAnimationClient* Client = nullptr;
  uint32_t ClientId = 0;
  int SlotIndex = kNoSlot;

 private:
  friend class CAnimationManager;

  bool justStarted_ = false;  // Since the manager last looked.
};

}  // namespace qorv
