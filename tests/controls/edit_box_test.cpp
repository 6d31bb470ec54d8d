/*
 * Types into edit boxes and checks the text shown, the events reported and the messages raised for
 * refused input. A helper puts a fresh, focused field with automatic commit on an empty page, so
 * that one test can run through a table of fields. Two tests put their own listener in place of
 * the recording one, either to read a global at the moment of the event or to answer through the
 * event's pointer.
 */
#include "gui/controls/widgets/edit_box.h"

#include <gmock/gmock.h>

#include "platform/text.h"
#include "tests/controls/controls_fixture.h"
#include "tests/probes/gallery/fake_keyboard.h"

namespace qorv::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

constexpr NumberRange kTenTo200{10, 200, 5, NumberFormat::UnsignedDecimal};
// The limits are unsigned, so -100 is stored as its two's complement and takes its sign back from
// a signed kind.
constexpr NumberRange kPlusMinus100{static_cast<uint64_t>(-100), 100, 1};

class EditBox : public ControlsTest {
 protected:
  CEditBox& AddField(const Binding& binding) {
    gallery_.NewPage();
    return AddFocused<CEditBox>(FieldLook() + Look{{Id::AutoCommit, true}}, binding);
  }
  static std::string Shown(const CEditBox& field) { return Narrow(field.TextView().GetText()); }
};

TEST_F(EditBox, MovesATypedNumberDownOntoItsSteps) {
  auto& field = AddField(NumberBinding(ValueKind::Uint8, 100, kTenTo200));
  TypeText(u"63\r");
  // 60, that is 10 + 10 * 5, is the highest step not above 63. The first digit typed replaces the
  // old 100.
  EXPECT_EQ(TakeEvents(), "edit, edit, select 60");
  EXPECT_EQ(Shown(field), "60");
}

TEST_F(EditBox, RefusesNumbersOutsideItsRange) {
  // 266 would pass as 10 if it were cut to the field's byte.
  for (const auto* typed : {u"201\r", u"9\r", u"266\r"}) {
    auto& field = AddField(NumberBinding(ValueKind::Uint8, 100, kTenTo200));
    TypeText(typed);
    // Taking the messages also empties the list for the next number.
    EXPECT_THAT(std::exchange(gFieldMessages, {}), ElementsAre("ERROR: Invalid Input Range"));
    EXPECT_THAT(TakeEvents(), Not(HasSubstr("select")));
    EXPECT_EQ(Shown(field), "100");
  }
}

TEST_F(EditBox, CommitsWhatTheKeysSay) {
  const NumberRange hex{0, 0xFFFF, 1, NumberFormat::Hex};
  const NumberRange wholeByte{0, 255, 10, NumberFormat::UnsignedDecimal};
  const NumberRange wholeWord{0, UINT64_MAX, 1, NumberFormat::UnsignedDecimal};
  const Binding name{ValueKind::String, u"ab", TextLimits{2, 4}};
  // A plus or minus on an untouched field steps the value, so -100 is typed after a backspace.
  // Steps stop inside the range: 240 goes to 250 but not to 260, and -99 stops at -100. The 64-bit
  // row starts one below the maximum, which its event prints as the signed -1. The hex row drops
  // the blank and the g and has room for four digits, A1F2 = 41458. A name shorter than 2
  // characters falls back to the old one without a select or a message.
  const struct {
    Binding Start;
    std::u16string_view Keys;
    const char* Shown;
    const char* LastEvent;
  } cases[] = {
      {NumberBinding(ValueKind::Int8, 0, kPlusMinus100), u"7\r", "7", "select 7"},
      {NumberBinding(ValueKind::Int8, 0, kPlusMinus100), u"\b-100\r", "-100", "select -100"},
      {NumberBinding(ValueKind::Int8, -99, kPlusMinus100), u"---", "-100", "select -100"},
      {NumberBinding(ValueKind::Uint8, 240, wholeByte), u"++", "250", "select 250"},
      {NumberBinding(ValueKind::Uint8, 10, wholeByte), u"--", "0", "select 0"},
      {NumberBinding(ValueKind::Uint64, -2, wholeWord), u"++", "18446744073709551615", "select -1"},
      {NumberBinding(ValueKind::Uint16, 0, hex), u"a g1F23\r", "A1F2", "select 41458"},
      {name, u"x yzw\r", "x yz", "select x yz"},
      {name, u"x\r", "ab", "edit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.Keys));
    auto& field = AddField(c.Start);
    TypeText(c.Keys);
    EXPECT_EQ(Shown(field), c.Shown);
    EXPECT_THAT(TakeEvents(), EndsWith(c.LastEvent));
    EXPECT_THAT(gFieldMessages, ElementsAre());
  }
}

TEST_F(EditBox, CommitsOnceWhenLeftAndTypesNothingForShiftTab) {
  auto& field = AddField({ValueKind::String, u"ab", TextLimits{0, 8}});
  auto& other = gallery_.Add<CEditBox>({100, 200, 240, 30}, FieldLook(),
                                       NumberBinding(ValueKind::Uint8, 10, kTenTo200));
  ShowFakeKeyboard(gallery_.Page(), kit::Rect::FromSize(500, 500, 400, 100));
  // Shift+Tab arrives as a tab character with a shift state, and that character must not end up in
  // the text.
  Keys({u'c', Keystroke(efi::kCharTab, efi::kLeftShift)});
  EXPECT_EQ(Shown(field), "c");
  Click(CenterOf(other));
  // The whole departure makes a single select, and the keyboard changes its layout for the number
  // field that now has the focus.
  EXPECT_EQ(TakeEvents(), "edit, select c");
  EXPECT_EQ(FakeKeyboardLayout(), KeyboardLayout::Decimal);
}

TEST_F(EditBox, TellsWhetherPlusOrMinusCommittedAString) {
  AddField({ValueKind::String, u"1.20", TextLimits{0, 8}});
  std::vector<int> flags;
  gallery_.OnEvent = [&](CControl&, ControlEventCode code, const ControlEventValue&) {
    // The flags are read inside the event, since they tell about the commit in progress.
    if (code == CONTROL_EVENT_SELECT) flags.push_back(gEditBoxCommitFlags);
  };
  TypeText(u"+-\r");
  EXPECT_THAT(flags, ElementsAre(kEditBoxCommitByPlus, kEditBoxCommitByMinus, 0));
}

TEST_F(EditBox, ReportsPasswordKeysAndShowsOnlyThoseAccepted) {
  auto& field = AddFocused<CEditBox>(FieldLook(), {ValueKind::Password, u"", TextLimits{0, 3}});
  auto& next = gallery_.Add<CEditBox>({100, 200, 240, 30}, FieldLook());
  std::u16string heard;
  gallery_.OnEvent = [&](CControl&, ControlEventCode, const ControlEventValue& value) {
    if (char16_t* const* character = std::get_if<char16_t*>(&value)) {
      heard += **character;
      // The value points at the character itself, so overwriting it is how a listener refuses the
      // x.
      if (**character == u'x') **character = kRejectedPasswordCharacter;
    }
  };
  TypeText(u"ax+bc\b\r");
  // The c is not reported because a, + and b already fill the three places. The backspace is, and
  // leaves two.
  EXPECT_EQ(Narrow(heard), "ax+b\b");
  EXPECT_EQ(Shown(field), "**");
  EXPECT_TRUE(next.Focused);
}

}  // namespace
}  // namespace qorv::test
