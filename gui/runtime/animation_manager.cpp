#include "gui/runtime/animation_manager.h"

#include "gui/runtime/clock.h"

namespace qorv {
namespace {

// Keeps the time that an animation stood still out of its progress. False while it stands still.
bool AccountForPause(AnimationRecord& record, uint64_t now) {
  record.LastTickMs = now;
  if (!record.Running) {
    if (record.PauseMs == 0) record.PauseMs = now;
    return false;
  }
  if (record.PauseMs != 0) record.StartMs += now - std::exchange(record.PauseMs, 0);
  return true;
}

void SetProgress(AnimationRecord& record, double fraction) {
  record.Progress = record.Reversed ? 1 - fraction : fraction;
}

}  // namespace

CAnimationManager::CAnimationManager() {
  GetGuiApplication().AddNotificationClient(*this, GUI_NOTIFY_ANIMATION, 0);
}

void CAnimationManager::Unregister(CAnimation& animation) {
  slots_.Remove(animation);
  std::ranges::replace(advancing_, &animation, nullptr);
}

void CAnimationManager::Notify(GuiNotification /*code*/, uint32_t /*argument*/) {
  const uint64_t now = GetGuiMilliseconds();
  for (size_t slot = 0; slot < kSlotCount; ++slot) {
    // A modal loop inside a handler must not report the same step again.
    if (!slots_[slot] || advancing_[slot] || !AccountForPause(*slots_[slot], now)) continue;
    advancing_[slot] = slots_[slot];
    Advance(slot, now);
    advancing_[slot] = nullptr;
  }
  slots_.ForEach([](const CAnimation& animation) {
    if (animation.Running) GetGuiApplication().Request(GUI_NOTIFY_ANIMATION);
  });
}

void CAnimationManager::Advance(size_t slot, uint64_t now) {
  CAnimation* const& animation = advancing_[slot];
  animation->justStarted_ = false;
  // An earlier handler of this tick may have started it, later than `now`.
  const uint64_t elapsed = now - std::min(now, animation->StartMs);

  for (size_t cue = 0; cue < animation->CuePoint.size(); ++cue) {
    if (animation->CuePoint[cue] == kNoCuePoint || elapsed < animation->CuePoint[cue]) continue;
    animation->CuePoint[cue] = kNoCuePoint;
    animation->OnCuePoint(cue);
    if (!animation) return;
  }

  const uint64_t delay = animation->DelayMs;
  if (elapsed >= delay + animation->DurationMs) return Finish(slot);
  SetProgress(*animation,
              elapsed <= delay ? 0 : static_cast<double>(elapsed - delay) / animation->DurationMs);
  animation->OnProgress();
}

void CAnimationManager::Finish(size_t slot) {
  CAnimation* const& animation = advancing_[slot];
  SetProgress(*animation, 1);
  animation->OnProgress();
  if (animation) animation->OnFinished();
  if (!animation) return;

  if (animation->AutoReverse) {
    animation->Reversed = !animation->Reversed;
    animation->StartMs = GetGuiMilliseconds();
    animation->OnRestarted();
  } else if (animation->Loop) {
    animation->StartMs = GetGuiMilliseconds();
  } else if (!animation->justStarted_) {
    animation->Running = false;
  }
}

CAnimationManager& GetAnimationManager() {
  static CAnimationManager& manager = *new CAnimationManager;
  return manager;
}

}  // namespace qorv
