// The gallery's own styles, so that its pictures do not change with the setup's theme.
#pragma once

#include "gui/runtime/scale.h"
#include "tests/probes/gallery/gallery.h"

namespace qorv::test {

// The fake keyboard draws with this palette too: kSurface for its gaps and kLine for its keys.
inline constexpr kit::Color kBackground = 0xFF0E1116;
inline constexpr kit::Color kSurface = 0xFF171C24;
inline constexpr kit::Color kRaised = 0xFF222A35;
inline constexpr kit::Color kLine = 0xFF334050;
inline constexpr kit::Color kText = 0xFFE8EDF4;
inline constexpr kit::Color kMuted = 0xFF93A0B2;
inline constexpr kit::Color kDisabled = 0xFF5A6575;
inline constexpr kit::Color kAccent = 0xFF35C9E8;
inline constexpr kit::Color kFocusFill = 0xFF17404D;

// The looks are functions because ScaleY depends on the current screen size. Call them after
// Gallery::Open, and again after each change of size; a stored look would keep the old lengths.
// The other looks all build on this one.
inline Look TextLook() {
  return {{Id::FontSize, ScaleY(14)},        {Id::TextColor, kText},
          {Id::TextColorFocused, kAccent},   {Id::TextColorGrayed, kDisabled},
          {Id::TextColorHover, kit::kWhite}, {Id::TextColorHoverFocused, kAccent},
          {Id::ColorEntry10, kMuted}};
}

inline Look FocusableLook() { return TextLook() + Look{{Id::Focusable, true}}; }

// Shows its state by its background.
inline Look RowLook() {
  // No grayed background is set, so a grayed row differs only by the kDisabled text from TextLook.
  return FocusableLook() + Look{{Id::BackgroundColorFocused, kFocusFill},
                                {Id::BackgroundColorHover, kRaised},
                                {Id::BackgroundColorHoverFocused, kFocusFill}};
}

// Shows its state by its panel.
inline Look FramedLook() {
  // Border and fill carry different facts: the accent border means focus, the raised fill means
  // hover, and a control with both shows both. Grayed fill equals the page's background, so the
  // panel sinks into it.
  return FocusableLook() + Look{{Id::DrawFill, true},
                                {Id::DrawBorder, true},
                                {Id::CornerRadius, ScaleY(4)},
                                {Id::BorderColor, kLine},
                                {Id::BorderColorFocused, kAccent},
                                {Id::BorderColorGrayed, kRaised},
                                {Id::BorderColorHover, kMuted},
                                {Id::BorderColorHoverFocused, kAccent},
                                {Id::FillColor, kSurface},
                                {Id::FillColorFocused, kSurface},
                                {Id::FillColorGrayed, kBackground},
                                {Id::FillColorHover, kRaised},
                                {Id::FillColorHoverFocused, kRaised}};
}

inline Look ButtonLook() {
  return FramedLook() + Look{{Id::TextAlignPrimary, Alignment::Center},
                             {Id::TextAlignSecondary, Alignment::Center}};
}

// Unlike ButtonLook, this centers along the primary direction alone and gives the text an offset
// of 12 design pixels.
inline Look FieldLook() {
  return FramedLook() + Look{{Id::TextAlignPrimary, Alignment::Center}, {Id::TextX, ScaleX(12)}};
}

// For list boxes and drop-downs.
inline Look ListLook() {
  // Rows have their own attributes beside those of the field. They repeat RowLook's fills, so a
  // focused row looks alike in a list and on a page.
  return FieldLook() + Look{{Id::RowTextColor, kText},
                            {Id::RowTextColorFocused, kAccent},
                            {Id::RowBackgroundColorFocused, kFocusFill},
                            {Id::RowBackgroundColorHover, kRaised}};
}

}  // namespace qorv::test
