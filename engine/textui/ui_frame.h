#pragma once

#include <memory>
#include <vector>

#include "engine/popups/ui_subtitle_control.h"
#include "engine/textui/screen_style.h"

namespace qorv {

// One rectangle of a page.
class UiFrame : public UiObject {
 public:
  explicit UiFrame(FrameType type) : layout_((*gFrameLayout)[FrameIndexOf(type)]) {}

 protected:
  const FrameLayoutEntry layout_;
};

// The title, the help, the key help or the footer.
class UiTextFrame : public UiFrame {
 public:
  explicit UiTextFrame(FrameType type);

  void SetFrameSubtitleText(std::u16string text) { lines_.SetText(std::move(text)); }
  Status Draw() override { return lines_.Draw(); }
  Status HandleAction(UiActionRecord& action) override { return lines_.HandleAction(action); }

 private:
  UiSubtitleControl lines_;
};

// The second line, which holds the tab bar.
class UiTabFrame : public UiFrame {
 public:
  explicit UiTabFrame(uint16_t pageId);

  Status Draw() override { return tabs_->Draw(); }
  Status HandleAction(UiActionRecord& action) override { return tabs_->HandleAction(action); }

 private:
  std::unique_ptr<UiControl> tabs_;
};

// A record for a control that the front end makes for itself, with the program's own strings.
SetupControlRecord OwnControlRecord(ControlType type, efi::IfrStatement& opcode);

}  // namespace qorv
