#include "gui/controls/widgets/text_area.h"

#include <gmock/gmock.h>

#include "platform/text.h"
#include "tests/controls/controls_fixture.h"
#include "tests/probes/gallery/fake_keyboard.h"

namespace qorv::test {
namespace {

using enum ScanCode;

class TextArea : public ControlsTest {
 protected:
  CTextArea& AddArea(std::u16string_view text, uint16_t maxLength = 100) {
    return AddFocused<CTextArea>(
        FocusableLook(), {ValueKind::String, std::u16string(text), TextLimits{0, maxLength}},
        {100, 100, 380, 360});
  }
};

TEST_F(TextArea, EditsAtTheCaret) {
  auto& area = AddArea(u"1111\n2222", 13);
  Keys({kBackspace, Up, Right, Right, Down, u'a', Down, kEnter, Left, kBackspace, u'b'});
  EXPECT_EQ(Narrow(area.GetEditText()), "1111\n22b\n22");

  Click(PointIn(area, 2, 10));
  TypeText(u"c");
  Click(PointIn(area, 2, 340));
  TypeText(u"def");
  EXPECT_EQ(Narrow(area.GetEditText()), "c1111\n22b\n22d");
}

TEST_F(TextArea, HomeAndEndKeepToTheCaretsLine) {
  auto& area = AddArea(u"one\ntwo two\n");
  Keys({Down, Right, End, u'a', Home, u'b', Up, End, u'c'});
  EXPECT_EQ(Narrow(area.GetEditText()), "onec\nbtwo twoa\n");

  Click(PointIn(area, 2, 340));  // The empty line after the final line feed.
  Keys({Home, End, u'd'});
  EXPECT_EQ(Narrow(area.GetEditText()), "onec\nbtwo twoa\nd");
}

TEST_F(TextArea, RefusesATenthLine) {
  auto& area = AddArea(u"");
  TypeText(u"1\r2\r3\r4\r5\r6\r7\r8\r9\r!");
  EXPECT_EQ(Narrow(area.GetEditText()), "1\n2\n3\n4\n5\n6\n7\n8\n9!");
  EXPECT_THAT(gFieldMessages, testing::ElementsAre("Warning: limit the lines to 9 maximum."));
}

TEST_F(TextArea, ClampsTheCaretToANewTextAndHandsBackAnEmptiedOne) {
  auto& area = AddArea(u"a long text");
  Click(PointIn(area, 300, 300));
  area.SetData(u"ab");
  Keys({kBackspace, kBackspace});
  EXPECT_EQ(Narrow(std::get<std::u16string>(area.GetData())), "ab");
  Focus(gallery_.Add<CTextArea>({600, 100, 100, 100}, FocusableLook()));
  EXPECT_EQ(Narrow(std::get<std::u16string>(area.GetData())), "");
}

using KeyboardWindow = ControlsTest;

TEST_F(KeyboardWindow, IsDraggedOnlyByItsBarAndStaysOnTheScreen) {
  const auto start = kit::Rect::FromSize(300, 300, 400, 100);
  auto& window = ShowFakeKeyboard(gallery_.Page(), start);
  EXPECT_EQ(window.GetChildContainer()->GetBounds(), start);
  EXPECT_EQ(window.GetElement()->GetY(), 280);

  Drag({500, 350}, {100, 100});
  EXPECT_EQ(GetOnScreenKeyboardArea(), start);
  Drag({500, 290}, {20, 760});
  EXPECT_EQ(GetOnScreenKeyboardArea(), kit::Rect::FromSize(2, 666, 400, 100));
}

}  // namespace
}  // namespace qorv::test
