#include "setupapp/main_screen/language_popup.h"

#include "engine/variables/language_table.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "setupapp/exit/exit_actions.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/language.h"
#include "setupapp/theme/styles.h"

namespace qorv {
namespace {

constexpr int kGapBelowButton = 3;

GuiNodeRecord* gLanguagePopup;

RowTexts LanguageNames() {
  RowTexts names;
  for (const LanguageEntry& language : LanguageTable) names.push_back(language.Name);
  return names;
}

ControlData CurrentLanguageRow() {
  const uint64_t row = GetVariableValue<uint16_t>(VariableIndex::PlatformLang);
  return row < LanguageTable.size() ? row : 0;
}

void OnLanguageList(size_t row) {
  const auto index = static_cast<uint16_t>(row);
  const Status status = SetVariableBytes(VariableIndex::PlatformLang, 0, BytesOf(index));
  ShowCurrentPage();
  ReportSaveOutcome(status);
  FollowPlatformLanguage();
}

}  // namespace

void OpenLanguagePopup(const CElement& button) {
  ScreenRecord list =
      RowList(LanguageNames, OnLanguageList)
          .Showing(ValueKind::OneOf, CurrentLanguageRow)
          .Styled(Size(250, 300), style::kMenu, Enable(Attribute::CancelOnOutsideRelease));
  // Already in screen pixels.
  list.Node().Attributes.emplace_back(Attribute::X, button.GetAbsX());
  list.Node().Attributes.emplace_back(Attribute::Y,
                                      button.GetAbsY() + button.GetHeight() + kGapBelowButton);
  ShowScreen(&BuildScreen(gLanguagePopup, Popup().Holding(std::move(list))));
}

}  // namespace qorv
