#include "engine/post/post_screen.h"
#include "engine/screen/post_messages.h"
#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_console.h"
#include "engine/screen/text_format.h"
#include "tests/engine/post/post_support.h"

namespace qorv::test {
namespace {

using Lines = std::vector<std::u16string>;

struct TextScreen : testing::Test {
  TextScreen() {
    StartDriver();
    ClearScreenBuffer();
    FlushScreenBuffer();
  }

  // What a flush sends.
  static std::string Flushed() {
    const size_t start = DebugLog().size();
    MarkScreenDirty();
    FlushScreenBuffer();
    return DebugLog().substr(start);
  }
};

TEST_F(TextScreen, WrapsAtBlanksAndAlwaysAdvances) {
  const struct {
    std::u16string Text;
    size_t Width;
    Lines Expected;
  } cases[] = {
      {u"aaa bbb ccc", 8, {u"aaa bbb", u"ccc"}},
      {u"aaa bbb ccc", 7, {u"aaa", u"bbb ccc"}},
      {u"abcdefghijkl", 5, {u"abcde", u"fghij", u"kl"}},
      {u"\r\n\r\ra\n", 5, {u"", u"", u"", u"a"}},
      {u"ab", 0, {u"a", u"b"}},
      {u"設定設", 1, {u"設", u"定", u"設"}},
      {u"設定設", 5, {u"設定", u"設"}},
      {u"\x1B[1;33;44mab cd", 3, {u"\x1B[1;33;44mab", u"\x1B[1;33;44mcd"}},
      {std::u16string(200, u'x'), 1, Lines(200, u"x")},
  };
  for (const auto& [text, width, expected] : cases) EXPECT_EQ(WrapTextLines(text, width), expected);
}

TEST(TextFormat, StripsColoursAndParsesNumbers) {
  EXPECT_EQ(StripEscapeSequencesCopy(u"\\x1b[1;33;mF5 \x1B[mkey\x1B[1;3"), u"F5 key");
  EXPECT_EQ(ParseNumberString(u"-42", NumberBase::SignedDecimal), uint64_t(-42));
  EXPECT_EQ(ParseNumberString(u"1fz", NumberBase::Hexadecimal), 31U);
  EXPECT_EQ(ParseNumberString(u"12f", NumberBase::Decimal), 12U);
}

TEST_F(TextScreen, SendsOnlyWhatChanged) {
  WriteScreenText(0, 3, std::u16string(100, u'a'), kPlainAttribute);
  Flushed();
  EXPECT_EQ(Flushed(), "");
  WriteScreenText(50, 3, u"b", kKeepAttribute);
  EXPECT_EQ(Flushed(), "console: b\n");
  WriteScreenText(2, 3, u"c", kKeepAttribute);
  EXPECT_EQ(Flushed(), "console: aac\n");
  WriteScreenText(20, 3, u"設", kKeepAttribute);
  EXPECT_EQ(Flushed(), "console: 設\n");
  // The glyph's second cell comes back into view.
  WriteScreenText(20, 3, u"d", kKeepAttribute);
  EXPECT_EQ(Flushed(), "console: da\n");
  WriteScreenText(98, 30, u"yz", kHighlightAttribute);
  EXPECT_EQ(Flushed(), "console: y\n");
}

TEST_F(TextScreen, ColourSequencesTakeNoCells) {
  WriteScreenText(0, 0, u"a\x1B[1;37;44mb\x1B[mc", 0x70);
  Flushed();
  EXPECT_EQ(ShownRow(0), u"abc");
  EXPECT_THAT(std::vector(&gScreenBuffer.Attributes[0], &gScreenBuffer.Attributes[4]),
              ElementsAre(0x70, 0x1F, 0x70, 0x07));
}

TEST_F(TextScreen, DrawingStaysInsideTheBuffer) {
  WriteScreenText(90, 30, std::u16string(500, u'設'), 0x1F);
  WriteScreenText(SIZE_MAX, 1, u"x", 0x1F);
  DrawBox(95, 28, 400, 400, 0x1F, BoxStyle::FramedAndShadowed);
  DrawBox(200, 5, 10, 3, 0x1F, BoxStyle::Framed);
  SetScreenCellHighlight(u'x', ScreenBuffer::kCells);

  InitScreenBuffer();
  FillScreenRect(0, 0, 1000, 1000, 0x1F);
  EXPECT_EQ(std::ranges::count(gScreenBuffer.Attributes, 0x1F), 99 * 30);
}

TEST(PostMessages, AppearBelowTheBadgeAndScrollThere) {
  StartDriver();
  EXPECT_OK(gPostManager.PrintPostMessage(u"ab\rc"));
  EXPECT_EQ(gPostManager.PrintPostMessageEx(u"refused", 0), Status::Unsupported);
  EXPECT_OK(gPostManager.PrintPostMessageEx(u"one ", 1));
  EXPECT_OK(gPostManager.PrintPostMessage(u"line"));
  EXPECT_FALSE(ConsoleShows(u"cb"));

  EXPECT_OK(gPostManager.ShowPostTextScreen());
  EXPECT_EQ(gPostManager.ShowPostTextScreen(), Status::Unsupported);
  EXPECT_EQ((Lines{ShownRow(2), ShownRow(3), ShownRow(4)}), (Lines{u"", u"cb", u"one line"}));

  for (int i = 0; i < 40; ++i) EXPECT_OK(gPostManager.PrintPostMessage(Format(u"%d", i).c_str()));
  EXPECT_EQ((Lines{ShownRow(2), ShownRow(3), ShownRow(24), ShownRow(25)}),
            (Lines{u"", u"18", u"39", u""}));
  EXPECT_OK(gPostManager.PrintPostMessage((std::u16string(80, u'x') + u"rest").c_str()));
  EXPECT_EQ(ShownRow(25), u"rest");
}

TEST(PostMessages, FollowTheConsoleToASmallerScreen) {
  SetMachineSwitch("display", "640x480");
  StorePasswords(u"", u"", QuietBootMode::Off);
  StartDriver();
  EXPECT_EQ(std::pair(TextColumns, TextRows), (std::pair<size_t, size_t>(80, 25)));
  EXPECT_EQ(gPostManager.SetPostCursorPosition(80, 0), Status::Unsupported);

  std::u16string message;
  for (int i = 0; i < 60; ++i) message += Format(u"line %d\n", i);
  EXPECT_OK(gPostManager.PrintPostMessage(message.c_str()));
  EXPECT_EQ(ShownRow(24), u"line 59");
  size_t column = 0, row = 0;
  EXPECT_OK(gPostManager.GetPostCursorPosition(&column, &row));
  EXPECT_EQ(row, 24U);
}

}  // namespace

}  // namespace qorv::test
