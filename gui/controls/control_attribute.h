#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>

#include "gui/controls/control_attribute_id.h"
#include "gui/controls/curve_record.h"
#include "platform/guid.h"
#include "platform/string_id.h"

namespace qorv {

// The type of value that an attribute takes. Numbers include colours and enumerations.
enum class AttributeForm : uint8_t { Number, Flag, Image, Guid, Curve, Chart };

constexpr AttributeForm FormOf(ControlAttributeId id) {
  using enum ControlAttributeId;
  const auto within = [id](ControlAttributeId first, ControlAttributeId last) {
    return id >= first && id <= last;
  };
  if (id == CurveRecord) return AttributeForm::Curve;
  if (id == ChartRecord) return AttributeForm::Chart;
  if (within(Image, ImageHoverFocused) || within(ImageSlot5, ImageSlot9) ||
      within(OnImage, OffImageFocused) || within(DialFaceImage, DialSecondNeedleImage) ||
      within(UpImage, ButtonActionIconHot)) {
    return AttributeForm::Image;
  }
  if (id == Font || id == ImageFile || within(ImageFileFocused, ImageFileHoverFocused) ||
      within(ImageSet, ImageSetHoverFocused) || within(ImageSetSlot5, ImageSetSlot9) ||
      within(OnFile, OffFileHoverFocused) || within(DialFaceFile, DialSecondNeedleFile) ||
      within(UpFile, DownFileFocused) || within(ConfirmFile, OffSetFocused) ||
      within(DialFaceSet, DialSecondNeedleSet) || within(UpSet, CancelSetFocused)) {
    return AttributeForm::Guid;
  }
  if (within(AutoSizeHeight, AutoSize) || id == Focusable || within(Expandable, CaptionAutoSize) ||
      id == AutoCommit || id == ZeroPadded || id == SelectionRoot || id == SelectOnFocus ||
      id == WholeRows || within(ListAutoSize, DrawShadow) ||
      within(SelectWhenUnfocusable, NotifyHover) || within(ClipChildren, CaptionWraps) ||
      within(CancelOnOutsideRelease, KeyToFocusNeighbour)) {
    return AttributeForm::Flag;
  }
  return AttributeForm::Number;
}

// Stops the machine. It is not constexpr, so in a constant table the mistake does not compile.
[[noreturn]] void AttributeValueHasWrongForm();

// One setting of a control: an id and a value of the form that the id calls for.
//
//   constexpr ControlAttribute kLook[] = {{ControlAttributeId::Width, 130},
//                                         {ControlAttributeId::DrawFill, true}};
class ControlAttribute {
 public:
  template <typename T>
  requires(std::integral<T> || std::is_enum_v<T>) constexpr ControlAttribute(ControlAttributeId id,
                                                                             T number)
      : ControlAttribute(Value(static_cast<int32_t>(number)), id) {}
  constexpr ControlAttribute(ControlAttributeId id, bool flag)
      : ControlAttribute(Value(flag), id) {}
  constexpr ControlAttribute(ControlAttributeId id, ImageId image)
      : ControlAttribute(Value(image), id) {}
  constexpr ControlAttribute(ControlAttributeId id, const Guid& guid)
      : ControlAttribute(Value(guid), id) {}
  // A control copies a record when it takes the attribute.
  constexpr ControlAttribute(ControlAttributeId id, const CurveRecord* record)
      : ControlAttribute(Value(record), id) {}
  constexpr ControlAttribute(ControlAttributeId id, const ChartRecord* record)
      : ControlAttribute(Value(record), id) {}

  // Reading a value in another form than its id's stops the machine.
  constexpr int32_t AsInt() const { return Get<int32_t>(); }
  constexpr uint32_t AsColor() const { return static_cast<uint32_t>(AsInt()); }
  template <typename Enum>
  constexpr Enum AsEnum() const {
    return static_cast<Enum>(AsInt());
  }
  constexpr bool AsFlag() const { return Get<bool>(); }
  constexpr ImageId AsImage() const { return Get<ImageId>(); }
  constexpr const Guid& AsGuid() const { return Get<Guid>(); }
  constexpr const CurveRecord& AsCurveRecord() const { return *Get<const CurveRecord*>(); }
  constexpr const ChartRecord& AsChartRecord() const { return *Get<const ChartRecord*>(); }

  ControlAttributeId Id;

 private:
  // In the order of AttributeForm.
  using Value = std::variant<int32_t, bool, ImageId, Guid, const CurveRecord*, const ChartRecord*>;

  constexpr ControlAttribute(const Value& value, ControlAttributeId id) : Id(id), value_(value) {
    if (value.index() != static_cast<size_t>(FormOf(id))) AttributeValueHasWrongForm();
  }

  template <typename T>
  constexpr const T& Get() const {
    if (!std::holds_alternative<T>(value_)) AttributeValueHasWrongForm();
    return *std::get_if<T>(&value_);
  }

  Value value_;
};

// Applied first to last, so a later entry overrides an earlier one with the same id.
using ControlAttributeList = std::span<const ControlAttribute>;

}  // namespace qorv
