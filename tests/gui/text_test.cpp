#include "gui/runtime/font_table.h"
#include "gui/runtime/label.h"
#include "platform/volume_files.h"
#include "tests/gui/recording_widget.h"

namespace qorv::test {
namespace {

// The font's digits are all equally wide, so the texts here are numbers and widths count digits.
class Text : public GuiFixture {
 protected:
  using Lines = std::vector<std::pair<size_t, size_t>>;

  CTextLayout Lay(std::u16string_view text, float digits, TextWrap wrap = TextWrap::LinesByWords) {
    CTextLayout layout;
    layout.Box = {0, 0, digits * digit_, 5000};
    layout.WrapMode = wrap;
    layout.SetText(text, paint_);
    kit::Canvas nowhere(0, 0, nullptr);
    layout.Draw(nowhere);
    return layout;
  }

  static Lines LinesOf(const CTextLayout& layout) {
    Lines lines;
    for (const CTextLayout::Line& line : layout.GetLines())
      lines.emplace_back(line.Start, line.End);
    return lines;
  }

  static CTextView& AddView(const kit::Rect& area) {
    auto& view = CreateWidget<CTextView>(Content());
    Place(*view.GetElement(), area).SetForegroundColor(kit::kWhite);
    return view;
  }

  kit::Paint paint_{.TextSize = 20, .Typeface = FindTypeface({})};
  float digit_ = paint_.GetAdvance(U'0');
};

TEST_F(Text, LinesBreakWhereTheyShould) {
  struct Case {
    std::u16string_view Text;
    float Digits;
    Lines Expected;
    int Count;
  };
  const Case cases[] = {
      {u"12 34", 4, {{0, 2}, {3, 5}}, 2},
      {u"12   34", 2, {{0, 4}, {5, 7}}, 2},
      {u"12345", 2, {{0, 2}, {2, 4}, {4, 5}}, 3},
      {u"12", 0.5, {{0, 1}, {1, 2}}, 2},
      {u"1\n\n2\n", 9, {{0, 1}, {2, 2}, {3, 4}, {5, 5}}, 3},
      {u"12 \n 3", 2, {{0, 3}, {4, 6}}, 2},
      {u"\\x1b[;44;m1234", 9, {{0, 4}}, 1},
      {u"\U0001F600\U0001F600", 0.1, {{0, 2}, {2, 4}}, 2},
      {u"", 9, {{0, 0}}, 1},
      {u"12", 0, {{0, 0}}, 0},
  };
  for (const Case& c : cases) {
    const CTextLayout layout = Lay(c.Text, c.Digits);
    EXPECT_EQ(LinesOf(layout), c.Expected) << Narrow(c.Text);
    EXPECT_EQ(layout.CountLines(), c.Count) << Narrow(c.Text);
  }

  EXPECT_EQ(LinesOf(Lay(u"12 34", 4, TextWrap::OneLineByWords)), (Lines{{0, 2}}));
  EXPECT_EQ(Lay(u"123456", 2.5, TextWrap::LinesByCharacters).CountLines(), 2);
  EXPECT_EQ(Lay(std::u16string(80, u'\n'), 9).GetLines().size(), CTextLayout::kMaxLines);
}

TEST_F(Text, PointsMapToIndexes) {
  const CTextLayout layout = Lay(u"123\n456", 9);
  EXPECT_EQ(layout.CaretIndexAtX(1, 1.4 * digit_), 5U);
  EXPECT_EQ(layout.CaretIndexAtX(1, 1.5 * digit_), 6U);
  EXPECT_EQ(layout.CaretIndexAtX(0, 900), 3U);
  EXPECT_EQ(layout.CaretIndexAtX(99, -15), 4U);
  EXPECT_EQ(layout.CharIndexAtX(CaretMove::Up, 0, 1.2 * digit_), 2U);
  EXPECT_EQ(layout.CharIndexAtX(CaretMove::Down, 1, 1.2 * digit_), 5U);
  EXPECT_EQ(layout.CharIndexAtX(CaretMove::Down, 1, digit_), 5U);
  EXPECT_EQ(layout.CharIndexAtX(CaretMove::Down, 1, 900), 7U);
}

TEST_F(Text, EscapeSequencesSelectColors) {
  const std::pair<std::u16string_view, std::vector<std::pair<size_t, kit::Color>>> cases[] = {
      {u"a\x1b[1;33;mb\\x1b[;44;mc", {{1, 0xFFFFF100}, {2, 0xFFFFFF10}}},
      {u"\x1b[1;99;0ma", {{0, kit::kBlack}}},
      {u"\x1b[1;33ma;b;", {}},
      {u"\x1b[0000000000001;33;ma\x1b[;31;", {{1, 0xFFFF0037}}},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<std::pair<size_t, kit::Color>> found;
    for (const auto& [index, color] : FindColorChanges(text)) found.emplace_back(index, color);
    EXPECT_EQ(found, expected) << Narrow(text);
  }
}

TEST_F(Text, ASurrogatePairIsDrawnAsOneCharacter) {
  // The font has neither character, so both show its one box for missing glyphs.
  CTextView& view = AddView({0, 0, 100, 40});
  view.SetText(u"\U0001F600!");
  Settle();
  const std::vector<efi::BltPixel> pair = Screen().Pixels;
  view.SetText(u"\uE000!");
  Settle();
  EXPECT_TRUE(SameBytes(BytesOfRange(Screen().Pixels), BytesOfRange(pair)));
}

TEST_F(Text, ViewsAndLabelsSizeThemselves) {
  CTextView& view = AddView({0, 0, 0, 0});
  CElement& element = *view.GetElement();
  view.TextSize = 20;
  view.InsetX = 2;
  element.SetAutoSize(true);
  element.SetShadowEnabled(true);
  view.SetText(u"\x1b[;44;m123");
  EXPECT_EQ(element.GetBounds(), kit::Rect(0, 0, 3 * digit_ + 4 + 8, 24 + 4 + 8));

  element.SetAutoSize(false);
  element.SetAutoHeight(true);
  element.SetShadowEnabled(false);
  view.SetText(u"123 456 789");
  EXPECT_EQ(element.GetHeight(), 3 * 24 + 4);

  CLabel& label = *GetDesktop().GetPointerLabel();
  label.GetTextView().GetElement()->SetWidth(120);
  label.SetText(u"Tip");
  label.GetElement()->SetX(10);
  label.GetElement()->SetY(10);
  EXPECT_EQ(label.GetElement()->GetBounds(), kit::Rect::FromSize(10, 10, 126, 26));
  EXPECT_EQ(label.GetTextView().GetElement()->GetBounds(), kit::Rect::FromSize(13, 13, 120, 20));
}

TEST_F(Text, FontsFallBack) {
  EXPECT_NE(FindTypeface(kBoldFontFile), FindTypeface(kTextFontFile));
  EXPECT_EQ(FindTypeface(Guid{}), FindTypeface(kTextFontFile));
  // The built-in font has no Han, and borrows it while another font is loaded.
  EXPECT_EQ(kit::Paint{.TextSize = 20}.GetAdvance(U'中'), 20);

  ClearFontTable();
  EXPECT_EQ(AddFont(kTextFontFile, Buffer::Allocate(500)), Status::Unsupported);
  EXPECT_EQ(MeasureTextWidth(u"12", {.TextSize = 20, .Typeface = FindTypeface({})}), 2 * digit_);
}

}  // namespace
}  // namespace qorv::test
