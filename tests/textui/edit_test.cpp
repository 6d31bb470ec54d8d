#include "engine/security/drive_security.h"
#include "engine/security/passwords.h"
#include "engine/session/exit_actions.h"
#include "engine/textui/date_time_handlers.h"
#include "engine/variables/form_tables.h"
#include "platform/services.h"
#include "tests/boot/fake_devices.h"
#include "tests/textui/device_form.h"

namespace qorv::test {
namespace {

using enum ScanCode;
using namespace ifr;

constexpr char kInvalidRange[] = "Invalid Input Range";
constexpr char kInvalidPassword[] = "Invalid Password";

class Edit : public DeviceForm {
 protected:
  struct Step {
    std::u16string_view Keys;
    std::string Value;
    const char* Message = nullptr;
  };

  // Types into the selected control, step after step.
  static void ExpectSteps(std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(testing::PrintToString(std::u16string(step.Keys)));
      Type(step.Keys);
      if (step.Message) Dismiss(step.Message);
      EXPECT_EQ(SelectedValue(), step.Value);
    }
  }

  static void Answer(const std::string& title, std::u16string_view text) {
    ASSERT_TRUE(Shows(title)) << "no \"" << title << "\" in\n" << ScreenText();
    Type(text);
    Press(kEnter);
  }

  static efi::Time Clock() {
    efi::Time time{};
    EXPECT_OK(gRuntimeServices->GetTime(&time, nullptr));
    return time;
  }
};
IN_BOTH_GEOMETRIES(Edit);

TEST_P(Edit, OptionsAreSteppedAndChosenFromAList) {
  Start();
  OpenTab("Boot");
  ExpectSteps({{u"+", "[Native Resolution]"}, {u"+", "[Disabled]"}, {u"-", "[Native Resolution]"}});
  PressKeys({kEnter, Up});
  ExpectScreen("OptionList");
  Press(kEscape);
  EXPECT_EQ(SelectedValue(), "[Native Resolution]");
  PressKeys({kEnter, Down, kEnter});
  EXPECT_EQ(SelectedValue(), "[Disabled]");
  EXPECT_FALSE(gResetAfterSetup);

  Activate("Legacy Compatibility");
  ExpectSteps({{u"+", "[Disabled]"}});
  EXPECT_FALSE(Shows("Boot Devices"));
  EXPECT_TRUE(gResetAfterSetup);
}

TEST_P(Edit, TheLanguageChangesAtOnce) {
  Start();
  OpenTab("Main");
  Type(u"++++");
  ExpectScreen("WideGlyphs");
}

TEST_P(Edit, PlusAndMinusMoveABootOption) {
  Start([] {
    for (const uint16_t number : {1, 2, 3}) StoreOption(number);
    StoreOrder({1, 2, 3});
  });
  OpenTab("Boot");
  Select("Boot Option #1");
  ExpectSteps({{u"+", "[Option 1]"}, {u"-", "[Option 2]"}});
  Select("Boot Option #3");
  ExpectSteps({{u"-", "[Option 3]"}, {u"+", "[Option 1]"}});
  EXPECT_EQ(CachedOrder(), (Order{2, 3, 1}));
}

TEST_P(Edit, AValueThatIsNoOptionIsRepairedAtItsFullWidth) {
  std::ranges::fill(driver_.Stored, 0xEE);
  const Ifr large = Option<uint32_t>(0x30000, 0, driver_.Text(u"Large"));
  const Ifr small = Option<uint32_t>(0x20000, 0, driver_.Text(u"Small"));
  Open(OneOf<uint32_t>(Asking(u"Plain", 0), large + small) +
       OneOf<uint32_t>(Asking(u"With default", 4), large + small + Default<uint32_t>(0, 0x30000)));
  EXPECT_EQ(Cached<uint32_t>(0), 0x20000U);
  EXPECT_EQ(Cached<uint32_t>(4), 0x30000U);
  EXPECT_EQ(Cached<uint8_t>(8), 0xEE);
}

TEST_P(Edit, AnOrderedListShowsAndStoresItsOrder) {
  driver_.Stored[0] = 3, driver_.Stored[1] = 1, driver_.Stored[2] = 2, driver_.Stored[3] = 9,
  driver_.Stored[4] = 9;
  Ifr options;
  for (const uint8_t value : {1, 2, 3})
    options += Option(value, 0, driver_.Text(std::u16string(1, u'A' + value - 1)));
  Open(Scope(Ask(IfrOp::OrderedList, Asking(u"Order", 0), uint8_t{4}, uint8_t{0}), options));
  EXPECT_EQ(SelectedValue(), "[C] [A] [B]");
  PressKeys({kEnter, u'+', Down, Down, u'-', u'+', u'+', kEnter});
  EXPECT_EQ(SelectedValue(), "[B] [C] [A]");
  EXPECT_EQ((Cached<std::array<uint8_t, 5>>(0)), (std::array<uint8_t, 5>{2, 3, 1, 0, 9}));
}

TEST_P(Edit, NumbersStayInTheirRange) {
  Start();
  OpenTab("Boot");
  Select("Start-Up Delay (s)");
  ExpectSteps({{u"+", "4"},
               {u"6x0\r", "60"},
               {u"+", "60"},
               {u"61\r", "60", kInvalidRange},
               {u"65540\r", "60", kInvalidRange},
               {u"\b\r", "6"},
               {u"\b\r", "1"},
               {u"-", "1"}});
  Type(u"12");
  PressKeys({Down, Up});
  EXPECT_EQ(SelectedValue(), "12") << "leaving the field commits it";

  OpenTab("Tuning");
  Press(u'+');
  Select("Core Voltage Offset (mV)");
  ExpectSteps({{u"-", "-5"},
               {u"++", "5"},
               {u"\b-300\r", "-300"},
               {u"-", "-300"},
               {u"301\r", "-300", kInvalidRange}});
}

TEST_P(Edit, WideAndHexadecimalNumbersDoNotWrapAround) {
  const auto hex = efi::IfrNumeric::kDisplayHex;
  Open(Numeric<uint64_t>(Asking(u"Wide", 0)) +
       Ask(IfrOp::Numeric, Asking(u"Hex", 8), hex, uint8_t{0x10}, uint8_t{0xF0}, uint8_t{0x20}));
  ExpectSteps({{u"18446744073709551615\r", "18446744073709551615"},
               {u"+", "18446744073709551615"},
               {u"18446744073709551617\r", "18446744073709551615", kInvalidRange}});
  Select("Hex");
  ExpectSteps({{u"", "10"}, {u"Eg5\r", "e5"}, {u"+", "e5"}, {u"120\r", "e5", kInvalidRange}});
}

TEST_P(Edit, AnInconsistentValueHoldsTheUserUntilItIsMended) {
  const Ifr check = Check(IfrOp::InconsistentIf, Is(1, 7), driver_.Text(u"Seven is taken"));
  Open(Numeric(Asking(u"Channel", 0), check) + Checkbox(Asking(u"Other", 1)));
  Type(u"7\r");
  for (const ScanCode key : {Down, Escape, F10}) {
    Press(key);
    Dismiss("Seven is taken");
    EXPECT_EQ(SelectedPrompt(), "Channel");
  }
  EXPECT_TRUE(hotKeysRun_.empty());
  PressKeys({u'+', Down});
  EXPECT_EQ(SelectedPrompt(), "Other");
}

TEST_P(Edit, TheDateIsTypedAndSteppedAndStaysARealOne) {
  Start();
  OpenTab("Main");
  Select("System Date");
  ExpectSteps({{u"01\r31\r2025\r", "[Friday 01/31/2025]"},
               {u"27\t", "[Friday 01/31/2025]", kInvalidRange},
               {u"+\t\t", "[Wednesday 01/01/2025]"},
               {u"\t-\t\t+", "[Saturday 02/01/2025]"},
               {u"+\t-\t\t-", "[Friday 02/28/2025]"}});
  PressKeys({u'9', kEscape});
  EXPECT_EQ(SelectedValue(), "[Friday 02/28/2025]");
  EXPECT_EQ(Clock().Day, 28);
}

TEST_P(Edit, TheTimeIsTypedAndSteppedAndRunsOn) {
  Start();
  OpenTab("Main");
  Select("System Time");
  Type(u"24\r");
  Dismiss(kInvalidRange);
  Type(u"\t\t23\r00\r");
  PressKeys({{efi::kCharTab, efi::kLeftShift}, u'-', kTab, kTab, u'+', kEnter});
  EXPECT_EQ(SelectedValue().substr(0, 7), "[00:59:");
  EXPECT_EQ((Order{Clock().Hour, Clock().Minute}), (Order{0, 59}));
  const std::string before = SelectedValue();
  RunFor(2s);
  EXPECT_NE(SelectedValue(), before);
}

TEST_P(Edit, TheInstalledHandlersLeaveOnlyTheTimeAsItWas) {
  Start();
  InstallDateTimeHandlers();
  OpenTab("Main");
  EXPECT_FALSE(Shows("System Date"));
  const efi::Time before = Clock();
  Press(Down);
  Type(u"07\r");
  EXPECT_EQ(Clock().Month, before.Month);
  Type(u"+\t");
  EXPECT_EQ(Clock().Day, before.Day + 1);
  Select("System Time");
  Type(u"05\r");
  EXPECT_EQ(Clock().Hour, 5);

  OpenTab("Boot");
  EXPECT_FALSE(Shows("Start-Up Delay"));
  Press(Down);
  Type(u"+9\r");
  EXPECT_EQ(GetVariableValue<uint16_t>(VariableIndex::Timeout), 3);
}

TEST_P(Edit, AStringNeedsItsLengthAndItsDriversConsent) {
  Open(Ask(IfrOp::String, Asking(u"Name", 0, kCallback), uint8_t{2}, uint8_t{4}, uint8_t{0}));
  ExpectSteps(
      {{u"\rabcde\r", "abcd"}, {u"\r\b\b\b\r", "abcd", kInvalidRange}, {u"\r\b\b\r", "ab"}});
  PressKeys({kEnter, u'x', kEscape});
  EXPECT_EQ(SelectedValue(), "ab");
  RefuseChanges();
  ExpectSteps({{u"\rzz\r", "ab"}});
  EXPECT_EQ((Cached<std::array<char16_t, 4>>(0)), (std::array<char16_t, 4>{u'a', u'b'}));
}

TEST_P(Edit, ButtonsCallTheirDriverAndLoadDefaults) {
  const StringId reset = driver_.Text(u"Reset");
  Open(Numeric(Asking(u"Level", 0), Default(0, 4)) + Action(9, driver_.Text(u"Run")) +
       Scope(Op(IfrOp::ResetButton, reset, reset, uint16_t{0}), {}));
  Order changed;
  driver_.OnCallback = [&](const FormSetDriver::Call& call) {
    if (call.Action == efi::BrowserAction::Changed) changed.push_back(call.QuestionId);
    return Status::Success;
  };
  Type(u"8\r");
  Activate("Run");
  EXPECT_EQ(changed, Order{9});
  Activate("Reset");
  EXPECT_EQ(Cached<uint8_t>(0), 4);
}

TEST_P(Edit, APasswordIsSetChangedAndCleared) {
  Start();
  OpenTab("Main");
  Activate("Security");
  const SetupControlRecord& control =
      ControlOf(VariableIndex::PasswordStore, PasswordStoreLayout::kAdminPassword);
  Activate("Administrator Password");
  Answer("Create New Password", u"ab");
  Dismiss(kInvalidRange);
  Type(u"\rsecret\rsecrat\r");
  Dismiss(kInvalidPassword);
  EXPECT_FALSE(IsPasswordControlSet(control));

  Type(u"\rsecret\rsecret");
  ExpectScreen("Password");
  Press(kEnter);
  EXPECT_TRUE(CheckPasswordControl(control, Secret(u"secret")));
  EXPECT_NE(
      GetVariableValue<char16_t>(VariableIndex::PasswordStore, PasswordStoreLayout::kAdminPassword),
      u's');

  Press(kEnter);
  Answer("Enter Current Password", u"guess");
  Dismiss(kInvalidPassword);
  Type(u"\rsecret\r\r");
  PressKeys({Right, kEnter});
  Answer("Create New Password", u"");
  Dismiss("Clear Old Password");
  EXPECT_FALSE(IsPasswordControlSet(control));
}

TEST_P(Edit, ADrivesPasswordIsAskedForBeforeItIsRemoved) {
  const FakeSataDisk disk;
  const auto isProtected = [] {
    return GetVariableValue<IdeSecurityConfig>(VariableIndex::IdeSecDev).Enabled != 0;
  };
  Start();
  OpenTab("Main");
  Activate("Security");
  Activate("Fake Disk");
  Activate("Drive User Password");
  Answer("Create New Password", u"secret");
  Answer("Confirm New Password", u"secret");
  ASSERT_TRUE(isProtected());
  EXPECT_EQ(GetVariableValue<IdeSecurityConfig>(VariableIndex::IdeSecDev).UserPassword[0], 0);

  Press(kEnter);
  Answer("Enter Current Password", u"guess");
  Dismiss(kInvalidPassword);
  EXPECT_TRUE(isProtected());
  Type(u"\rsecret\r\r\r");
  EXPECT_FALSE(isProtected());
}

TEST_P(Edit, SaveAllChangesStoresWhatSaveAllSetupValuesDoes) {
  const auto stored = [] {
    std::vector<Bytes> values;
    for (uint32_t index = 0; index < gVariableList.size(); ++index)
      values.push_back(Copy(GetSetupVariable(index)));
    return values;
  };
  const auto change = [](std::u16string_view delay, char16_t step) {
    OpenTab("Boot");
    Select("Start-Up Delay (s)");
    Type(delay);
    Select("Page Animations");
    Press(step);
  };
  Start();
  change(u"17\r", u'+');
  ASSERT_OK(SaveAllSetupValues());
  const std::vector<Bytes> expected = stored();
  change(u"2\r", u'-');
  ASSERT_OK(SaveAllSetupValues());
  ASSERT_NE(stored(), expected);
  change(u"17\r", u'+');
  ASSERT_OK(SaveAllChanges(nullptr));
  EXPECT_EQ(stored(), expected);
}

}  // namespace
}  // namespace qorv::test
