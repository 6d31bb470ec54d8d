// The vocabulary of layout tables. Lengths are design pixels of a 1024 by 768 screen.
//
//   constexpr auto kOkButton = Layout(At(520, 534), Size(130, 35), FontSize(14));
//
// A later entry overrides an earlier one, so a shared style comes first and its exceptions follow.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "gui/controls/control_attribute.h"
#include "gui/runtime/scale.h"
#include "setupapp/model/layout_id.h"

namespace qorv {

// Which of the screen's two scale factors applies to a value.
enum class ScaleAxis : uint8_t { None, Horizontal, Vertical };

constexpr ScaleAxis ScaleAxisOf(ControlAttributeId id) {
  using enum ControlAttributeId;
  switch (id) {
    case X:
    case Width:
    case InsetX:
    case TextX:
    case TextRightInset:
    case IconSize:
    case CaptionWidth:
    case GraphOffsetX:
    case GraphOffsetY:
    case LabelMinHeight:
    case ImageTextX:
    case ImageTextY:
    case DropButtonWidth:
    case FieldWidth: return ScaleAxis::Horizontal;
    case Y:
    case Height:
    case InsetY:
    case FontSize:
    case CornerRadius:
    case RowPadding:
    case DropButtonHeight:
    case FieldHeight: return ScaleAxis::Vertical;
    default: return ScaleAxis::None;
  }
}

struct LayoutAttributeEntry {
  ControlAttribute Attribute;
  ScaleAxis Axis;
};

template <size_t N>
using Style = std::array<LayoutAttributeEntry, N>;
using LayoutEntries = std::span<const LayoutAttributeEntry>;

// The looks of nodes that are made in numbers, such as question rows, by their LayoutId.
struct LayoutRun {
  LayoutId Id;
  LayoutEntries Entries;
};
using LayoutTable = std::span<const LayoutRun>;

// Appends the entries to `list`, with their lengths converted to screen pixels.
void BuildControlAttributes(std::vector<ControlAttribute>& list, LayoutEntries entries);

template <size_t N>
constexpr Style<N> Layout(const Style<N>& only) {
  return only;
}

// Joins styles into one.
template <size_t A, size_t B, typename... Rest>
constexpr auto Layout(const Style<A>& first, const Style<B>& second, const Rest&... rest) {
  const auto join = [&]<size_t... I, size_t... J>(std::index_sequence<I...>,
                                                  std::index_sequence<J...>) {
    return Style<A + B>{first[I]..., second[J]...};
  };
  return Layout(join(std::make_index_sequence<A>(), std::make_index_sequence<B>()), rest...);
}

using Attribute = ControlAttributeId;

// Any attribute that has no word of its own below.
template <typename T>
constexpr Style<1> Set(Attribute id, const T& value) {
  return {LayoutAttributeEntry{{id, value}, ScaleAxisOf(id)}};
}
constexpr Style<1> Enable(Attribute id) { return Set(id, true); }

// A horizontal length that follows the text size, so that pictures keep their shape on wide
// screens.
constexpr Style<1> SetInProportion(Attribute id, int length) {
  return {LayoutAttributeEntry{{id, length}, ScaleAxis::Vertical}};
}

// Geometry.
constexpr auto At(int x, int y) { return Layout(Set(Attribute::X, x), Set(Attribute::Y, y)); }
constexpr auto Width(int width) { return Set(Attribute::Width, width); }
constexpr auto Height(int height) { return Set(Attribute::Height, height); }
constexpr auto Size(int width, int height) { return Layout(Width(width), Height(height)); }
constexpr auto Area(int x, int y, int width, int height) {
  return Layout(At(x, y), Size(width, height));
}
constexpr auto FullScreen() { return Area(0, 0, kGuiDesignWidth, kGuiDesignHeight); }
constexpr auto PictureSize(int width, int height) {
  return Layout(SetInProportion(Attribute::Width, width), Height(height));
}
constexpr auto Inset(int x, int y) {
  return Layout(Set(Attribute::InsetX, x), Set(Attribute::InsetY, y));
}
constexpr auto AutoHeight() { return Enable(Attribute::AutoSizeHeight); }

// Containers.
constexpr auto Margins(int x, int y) {
  return Layout(Set(Attribute::MarginX, x), Set(Attribute::MarginY, y));
}
constexpr auto Spacing(int x, int y) {
  return Layout(Set(Attribute::SpacingX, x), Set(Attribute::SpacingY, y));
}
constexpr auto ListGap(int gap) { return Set(Attribute::ListGap, gap); }
constexpr auto Navigation(PageNavigation mode) { return Set(Attribute::NavigationMode, mode); }

// Colours, as 0xAARRGGBB. A look whose colour is 0 keeps the colour of the look before it.
using Argb = uint32_t;
struct LookColors {
  Argb Normal = 0;
  Argb Focused = 0;
  Argb Grayed = 0;
  Argb Hover = 0;
  Argb HoverFocused = 0;
};

constexpr auto TextColor(Argb color) { return Set(Attribute::TextColor, color); }
constexpr auto Background(Argb color) { return Set(Attribute::BackgroundColor, color); }
constexpr auto TextColors(const LookColors& colors) {
  return Layout(TextColor(colors.Normal), Set(Attribute::TextColorFocused, colors.Focused),
                Set(Attribute::TextColorGrayed, colors.Grayed),
                Set(Attribute::TextColorHover, colors.Hover),
                Set(Attribute::TextColorHoverFocused, colors.HoverFocused));
}
constexpr auto Backgrounds(const LookColors& colors) {
  return Layout(Background(colors.Normal), Set(Attribute::BackgroundColorFocused, colors.Focused),
                Set(Attribute::BackgroundColorGrayed, colors.Grayed),
                Set(Attribute::BackgroundColorHover, colors.Hover),
                Set(Attribute::BackgroundColorHoverFocused, colors.HoverFocused));
}
constexpr auto Borders(const LookColors& colors) {
  return Layout(Enable(Attribute::DrawBorder), Set(Attribute::BorderColor, colors.Normal),
                Set(Attribute::BorderColorFocused, colors.Focused),
                Set(Attribute::BorderColorGrayed, colors.Grayed),
                Set(Attribute::BorderColorHover, colors.Hover),
                Set(Attribute::BorderColorHoverFocused, colors.HoverFocused));
}
constexpr auto Fills(const LookColors& colors) {
  return Layout(Enable(Attribute::DrawFill), Set(Attribute::FillColor, colors.Normal),
                Set(Attribute::FillColorFocused, colors.Focused),
                Set(Attribute::FillColorGrayed, colors.Grayed),
                Set(Attribute::FillColorHover, colors.Hover),
                Set(Attribute::FillColorHoverFocused, colors.HoverFocused));
}
constexpr auto Rounded(int radius) { return Set(Attribute::CornerRadius, radius); }

// Text. Labels and fields take their alignments in the opposite order from buttons.
enum class Along : uint8_t { Start = 0, Centre = 1, End = 2 };

constexpr auto FontSize(int pixels) { return Set(Attribute::FontSize, pixels); }
constexpr auto Font(const Guid& font) { return Set(Attribute::Font, font); }
constexpr auto AlignText(Along horizontal, Along vertical) {
  return Layout(Set(Attribute::TextAlignPrimary, vertical),
                Set(Attribute::TextAlignSecondary, horizontal));
}
constexpr auto AlignCaption(Along horizontal, Along vertical) {
  return Layout(Set(Attribute::TextAlignPrimary, horizontal),
                Set(Attribute::TextAlignSecondary, vertical));
}

// Pictures.
constexpr auto Images(ImageId normal, ImageId focused, ImageId hover) {
  return Layout(Set(Attribute::ImageFocused, focused), Set(Attribute::ImageHover, hover),
                Set(Attribute::ImageHoverFocused, focused), Set(Attribute::Image, normal));
}

// A square icon left of a button's caption; `lit` shows under the pointer and with the focus.
constexpr auto LeadingIcon(int size, ImageId normal, ImageId lit) {
  constexpr int kIconLeftOfCaption = 1;
  return Layout(Set(Attribute::IconPlacement, kIconLeftOfCaption),
                SetInProportion(Attribute::IconSize, size), Set(Attribute::ImageSlot5, normal),
                Set(Attribute::ImageSlot6, lit), Set(Attribute::ImageSlot7, lit));
}

}  // namespace qorv
