#include "setupapp/main_screen/main_screen.h"

#include "forms/main_form_ids.h"
#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "gui/controls/widgets/parts.h"
#include "gui/controls/widgets/text_label.h"
#include "gui/runtime/scale.h"
#include "setupapp/date_time/date_time_popup.h"
#include "setupapp/exit/exit_questions.h"
#include "setupapp/exit/save_review.h"
#include "setupapp/favourites/favourites.h"
#include "setupapp/main_screen/faq_popup.h"
#include "setupapp/main_screen/form_pages.h"
#include "setupapp/main_screen/language_popup.h"
#include "setupapp/main_screen/monitor_panel.h"
#include "setupapp/main_screen/page_tree.h"
#include "setupapp/main_screen/tabs.h"
#include "setupapp/model/screen.h"
#include "setupapp/model/tooltip.h"
#include "setupapp/quick_note/quick_note.h"
#include "setupapp/rows/question_content.h"
#include "setupapp/rows/row_refresh.h"
#include "setupapp/theme/styles.h"

namespace qorv {

GuiNodeRecord* gMainScreen;

namespace {

enum class Part { LanguageButton = 28689, Help = 28701 };

constexpr int kHelpWidth = 777;
constexpr int kHelpHeight = 88;
constexpr int kScrollBarRoom = 12;

constexpr auto kToolbarButton =
    Layout(Size(120, 26), style::kFlatButton, Enable(Attribute::CaptionAutoSize));
constexpr auto kBottomButton = Layout(Size(170, 26), style::kFlatButton, FontSize(theme::kBodySize),
                                      AlignCaption(Along::Centre, Along::Centre));
constexpr auto kClock = Layout(
    Area(0, 0, 170, 36), FontSize(theme::kHeadingSize),
    TextColors({theme::kText, theme::kAccent, theme::kDisabled, theme::kAccent, theme::kAccent}));

ScreenRecord ToolbarButton(StringId caption, ScreenRecord::Action action, StringId tooltip,
                           ImageId icon, ImageId litIcon) {
  return Button(caption, std::move(action), kToolbarButton, LeadingIcon(20, icon, litIcon))
      .OnHover([tooltip](bool hovered) { hovered ? ShowTooltip(tooltip) : HideTooltip(); });
}

void OnLanguageButton() {
  OpenLanguagePopup(*NodeNamed(*gMainScreen, Part::LanguageButton).Element);
}

CVerticalListContainer* HelpArea() {
  return static_cast<CVerticalListContainer*>(NodeNamed(*gMainScreen, Part::Help).Control);
}

CTextView* HelpText() {
  auto* label =
      static_cast<CTextLabel*>(FindNodeByLayoutId(*gMainScreen, LayoutId::HelpLine)->Control);
  return label ? &label->TextView() : nullptr;
}

// The help area shows whole lines: it is as tall as the lines that fit into it, and scrolls by
// lines.
void ShowHelpFrom(int firstLine) {
  CVerticalListContainer* area = HelpArea();
  CTextView* view = HelpText();
  if (!area || !view) return;
  CTextView& text = *view;
  // Without the padding beneath the last line, which would show the top of the next one.
  const auto heightOf = [&text](int lines) {
    return HeightOfLines(text, lines) - HeightOfLines(text, 0) / 2;
  };
  int shown = 1;
  while (heightOf(shown + 1) <= ScaleY(kHelpHeight)) ++shown;
  const int lines = text.GetText().empty() ? 1 : text.GetLayout().CountLines();
  // A text that fits keeps its padding, so that it shows no scroll bar.
  SetElementHeight(*area->GetElement(),
                   lines > shown ? heightOf(shown) : HeightOfLines(text, shown));
  firstLine = std::clamp(firstLine, 0, std::max(lines - shown, 0));
  area->SettleScrolling();
  MoveAlong(area->Content(), Axis::Vertical,
            HeightOfLines(text, 0) - HeightOfLines(text, firstLine));
}

// The first line that the area shows whole, wherever the keys or the pointer have left the text.
int FirstWholeHelpLine() {
  CVerticalListContainer* area = HelpArea();
  CTextView* text = HelpText();
  if (!area || !text) return 0;
  area->SettleScrolling();
  const int scrolled = HeightOfLines(*text, 0) - area->Content().GetY();
  int line = 0;
  while (HeightOfLines(*text, line) < scrolled) ++line;
  return line;
}

bool ScrollHelpByKey(ControlEventCode code, const ControlEventValue&) {
  const auto action = static_cast<SetupActionCode>(code);
  if (action != SETUP_ACTION_KEY_K && action != SETUP_ACTION_KEY_M) return false;
  ShowHelpFrom(FirstWholeHelpLine() + (action == SETUP_ACTION_KEY_M ? 1 : -1));
  return true;
}

// clang-format off
// Plain colours, which need no memory and stay sharp at any size.
ScreenRecord Backdrop() {
  return Plate(theme::kBackground, FullScreen()).Holding(
      Plate(theme::kSurface, Area(0, 126, 843, 466)),
      Plate(theme::kSunken, Area(0, 592, 843, 111)),
      Plate(theme::kSunken, Area(843, 95, 181, 608)),
      Plate(theme::kHairline, Area(0, 125, 843, 1)),
      Plate(theme::kHairline, Area(0, 592, 843, 1)),
      Plate(theme::kHairline, Area(843, 95, 1, 608)),
      Plate(theme::kHairline, Area(843, 95, 181, 1)),
      Plate(theme::kHairline, Area(0, 702, 1024, 1)));
}

ScreenRecord TopBar() {
  return Frame(Area(0, 0, 1024, 90), Navigation(PageNavigation::Wrap)).Holding(
      Frame(Area(18, 55, 170, 36)).Holding(
          ScreenRecord(ControlClassCode::ClockDisplay, kClock).OnSelect(OpenDateTimePopup)),
      Picture(ImageId::Divider, Area(198, 60, 3, 24)),
      Picture(ImageId::ToolbarBackground, Area(202, 57, 822, 30)),
      ScreenRecord(ControlClassCode::HorizontalList, Area(212, 59, 812, 26), ListGap(22),
                   Enable(Attribute::PassOnAtEnds)).Holding(
          ToolbarButton(StringId::LanguageButton, OnLanguageButton, StringId::LanguageTooltip,
                        ImageId::LanguageIcon, ImageId::LanguageIconLit).Named(Part::LanguageButton),
          ToolbarButton(StringId::MyFavoriteButton, ShowFavouritesScreen, StringId::MyFavoriteTooltip,
                        ImageId::FavouritesIcon, ImageId::FavouritesIconLit),
          ToolbarButton(StringId::QuickNoteButton, ShowQuickNoteWindow, StringId::QuickNoteTooltip,
                        ImageId::QuickNoteIcon, ImageId::QuickNoteIconLit),
          ToolbarButton(StringId::HotKeysButton, ShowGeneralHelp, StringId::HotKeysTooltip,
                        ImageId::HotKeysIcon, ImageId::HotKeysIconLit)));
}

ScreenRecord PageArea() {
  return ScreenRecord(ControlClassCode::SetupPage, Area(0, 96, 843, 607)).Selectable().Holding(
      ScreenRecord(ControlClassCode::HorizontalList, Area(44, 0, 785, 29), ListGap(30),
                   Enable(Attribute::SelectOnFocus), Enable(Attribute::SelectionRoot))
          .WithLayoutId(LayoutId::TabBar),
      Frame(Area(0, 30, 843, 466), Enable(Attribute::ClipChildren),
            Navigation(PageNavigation::PassEverythingOn))
          .WithLayoutId(LayoutId::FormPageContainer),
      Picture(ImageId::HelpIcon, At(14, 512), PictureSize(24, 24)),
      // A help text that is too long for the area scrolls in it, with K and M or the pointer.
      ScreenRecord(ControlClassCode::VerticalList, Area(50, 514, kHelpWidth, kHelpHeight))
          .Named(Part::Help).Holding(
              Label(std::u16string(), Width(kHelpWidth - kScrollBarRoom), AutoHeight(),
                    style::Text(theme::kSmallSize, theme::kText))
                  .WithLayoutId(LayoutId::HelpLine)));
}

ScreenRecord BottomBar() {
  return Box(Area(0, 706, 1024, 29), Set(Attribute::PlacementMode, PlacementMode::BottomRight)).Holding(
      Button(StringId::LastModifiedButton, ShowLastModifiedPage, kBottomButton),
      Picture(ImageId::Divider, Size(3, 24)),
      Button(StringId::FaqButton, OpenFaqPopup, kBottomButton).OnHover(PreviewFaqPopup));
}

ScreenRecord MainScreenTable() {
  return FullScreenRoot().Styled(Navigation(PageNavigation::Horizontal))
      .OnCancel(GoBackOnePage)
      .OnKey(ScrollHelpByKey)
      .OnRefresh([] { if (gCurrentFormPage) RefreshControlOnTimer(*gCurrentFormPage); })
      .WithDefaultFocus(DefaultPageFocus)
      .Holding(
          Backdrop(),
          Picture(ImageId::HeaderOverlay, Area(0, 0, 1024, 52)),
          Picture(ImageId::Logo, At(19, 16), PictureSize(96, 20)),
          Picture(ImageId::TitlePicture, At(126, 16), PictureSize(360, 19)),
          Label(StringId::VersionLine, Area(0, 738, 1024, 26), style::kCaption, style::kCentred),
          PageArea(),
          TopBar(),
          BottomBar(),
          BuildHardwareMonitorPanel(),
          FaqPreview());
}
// clang-format on

void BuildPageOfForm(uint16_t formId) {
  if (const SetupPageRecord* page = FindSetupPageByFormId(formId)) {
    BuildFormPages(page->PageId, page->PageId + 1u);
  }
}

}  // namespace

void InitAdvancedMode() {
  ForgetFormPages();
  BuildScreen(gMainScreen, MainScreenTable());
  BuildMainScreenTabs();
  BuildPageOfForm(kStartFormId);
  for (const uint16_t formId : PrebuiltFormList) BuildPageOfForm(formId);
  // Pages come later, each when it is first shown.
  CreateNodeControls(*gMainScreen);
}

bool IsMainScreenShown() { return gMainScreen && gShownScreen == gMainScreen; }

void OnQuestionRowFocus(const RowQuestion* question) {
  GuiNodeRecord& helpLine = *FindNodeByLayoutId(*gMainScreen, LayoutId::HelpLine);
  SetNodeText(helpLine, question ? HelpOf(*question) : u"");
  ApplyNodeStates(helpLine);
  ShowHelpFrom(0);
  if (question) RememberFocusedRow(*question);
}

}  // namespace qorv
