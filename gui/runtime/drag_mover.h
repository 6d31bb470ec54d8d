#pragma once

#include <array>
#include <cstdint>

#include "gui/runtime/animation.h"
#include "gui/runtime/input_listeners.h"
#include "gui/runtime/move_limits.h"

namespace qorv {

// Moves an element with the pointer and measures the pointer's speed.
class CDragHandler : public IPointerListener {
 public:
  explicit CDragHandler(MoveAxes mode = MoveAxes::Both) : Mode(mode) {}
  // A copy tells the state of the drag; it does not hear the pointer.
  CDragHandler(const CDragHandler&) = default;
  CDragHandler& operator=(const CDragHandler&) = default;
  virtual ~CDragHandler();

  // Starts at the application's pointer position.
  void BeginDrag();
  void EndDrag();
  void OnPointerMove(kit::Point pointer) override;

  bool Dragging = false;
  WeakRef<CElement> Element;
  MoveAxes Mode;
  // Of the position inside the parent.
  int MinX = kNoLimit;
  int MinY = kNoLimit;
  int MaxX = kNoLimit;
  int MaxY = kNoLimit;
  // The element moves against the pointer, in proportion to its height, as under a scroll bar.
  bool InverseY = false;
  // In pixels a second, set by `EndDrag`.
  double ReleaseVelocityX = 0;
  double ReleaseVelocityY = 0;

 private:
  static constexpr size_t kSpeedSamples = 5;

  void MoveElement(CElement& element, kit::Point pointer) const;
  void SampleSpeed(kit::Point pointer);

  kit::Point press_;
  kit::Point offset_;
  kit::Point last_;
  uint64_t lastTsc_ = 0;
  std::array<double, kSpeedSamples> velocityX_{};
  std::array<double, kSpeedSamples> velocityY_{};
  size_t sampleCount_ = 0;
};

// A drag after which the element glides on and slows down evenly.
class CDragMover : public CDragHandler, public IAnimationClient {
 public:
  explicit CDragMover(MoveAxes mode = MoveAxes::Both);

  // A press: catches a gliding element and begins a drag.
  void Stop();
  // A release: ends the drag and throws the element on with the speed measured.
  void Fling();
  void OnAnimationStep(uint32_t id, double easedProgress) override;

  CAnimation Animation;
  WeakRef<CElement> FlingElement;
  MoveAxes FlingMode;
  float Deceleration = 1400;  // Pixels a second squared.
  int FlingMinX = kNoLimit;
  int FlingMaxX = kNoLimit;
  int FlingMinY = kNoLimit;
  int FlingMaxY = kNoLimit;
  // The glide ends on a multiple of each step that is not 0.
  bool Snap = true;
  int SnapX = 0;
  int SnapY = 0;
  EasingFunction FlingEasing = EaseOutQuad;

 private:
  int FindGlideEnd(int start, int velocity, int snapStep) const;

  kit::Point start_;
  kit::Point end_;
};

}  // namespace qorv
