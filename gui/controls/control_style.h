// How a control looks in each of its visual states.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "gui/controls/control_attribute.h"
#include "gui/runtime/element.h"
#include "platform/volume_files.h"

namespace qorv {

enum class VisualState : uint8_t { Normal, Focused, Grayed, Hovered, HoveredFocused };
inline constexpr size_t kVisualStateCount = 5;

// One image of a set, or none.
struct IndexedImage {
  Guid Set = kGuiImageFile;
  ImageId Index{};

  bool IsSet() const { return Index != ImageId{}; }
  // Makes `element` show the image. Gives false, and changes nothing, when there is none.
  bool ShowOn(CElement& element) const;
  // Null when there is none.
  const kit::Bitmap* Load() const;
};

// A colour of 0 keeps the colour that the control shows at that moment.
struct ControlStyle {
  static constexpr kit::Color kDefaultTextColor = 0xFF404040;
  static constexpr size_t kFirstExtraSlot = kVisualStateCount;

  kit::Color TextColor = kDefaultTextColor;
  kit::Color TextColorFocused = 0;
  kit::Color TextColorGrayed = 0;
  kit::Color TextColorHover = 0;
  kit::Color TextColorHoverFocused = 0;

  kit::Color BackgroundColor = 0;
  kit::Color BackgroundColorFocused = 0;
  kit::Color BackgroundColorGrayed = 0;
  kit::Color BackgroundColorHover = 0;
  kit::Color BackgroundColorHoverFocused = 0;

  // The panel's border colours by visual state, then its fill colours.
  std::array<kit::Color, 2 * kVisualStateCount> ColorTable = {
      0xFFFFFFFF, 0xFF1CECFE, 0,          0xFF1CECFE, 0,  //
      0x33FFFFFF, 0x33FFFFFF, 0x0CFFFFFF, 0x33FFFFFF, 0};
  kit::Color ColorEntry10 = 0;

  // Whole-file images by visual state. A file takes precedence over the state's slot.
  std::array<std::optional<Guid>, kVisualStateCount> ImageFile;
  // Images by visual state, then five whose meaning is the class's own.
  std::array<IndexedImage, 2 * kVisualStateCount> ImageSlot;

  int FontSize = 0;              // 0: the class's default.
  std::optional<Guid> FontGuid;  // Nothing: the default font.

  kit::Color TextColorFor(VisualState state) const;
  kit::Color BackgroundColorFor(VisualState state) const;
  kit::Color BorderColorFor(VisualState state) const;
  kit::Color FillColorFor(VisualState state) const;

  const IndexedImage& SlotFor(VisualState state) const;
  bool HasImageFor(VisualState state) const;
  // Makes `element` show the state's image. Gives false, and changes nothing, when it has none.
  bool ShowImageOn(CElement& element, VisualState state) const;

  // Stores the attribute if it is one of the above. A state's image also becomes the image of
  // `element`, which draws it only if it is told to show images.
  void Take(const ControlAttribute& attribute, CElement& element);
};

}  // namespace qorv
