#include "generated/image_ids.h"
#include "setupapp/rows/question_row.h"
#include "setupapp/theme/styles.h"

namespace qorv {
namespace {

constexpr int kRowWidth = 816;
constexpr int kRowIndent = 50;
constexpr int kLineHeight = 30;
constexpr int kPromptWidth = 500;
constexpr int kValueWidth = 250;
constexpr int kSwitchWidth = 188;
constexpr int kArrowWidth = 15;
constexpr int kArrowGap = 5;
constexpr int kIndicatorWidth = 50;

constexpr auto Row(int indent, int padding) {
  return Layout(Width(kRowWidth), AutoHeight(), Margins(indent, padding), Spacing(0, 10),
                Backgrounds({.Focused = theme::kFocusFill, .Hover = theme::kHoverFill}));
}
constexpr auto kQuestionRow = Row(kRowIndent, 4);
constexpr auto kTextRow = Row(kRowIndent, 0);
constexpr auto kLinkRow =
    Layout(Row(kRowIndent - kArrowWidth - kArrowGap, 4), Set(Attribute::SpacingX, kArrowGap));
constexpr auto kTitleRow = Row(20, 4);

// A text that wraps, and makes its row higher, when it is too long for one line.
constexpr auto Line(int width) {
  return Layout(Width(width), AutoHeight(), style::kMiddle,
                SetInProportion(Attribute::LabelMinHeight, kLineHeight));
}
constexpr auto Prompt(int width) { return Layout(style::kBody, Line(width)); }
constexpr auto kPrompt = Prompt(kPromptWidth);
// All values end at the same edge.
constexpr auto kSwitchPrompt = Prompt(kPromptWidth + kValueWidth - kSwitchWidth);
constexpr auto kSubtitle = Layout(style::kHeading, Line(kPromptWidth + kValueWidth));
constexpr auto kTextPrompt =
    Layout(style::Text(theme::kBodySize, theme::kMuted), Line(kPromptWidth));
constexpr auto kTextValue = Layout(style::kBody, Line(kValueWidth), Set(Attribute::TextX, 3));
constexpr auto kDenseSubtitle = Layout(kSubtitle, FontSize(theme::kCaptionSize));
constexpr auto kDensePrompt = Layout(style::kCaption, Width(kValueWidth), AutoHeight());
constexpr auto kDenseValue =
    Layout(style::Text(theme::kCaptionSize, theme::kText), Width(kPromptWidth), AutoHeight());

constexpr auto kLinkText = Layout(
    Size(750, kLineHeight), FontSize(theme::kBodySize),
    TextColors({theme::kText, theme::kAccent, theme::kDisabled, theme::kAccent, theme::kAccent}));
constexpr auto kLink = Layout(kLinkText, AlignCaption(Along::Start, Along::Centre));
// The arrow is the button's own, so that it leads back as the path does.
constexpr auto kTitleButton = Layout(
    kLinkText, Width(736), Font(kBoldFontFile), Set(Attribute::TextAlignSecondary, Along::Centre),
    Set(Attribute::TextX, 5), LeadingIcon(20, ImageId::BackArrowLit, ImageId::BackArrowLit));
constexpr auto kSubmenuArrow =
    Layout(Size(kArrowWidth, kLineHeight), Set(Attribute::Image, ImageId::SubmenuArrow));
constexpr auto kSeparator = Layout(Size(750, 10), TextColor(theme::kRaised));

constexpr auto kField = Layout(Size(kValueWidth, kLineHeight), style::kField);
constexpr auto kClockField =
    Layout(kField, Margins(8, 8), Set(Attribute::TextColorFocused, theme::kAccent));
constexpr auto kEditField = Layout(kField, Enable(Attribute::AutoCommit));
constexpr auto kDropDown =
    Layout(kField, style::kListRows, Set(Attribute::ListBackgroundColor, theme::kRaised));
constexpr auto kCheckbox =
    Layout(Size(kSwitchWidth, kLineHeight), Inset(1, 1),
           TextColors({theme::kText, theme::kText, theme::kDisabled, theme::kText, theme::kText}));

constexpr auto Indicator(int width) {
  return Layout(Size(width, kLineHeight), FontSize(theme::kCaptionSize), TextColor(theme::kAccent));
}
constexpr auto kIndicator = Indicator(kIndicatorWidth);
constexpr auto kWideIndicator = Indicator(2 * kIndicatorWidth);
template <int kIndicators>
constexpr auto kPromptBefore = Prompt(kPromptWidth - kIndicators * kIndicatorWidth);

constexpr LayoutRun kRuns[] = {
    {LayoutId::QuestionRow, kQuestionRow},
    {LayoutId::ClockRow, kQuestionRow},
    {LayoutId::TextRow, kTextRow},
    {LayoutId::LinkRow, kLinkRow},
    {LayoutId::TitleRow, kTitleRow},

    {LayoutId::Prompt, kPrompt},
    {LayoutId::CheckboxPrompt, kSwitchPrompt},
    {LayoutId::OneOfPrompt, kPrompt},
    {LayoutId::SubtitlePrompt, kSubtitle},
    {LayoutId::TextPrompt, kTextPrompt},
    {LayoutId::LinkPrompt, kLink},
    {LayoutId::TitleButton, kTitleButton},
    {LayoutId::SubmenuArrow, kSubmenuArrow},
    {LayoutId::RowSeparator, kSeparator},

    {LayoutId::TextValue, kTextValue},
    {LayoutId::EditField, kEditField},
    {LayoutId::DropDown, kDropDown},
    {LayoutId::Checkbox, kCheckbox},
    {LayoutId::DateValue, kClockField},
    {LayoutId::TimeValue, kClockField},

    {LayoutId::DenseSubtitlePrompt, kDenseSubtitle},
    {LayoutId::DenseTextPrompt, kDensePrompt},
    {LayoutId::DenseTextValue, kDenseValue},

    {LayoutId::FirstLevelPrompt + 0, kPromptBefore<1>},
    {LayoutId::FirstLevelPrompt + 1, kPromptBefore<2>},
    {LayoutId::FirstLevelPrompt + 2, kPromptBefore<3>},
    {LayoutId::FirstLevelPrompt + 3, kPromptBefore<4>},
    {LayoutId::FirstLevelPrompt + 4, kPromptBefore<2>},
    {LayoutId::Indicator, kIndicator},
    {LayoutId::WideIndicator, kWideIndicator},
    {LayoutId::VoltageIndicator, kWideIndicator},
};

}  // namespace

constexpr LayoutTable kQuestionRowLayout = kRuns;

}  // namespace qorv
