#include "gui/runtime/drag_mover.h"

#include <cmath>
#include <numeric>

#include "gui/runtime/application.h"
#include "gui/runtime/clock.h"
#include "platform/hardware.h"

namespace qorv {
namespace {

// Over this much travel of a scroll bar, the content moves by its whole height.
constexpr int kScrollBarTravel = 456;
// A shorter drag throws nothing.
constexpr int kMinThrowDistance = 10;
constexpr double kMinGlideSeconds = 0.5;
constexpr double kMillisecondsPerSecond = 1000;

// Toward zero. The limit is far beyond any real speed, distance or time.
int Truncate(double value) {
  constexpr double kLimit = 1e6;
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

void Place(const Ref<CElement>& element, MoveAxes axes, kit::Point position) {
  if (axes != MoveAxes::Vertical) element->SetX(position.X);
  if (axes != MoveAxes::Horizontal) element->SetY(position.Y);
}

}  // namespace

CDragHandler::~CDragHandler() { GetGuiApplication().GetPointerListeners().Remove(*this); }

void CDragHandler::BeginDrag() {
  sampleCount_ = 0;
  if (!Element) return;
  press_ = last_ = GetGuiApplication().GetPointerPosition();
  lastTsc_ = ReadTsc();
  offset_ = {Element->GetAbsX() - press_.X, Element->GetAbsY() - press_.Y};
  GetGuiApplication().GetPointerListeners().Add(*this);
  Dragging = true;
}

void CDragHandler::EndDrag() {
  GetGuiApplication().GetPointerListeners().Remove(*this);
  const bool wasDragging = std::exchange(Dragging, false);

  const kit::Point pointer = GetGuiApplication().GetPointerPosition();
  const int distance = std::max(std::abs(pointer.X - press_.X), std::abs(pointer.Y - press_.Y));
  const bool thrown = wasDragging && sampleCount_ >= kSpeedSamples && distance > kMinThrowDistance;
  const auto releaseVelocity = [thrown](const auto& samples) {
    return thrown ? std::accumulate(samples.begin(), samples.end(), 0.0) / kSpeedSamples : 0;
  };
  ReleaseVelocityX = releaseVelocity(velocityX_);
  ReleaseVelocityY = releaseVelocity(velocityY_);
}

void CDragHandler::OnPointerMove(kit::Point pointer) {
  SampleSpeed(pointer);
  if (Dragging && Element) MoveElement(*Element, pointer);
}

void CDragHandler::MoveElement(CElement& element, kit::Point pointer) const {
  if (InverseY) {
    pointer.Y = press_.Y + element.GetHeight() * (press_.Y - pointer.Y) / kScrollBarTravel;
  }
  const CElement* parent = element.GetParent();
  const int x = pointer.X + offset_.X - (parent ? parent->GetAbsX() : 0);
  const int y = pointer.Y + offset_.Y - (parent ? parent->GetAbsY() : 0);
  Place(&element, Mode, {ApplyLimits(x, MinX, MaxX), ApplyLimits(y, MinY, MaxY)});
}

void CDragHandler::SampleSpeed(kit::Point pointer) {
  const uint64_t now = ReadTsc();
  const uint64_t ticks = now - std::exchange(lastTsc_, now);
  const double seconds =
      ticks == 0 ? 1 / kMillisecondsPerSecond : static_cast<double>(ticks) / GetTscTicksPerSecond();
  const kit::Point previous = std::exchange(last_, pointer);
  const size_t sample = sampleCount_++ % kSpeedSamples;
  velocityX_[sample] = (pointer.X - previous.X) / seconds;
  velocityY_[sample] = (pointer.Y - previous.Y) / seconds;
}

CDragMover::CDragMover(MoveAxes mode) : CDragHandler(mode), Animation(*this, 0), FlingMode(mode) {}

void CDragMover::Stop() {
  Animation.Stop();
  BeginDrag();
}

void CDragMover::Fling() {
  EndDrag();
  const int velocityX = Truncate(ReleaseVelocityX);
  const int velocityY = Truncate(ReleaseVelocityY);
  const bool moves = (FlingMode != MoveAxes::Vertical && velocityX != 0) ||
                     (FlingMode != MoveAxes::Horizontal && velocityY != 0);
  if (!moves || !FlingElement) return;

  start_ = {FlingElement->GetX(), FlingElement->GetY()};
  end_ = {FindGlideEnd(start_.X, velocityX, SnapX), FindGlideEnd(start_.Y, velocityY, SnapY)};
  const double speed = std::max(std::abs(velocityX), std::abs(velocityY));
  Animation.Stop();
  Animation.DurationMs =
      Truncate(std::max(speed / Deceleration, kMinGlideSeconds) * kMillisecondsPerSecond);
  Animation.Easing = FlingEasing;
  Animation.Start();
}

int CDragMover::FindGlideEnd(int start, int velocity, int snapStep) const {
  const double stoppingDistance =
      static_cast<double>(velocity) * std::abs(velocity) / (2.0 * Deceleration);
  const int end = Truncate(start + stoppingDistance);
  if (!Snap || snapStep == 0) return end;
  const int step = velocity < 0 ? -snapStep : snapStep;
  return (step / 2 + end) / step * step;
}

void CDragMover::OnAnimationStep(uint32_t /*id*/, double easedProgress) {
  if (!FlingElement) return;
  const int x = Truncate((end_.X - start_.X) * easedProgress + start_.X);
  const int y = Truncate((end_.Y - start_.Y) * easedProgress + start_.Y);
  Place(FlingElement.Lock(), FlingMode,
        {ApplyLimits(x, FlingMinX, FlingMaxX), ApplyLimits(y, FlingMinY, FlingMaxY)});
}

}  // namespace qorv
