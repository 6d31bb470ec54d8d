#include "gui/runtime/animation.h"

#include "gui/runtime/animation_manager.h"
#include "gui/runtime/clock.h"

namespace qorv {

double EaseLinear(const AnimationRecord& record) { return record.Progress; }

double EaseOutQuad(const AnimationRecord& record) {
  return record.Progress * (2 - record.Progress);
}

double EaseCubic(const AnimationRecord& record) {
  return record.Progress * record.Progress * record.Progress;
}

CAnimation::CAnimation(IAnimationClient& client, uint32_t durationMs, EasingFunction easing,
                       uint32_t clientId)
    : Easing(easing), Client(&client), ClientId(clientId) {
  DurationMs = durationMs;
}

CAnimation::~CAnimation() {
  if (SlotIndex != kNoSlot) GetAnimationManager().Unregister(*this);
}

void CAnimation::Start() {
  StartMs = GetGuiMilliseconds();
  PauseMs = 0;
  Running = true;
  justStarted_ = true;
  SlotIndex = GetAnimationManager().Register(*this);
  GetGuiApplication().Request(GUI_NOTIFY_ANIMATION);
  OnStarted();
}

void CAnimation::Stop() {
  Running = false;
  OnStopped();
}

void CAnimation::OnStarted() {
  if (Client) Client->OnAnimationStarted(ClientId);
}

void CAnimation::OnFinished() {
  if (Client) Client->OnAnimationFinished(ClientId);
}

void CAnimation::OnProgress() {
  if (Client) Client->OnAnimationStep(ClientId, Easing(*this));
}

}  // namespace qorv
