#pragma once

#include <optional>
#include <string>

#include "engine/popups/control_colors.h"
#include "engine/popups/ui_control.h"
#include "engine/variables/variable_cache.h"
#include "platform/bytes.h"

namespace qorv {

// What all controls of a page share: conditions, focus, colours, the prompt and the value column.
class UiFormControl : public UiControl {
 public:
  Status Initialize(const SetupControlRecord& record) override;
  // Unsupported for a hidden control, which draws nothing.
  Status Draw() override;
  // A control that is hidden or greyed out refuses the focus.
  Status SetFocus(bool focused) override;
  std::optional<size_t> GetControlHeight(const UiFrameMetrics& frame) override;
  bool IsActive() const override { return active_; }
  std::u16string HelpText() const override;

  // For an entry of a generated list, whose texts are not its template's.
  void SetTexts(std::optional<std::u16string> prompt, std::optional<std::u16string> help);

 protected:
  virtual Status DrawContent() = 0;
  // The rows that the control needs at its present width.
  virtual size_t CountRows() { return PromptRows(); }
  virtual std::u16string Prompt() const;

  // Measuring and drawing use the same widths, so nothing that was measured is cut off.
  size_t PromptRows() const;
  size_t ValueColumn() const { return column_ + labelColumn_; }
  virtual size_t ValueWidth() const;
  size_t ValueRows(std::u16string_view text) const;
  void DrawPrompt(uint8_t attribute) const;
  void DrawValue(std::u16string_view text, uint8_t attribute) const;

  uint8_t NormalAttribute() const;
  // The focused pair while the control has the focus.
  uint8_t ValueAttribute() const;
  uint8_t PromptAttribute() const;

  // What the action means here: a click outside the control means nothing.
  SetupActionCode CodeOf(const UiActionRecord& action) const;
  bool IsReadOnly() const { return record_.Has(CONTROL_FLAG_READ_ONLY); }

  // Counts one timer action. True when the refresh interval has run out.
  bool CountDown();
  // Reads the value again when that is due, unless the user is editing something.
  Status RefreshOnTimer();

  // None when the variable has no value.
  std::optional<uint64_t> ReadNumber(ValueSource source = ValueSource::Current) const;
  // Hands the question's new value to the control's callback, which stores it.
  void ReportValue(ByteSpan value) const;
  // Tells the driver of a change, if it asks for that. A failure is its refusal.
  Status NotifyDriver() const;
  // Both of those. After a refusal the cache holds the old value.
  Status CommitValue(ByteSpan value) const;
  // As many bytes of the number as the question stores.
  ByteSpan StoredBytesOf(const uint64_t& number) const;

  ControlColors colors_{};
  bool active_ = false;
  uint8_t countdown_ = 0;

 private:
  size_t PromptWidth() const;
  uint8_t UnlessGreyed(uint8_t foreground) const;

  std::optional<std::u16string> prompt_;
  std::optional<std::u16string> help_;
  size_t labelColumn_ = 0;
  bool greyed_ = false;
};

// Whether the control takes rows: it may be greyed out, but is not hidden.
bool IsShown(const UiControl& control);

}  // namespace qorv
