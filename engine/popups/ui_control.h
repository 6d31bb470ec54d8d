#pragma once

#include <optional>
#include <string>

#include "engine/popups/ui_object.h"
#include "engine/variables/setup_records.h"

namespace qorv {

// What a control has to know of the frame that lists it.
struct UiFrameMetrics {
  size_t Left;
  size_t Width;
  size_t ControlIndent;
};

// Something with a place on the screen that stands for a control record.
class UiControl : public UiObject {
 public:
  // Unsupported for a record that is not visible or has no opcode. The opcode must outlive this.
  virtual Status Initialize(const SetupControlRecord& record);
  virtual Status SetFocus(bool /*focused*/) { return Status::Unsupported; }
  virtual void SetPosition(size_t column, size_t row);
  virtual void SetDimensions(size_t width, size_t height);
  // 0 keeps the present value.
  virtual void SetAttributes(uint8_t foreground, uint8_t background);

  // The rows that the control needs in a frame of that width; none for one that no frame lists.
  virtual std::optional<size_t> GetControlHeight(const UiFrameMetrics& /*frame*/) {
    return std::nullopt;
  }

  // While it runs a popup or an edit. Nothing else is drawn or refreshed then.
  virtual bool IsActive() const { return false; }
  virtual std::u16string HelpText() const { return {}; }

  // The fixed part only: its defaults do not follow it.
  SetupControlRecord& Record() { return record_; }
  const SetupControlRecord& Record() const { return record_; }
  size_t Column() const { return column_; }
  size_t Row() const { return row_; }
  size_t Width() const { return width_; }
  size_t Height() const { return height_; }
  uint8_t Attribute() const { return foreground_ | background_; }
  bool Contains(const MouseClickRecord& click) const;

 protected:
  void MarkRowsDirty() const;

  SetupControlRecord record_{};
  size_t column_ = 0;
  size_t row_ = 0;
  size_t width_ = 0;
  size_t height_ = 0;
  uint8_t foreground_ = 0;
  uint8_t background_ = 0;
  bool focused_ = false;
};

}  // namespace qorv
