#pragma once

#include <vector>

#include "engine/popups/control_colors.h"
#include "engine/popups/ui_control.h"

namespace qorv {

// No record of the forms has this type.
inline constexpr ControlType CONTROL_TYPE_PAGE_TABS{14};

// A page without a parent, or one whose parent only holds the links to the tabs and is never shown.
bool IsTopLevelPage(const SetupPageRecord& page);

// The ids of the top-level pages, in the order of their tabs.
std::vector<uint16_t> ListTabPages();

// The tab bar of the page that its record names. Left and Right report the neighbouring tab's page.
// Below the top level it shows only the tab that the page belongs to, and does not switch.
class UiPageTabControl : public UiControl {
 public:
  Status Initialize(const SetupControlRecord& record) override;
  Status Draw() override;
  Status HandleAction(UiActionRecord& action) override;
  Status SetFocus(bool focused) override;
  void SetDimensions(size_t width, size_t height) override;

 private:
  bool IsOnSubPage() const;
  // The position of the page's own tab, or of its ancestor's.
  size_t SelectedAmong(const std::vector<uint16_t>& tabs) const;

  ControlColors colors_{};
};

}  // namespace qorv
