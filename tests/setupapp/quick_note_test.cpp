/*
 * Types notes into the quick note window and compares them with the stored variable, which changes
 * just on a save.
 */
#include "platform/text.h"
#include "tests/firmware/faults.h"
#include "tests/setupapp/setup_test_support.h"

namespace qorv::test {
namespace {

constexpr Variable kMyNote{u"MyNote", "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid};

TEST(QuickNote, OnlySavingChangesTheStoredNote) {
  BootIntoSetup();
  Press(ScanCode::F9);
  Type(u"tried 42x");
  // The first save fails and is reported. The note has to survive that, so that the second attempt
  // can store it.
  gVariableWriteFault.FailOnce();
  Answer("Save & Exit");
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("could not be stored")));
  Answer("Ok");
  Answer("Save & Exit");
  EXPECT_EQ(kMyNote.Value().size(), 1024);

  Press(ScanCode::F9);
  Answer("Clear All");
  EXPECT_FALSE(Shows("tried 42x"));
  // Clearing was not saved, so reopening brings the stored note back.
  PressKeys({kEscape, ScanCode::F9});
  EXPECT_TRUE(Shows("tried 42x"));
}

TEST(QuickNote, TheWarningAboutATenthLineLosesNothing) {
  BootIntoSetup();
  Press(ScanCode::F9);
  // The ninth \r would start a tenth line and is refused, so the ! lands at the end of line nine.
  Type(u"1\r2\r3\r4\r5\r6\r7\r8\r9\r");
  EXPECT_TRUE(Shows("limit the lines to 9 maximum."));
  Answer("Ok");
  Type(u"!");
  EXPECT_THAT(TextFaults(), IsEmpty());
  SaveScreenshot("full_note");
  Answer("Save & Exit");
  EXPECT_EQ(Utf16FromBytes(kMyNote.Value()), u"1\n2\n3\n4\n5\n6\n7\n8\n9!");
}

TEST(QuickNote, ANoteWithoutAnEndIsCut) {
  ASSERT_OK(kMyNote.Write(BytesOfRange(std::u16string(900, u'i')), efi::kStoredRuntime));
  BootIntoSetup();
  Press(ScanCode::F9);
  Type(u"more");
  Answer("Save & Exit");
  // The note holds 512 characters, 1024 bytes, with its terminator. 511 remain of the 900, and the
  // typed text finds no room.
  EXPECT_EQ(Utf16FromBytes(kMyNote.Value()), std::u16string(511, u'i'));
}

}  // namespace
}  // namespace qorv::test
