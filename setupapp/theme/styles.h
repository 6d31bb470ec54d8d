// The looks that all screens share. A style holds no position, and a size only where every user
// wants the same.
#pragma once

#include "platform/volume_files.h"
#include "setupapp/model/layout.h"
#include "setupapp/theme/theme.h"

namespace qorv::style {

// Labels. Each needs a width, and either a height or AutoHeight.
constexpr auto Text(int size, Argb color) {
  return Layout(FontSize(size), TextColors({color, color, theme::kDisabled, color, color}),
                AlignText(Along::Start, Along::Start));
}
inline constexpr auto kTitle = Layout(Text(theme::kTitleSize, theme::kText), Font(kBoldFontFile));
inline constexpr auto kHeading =
    Layout(Text(theme::kBodySize, theme::kAccent), Font(kBoldFontFile));
inline constexpr auto kBody = Text(theme::kBodySize, theme::kText);
inline constexpr auto kNote = Text(theme::kSmallSize, theme::kMuted);
inline constexpr auto kCaption = Text(theme::kCaptionSize, theme::kMuted);
inline constexpr auto kMiddle = AlignText(Along::Start, Along::Centre);
inline constexpr auto kCentred = AlignText(Along::Centre, Along::Centre);

// The heading of a page that is mostly picture.
inline constexpr auto kDisplay = Layout(kBody, Font(kLightFontFile), kMiddle);

// A large button with an icon, on a page that is mostly picture.
inline constexpr auto kTile =
    Layout(Rounded(2 * theme::kCornerRadius),
           TextColors({theme::kText, theme::kText, theme::kDisabled, theme::kText, theme::kText}),
           Borders({theme::kLine, theme::kAccent, theme::kRaised, theme::kMuted, theme::kAccent}),
           Fills({theme::kSurface, theme::kFocusFill, theme::kSurface, theme::kRaised,
                  theme::kFocusFill}));

// A framed button of any size. The focused one is filled with the accent.
inline constexpr auto kButton = Layout(
    FontSize(theme::kBodySize), Rounded(theme::kCornerRadius),
    AlignCaption(Along::Centre, Along::Centre),
    TextColors(
        {theme::kText, theme::kBackground, theme::kDisabled, theme::kText, theme::kBackground}),
    Borders({theme::kLine, theme::kAccent, theme::kRaised, theme::kAccent, theme::kAccent}),
    Fills({theme::kRaised, theme::kAccent, theme::kSurface, theme::kRaisedHover, theme::kAccent}));
inline constexpr int kDialogButtonHeight = 35;
inline constexpr auto kDialogButton = Layout(Size(130, kDialogButtonHeight), kButton);

// A button that is only its caption until it has the focus.
inline constexpr auto kFlatButton = Layout(
    FontSize(theme::kSmallSize),
    TextColors({theme::kText, theme::kAccent, theme::kDisabled, theme::kAccent, theme::kAccent}),
    Backgrounds({.Focused = theme::kFocusFill, .HoverFocused = theme::kFocusFill}));

// Edit boxes, text areas and closed drop-downs.
inline constexpr auto kField = Layout(
    FontSize(theme::kBodySize), Rounded(theme::kCornerRadius), Set(Attribute::DrawShadow, false),
    Set(Attribute::TextAlignPrimary, Along::Centre), Set(Attribute::TextX, 12),
    TextColors({theme::kText, theme::kText, theme::kDisabled, theme::kText, theme::kText}),
    Borders({theme::kLine, theme::kAccent, theme::kRaised, theme::kMuted, theme::kAccent}),
    Fills({theme::kRaised, theme::kSunken, theme::kSurface, theme::kRaised, theme::kSunken}));

// The rows of a list box or of an open drop-down.
inline constexpr auto kListRows =
    Layout(Set(Attribute::RowPadding, 3), Set(Attribute::RowTextColor, theme::kText),
           Set(Attribute::RowTextColorFocused, theme::kAccent),
           Set(Attribute::RowBackgroundColorFocused, theme::kFocusFill),
           Set(Attribute::RowTextColorHover, theme::kText),
           Set(Attribute::RowBackgroundColorHover, theme::kRaisedHover),
           Set(Attribute::RowTextColorHoverFocused, theme::kAccent),
           Set(Attribute::RowBackgroundColorHoverFocused, theme::kFocusFill));

// It keeps the size that it is given, plus its frame, however many rows it has; only whole rows
// of it are shown.
inline constexpr auto kList =
    Layout(Set(Attribute::ListAutoSize, false), FontSize(theme::kBodySize),
           Rounded(theme::kCornerRadius), Set(Attribute::DrawShadow, false),
           Borders({theme::kLine, theme::kAccent}), Fills({theme::kSunken}), kListRows);

// A list that opens over other content.
inline constexpr auto kMenu =
    Layout(kList, Enable(Attribute::ListAutoSize), Enable(Attribute::DrawShadow),
           Borders({theme::kAccent}), Fills({theme::kRaised}));

inline constexpr auto kProgressBar =
    Layout(Background(theme::kRaised), Set(Attribute::BarColor, theme::kAccent));

}  // namespace qorv::style
