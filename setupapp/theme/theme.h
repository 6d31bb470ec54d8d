// The palette and the type sizes: dark, calm, one accent.
#pragma once

#include "setupapp/model/layout.h"

namespace qorv::theme {

inline constexpr Argb kBackground = 0xFF0E1116;
inline constexpr Argb kSunken = 0xFF12161D;
inline constexpr Argb kSurface = 0xFF171C24;
inline constexpr Argb kRaised = 0xFF222A35;
inline constexpr Argb kRaisedHover = 0xFF2B3543;
inline constexpr Argb kHairline = 0xFF27303D;
inline constexpr Argb kLine = 0xFF334050;
inline constexpr Argb kText = 0xFFE8EDF4;
inline constexpr Argb kMuted = 0xFF93A0B2;
inline constexpr Argb kDisabled = 0xFF5A6575;
inline constexpr Argb kAccent = 0xFF35C9E8;
inline constexpr Argb kFocusFill = 0xFF17404D;
inline constexpr Argb kHoverFill = 0xFF1D2530;
inline constexpr Argb kDanger = 0xFFFF6B6B;
inline constexpr Argb kBlack = 0xFF000000;
inline constexpr Argb kShade = 0xB005070A;  // Dims the screen beneath a dialog.

inline constexpr int kTitleSize = 18;
inline constexpr int kHeadingSize = 16;
inline constexpr int kBodySize = 14;
inline constexpr int kSmallSize = 13;
inline constexpr int kCaptionSize = 12;

inline constexpr int kCornerRadius = 4;

}  // namespace qorv::theme
