#pragma once

namespace qorv {

// Screens are designed for this size.
inline constexpr int kGuiDesignWidth = 1024;
inline constexpr int kGuiDesignHeight = 768;

// The screen's size over the design size; the setup application sets them.
inline float gGuiScaleX = 1;
inline float gGuiScaleY = 1;

// From design pixels to screen pixels, truncated.
inline int ScaleX(int designPixels) {
  return static_cast<int>(static_cast<float>(designPixels) * gGuiScaleX);
}
inline int ScaleY(int designPixels) {
  return static_cast<int>(static_cast<float>(designPixels) * gGuiScaleY);
}

}  // namespace qorv
