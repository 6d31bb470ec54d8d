/*
 * Sorts incoming attributes into the colours, images and font of a style, and answers what a
 * control shows in a given visual state. Take is the writer here: it tries an id against tables of
 * single ids and against runs of consecutive ids, then stores the value in the matching field. The
 * lookups index by VisualState, so the order of its enumerators must match the order of the lists
 * and arrays below. A whole-file image is asked for before the indexed image of the same state.
 */
#include "gui/controls/control_style.h"

#include "gui/runtime/image_cache.h"

namespace qorv {
namespace {

using Id = ControlAttributeId;

constexpr size_t IndexOf(VisualState state) { return static_cast<size_t>(state); }

// The place of `id` in a run of `count` consecutive ids.
std::optional<size_t> PlaceInRun(Id id, Id first, size_t count) {
  // An id below `first` wraps round to a huge unsigned number, so the one test against `count`
  // rejects both sides. The id just before `first` gives 4294967295, not -1.
  const size_t place = static_cast<uint32_t>(id) - static_cast<uint32_t>(first);
  return place < count ? std::optional(place) : std::nullopt;
}

// Pairs an id with a pointer to the member it sets, for ids that are not looked up as a run.
struct ColorAttribute {
  Id Attribute;
  kit::Color ControlStyle::*Field;
};
constexpr ColorAttribute kColorAttributes[] = {
    {Id::TextColor, &ControlStyle::TextColor},
    {Id::TextColorFocused, &ControlStyle::TextColorFocused},
    {Id::TextColorGrayed, &ControlStyle::TextColorGrayed},
    {Id::TextColorHover, &ControlStyle::TextColorHover},
    {Id::TextColorHoverFocused, &ControlStyle::TextColorHoverFocused},
    {Id::BackgroundColor, &ControlStyle::BackgroundColor},
    {Id::BackgroundColorFocused, &ControlStyle::BackgroundColorFocused},
    {Id::BackgroundColorGrayed, &ControlStyle::BackgroundColorGrayed},
    {Id::BackgroundColorHover, &ControlStyle::BackgroundColorHover},
    {Id::BackgroundColorHoverFocused, &ControlStyle::BackgroundColorHoverFocused},
    {Id::ColorEntry10, &ControlStyle::ColorEntry10},
};

// No attribute gives the grayed state an image.
struct StateImageAttributes {
  // File names a whole image by itself. Set and Index are two halves of one IndexedImage and
  // arrive as separate attributes.
  VisualState State;
  Id File, Set, Index;
};
constexpr StateImageAttributes kStateImageAttributes[] = {
    {VisualState::Normal, Id::ImageFile, Id::ImageSet, Id::Image},
    {VisualState::Focused, Id::ImageFileFocused, Id::ImageSetFocused, Id::ImageFocused},
    {VisualState::Hovered, Id::ImageFileHover, Id::ImageSetHover, Id::ImageHover},
    {VisualState::HoveredFocused, Id::ImageFileHoverFocused, Id::ImageSetHoverFocused,
     Id::ImageHoverFocused},
};

// The index is cut to 16 bits. An index of 0 stands for a whole file here, although IsSet takes it
// for no image.
void SetImage(CElement& element, const IndexedImage& image) {
  element.SetImageFromFirmwareVolume(image.Set, static_cast<uint16_t>(image.Index));
}

// Set and Index may come in either order, because each half is stored at once and the element is
// updated when the index is known. The element ends up with the image taken last, whatever its
// state, until ShowImageOn chooses one by state.
void TakeStateImage(ControlStyle& style, const ControlAttribute& attribute, CElement& element) {
  for (const StateImageAttributes& ids : kStateImageAttributes) {
    IndexedImage& slot = style.ImageSlot[IndexOf(ids.State)];
    if (attribute.Id == ids.File) {
      style.ImageFile[IndexOf(ids.State)] = attribute.AsGuid();
      SetImage(element, {attribute.AsGuid()});
    } else if (attribute.Id == ids.Set) {
      slot.Set = attribute.AsGuid();
      // A set without an index names no image yet, so the element keeps what it has.
      if (slot.IsSet()) SetImage(element, slot);
    } else if (attribute.Id == ids.Index) {
      slot.Index = attribute.AsImage();
      if (slot.IsSet()) SetImage(element, slot);
    }
  }
}

}  // namespace

bool IndexedImage::ShowOn(CElement& element) const {
  if (!IsSet()) return false;
  element.SetShowImage(true);
  SetImage(element, *this);
  return true;
}

const kit::Bitmap* IndexedImage::Load() const {
  return IsSet() ? GetImageCache().GetFirmwareImage(Set, static_cast<uint16_t>(Index)) : nullptr;
}

// The list must follow the order of VisualState: Grayed is 2 and picks the third entry. A colour
// of 0 is passed on as it is, with no fallback to the normal one.
kit::Color ControlStyle::TextColorFor(VisualState state) const {
  return std::array{TextColor, TextColorFocused, TextColorGrayed, TextColorHover,
                    TextColorHoverFocused}[IndexOf(state)];
}

kit::Color ControlStyle::BackgroundColorFor(VisualState state) const {
  return std::array{BackgroundColor, BackgroundColorFocused, BackgroundColorGrayed,
                    BackgroundColorHover, BackgroundColorHoverFocused}[IndexOf(state)];
}

kit::Color ControlStyle::BorderColorFor(VisualState state) const {
  return ColorTable[IndexOf(state)];
}

// The fill colours follow the five border colours, so Grayed reads entry 5 + 2 = 7, by default
// 0x0CFFFFFF.
kit::Color ControlStyle::FillColorFor(VisualState state) const {
  return ColorTable[kVisualStateCount + IndexOf(state)];
}

// The reference points into this style and must not outlive it. The slot may be unset.
const IndexedImage& ControlStyle::SlotFor(VisualState state) const {
  return ImageSlot[IndexOf(state)];
}

// True in just the cases in which ShowImageOn finds an image to show.
bool ControlStyle::HasImageFor(VisualState state) const {
  return ImageFile[IndexOf(state)] || SlotFor(state).IsSet();
}

bool ControlStyle::ShowImageOn(CElement& element, VisualState state) const {
  const std::optional<Guid>& file = ImageFile[IndexOf(state)];
  if (!file) return SlotFor(state).ShowOn(element);
  element.SetShowImage(true);
  // Goes past ShowOn on purpose: the index stays 0 for a file, and ShowOn would refuse that as no
  // image.
  SetImage(element, {*file});
  return true;
}

void ControlStyle::Take(const ControlAttribute& attribute, CElement& element) {
  const Id id = attribute.Id;
  for (const ColorAttribute& color : kColorAttributes) {
    if (id == color.Attribute) this->*color.Field = attribute.AsColor();
  }
  // The run covers both halves of the table. The id at place 6 sets the fill colour of Focused, as
  // 6 - 5 = 1.
  if (const auto entry = PlaceInRun(id, Id::BorderColor, ColorTable.size())) {
    ColorTable[*entry] = attribute.AsColor();
  }

  TakeStateImage(*this, attribute, element);
  // Ten slots less the five of the visual states leave five. The third id of either run below
  // fills slot 5 + 2 = 7. The element is not touched, since these images belong to no state.
  const size_t extraSlots = ImageSlot.size() - kFirstExtraSlot;
  if (const auto extra = PlaceInRun(id, Id::ImageSetSlot5, extraSlots)) {
    ImageSlot[kFirstExtraSlot + *extra].Set = attribute.AsGuid();
  }
  if (const auto extra = PlaceInRun(id, Id::ImageSlot5, extraSlots)) {
    ImageSlot[kFirstExtraSlot + *extra].Index = attribute.AsImage();
  }

  if (id == Id::Font) FontGuid = attribute.AsGuid();
  if (id == Id::FontSize) FontSize = attribute.AsInt();
}

}  // namespace qorv
