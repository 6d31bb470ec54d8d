/*
 * Changes and clears the administrator password through its dialog and checks the result with the
 * password engine, not just by the messages on the screen. The PasswordDialog fixture sets a first
 * password and opens the dialog again, so its tests begin with three fields: current, new and
 * repeated. Submit fills the fields in that order and confirms. The last test uses a driver's
 * password question instead, where the driver itself can refuse.
 */
#include "engine/security/passwords.h"
#include "tests/setupapp/setup_test_support.h"
#include "tests/support/form_set_driver.h"

namespace qorv::test {
namespace {

constexpr char kQuestion[] = "Administrator Password";

bool IsAdministratorPassword(std::u16string_view text) {
  return MatchSystemPassword(Secret(text)) == AccessLevel::Administrator;
}

// Enter moves on to the next field, and from the last one to Ok.
void Submit(std::initializer_list<std::u16string_view> fields) {
  for (const std::u16string_view field : fields) {
    Type(field);
    Press(kEnter);
  }
  Press(kEnter);
}

class PasswordDialog : public testing::Test {
 protected:
  PasswordDialog() {
    BootIntoSetup();
    Activate("Security");
    Activate(kQuestion);
    EXPECT_FALSE(Shows("Enter Current Password"));
    // No password exists yet, so the dialog has two fields. The first \b meets an empty field and
    // does nothing, and the last one removes the x, which makes both entries Old+1.
    Submit({u"\bOld+1x\b", u"Old+1"});
    Activate(kQuestion);
  }
};

TEST_F(PasswordDialog, EveryRefusalKeepsThePasswordAndAsksForItAgain) {
  const std::pair<std::array<std::u16string_view, 3>, std::string> cases[] = {
      {{u"", u"new", u"new"}, "Invalid Password"},
      {{u"old+1", u"x", u"y"}, "Invalid Current Password. Retry?"},
      {{u"Old+1", u"ab", u"ab"}, "Invalid Password"},
      {{u"Old+1", u"new", u"neW"}, "Invalid Password"},
      {{u"", u"", u""}, "Invalid Password"}};
  // The dialog stays open after each refusal, so the next case starts by typing the current
  // password again.
  for (const auto& [typed, message] : cases) {
    EXPECT_TRUE(Shows("Enter Current Password"));
    Submit({typed[0], typed[1], typed[2]});
    EXPECT_TRUE(Shows(message)) << message;
    Answer("Ok");
    EXPECT_TRUE(IsAdministratorPassword(u"Old+1"));
  }

  // What was typed before a cancel counts no more.
  Type(u"Old+1");
  PressKeys({ScanCode::F10, kEscape, kEnter});
  // The current password is left empty. Had the one typed before the cancel survived, this change
  // would go through.
  Submit({u"", u"new", u"new"});
  EXPECT_TRUE(Shows("Invalid Password"));
}

TEST_F(PasswordDialog, ChangesWithinTheLengthLimitAndClearsAfterAWarning) {
  const std::u16string longest(20, u'k');
  // Of the 23 characters typed, the last three are dropped at the limit of 20, so the new password
  // equals its repetition.
  Submit({u"Old+1", longest + u"kkk", longest});
  EXPECT_TRUE(IsAdministratorPassword(longest));
  EXPECT_EQ(FocusedRow(), kQuestion);

  Activate(kQuestion);
  Submit({longest, u"", u""});
  // Declining the warning keeps the password, and the dialog then takes all its fields anew.
  Answer("Cancel");
  EXPECT_TRUE(GetInstalledPasswords().Administrator);
  Submit({longest, u"", u""});
  EXPECT_TRUE(Shows("Clear Old Password. Continue?"));
  Answer("Ok");
  EXPECT_FALSE(GetInstalledPasswords().Administrator);
}

TEST_F(PasswordDialog, KeepsSpacesAsThePromptAtStartUpDoes) {
  Submit({u"Old+1", u"two words", u"two words"});
  EXPECT_TRUE(IsAdministratorPassword(u"two words"));
}

TEST(Password, ADriversRefusalIsReportedAndStoresNothing) {
  FormSetDriver card("5B0E7A19-C4D2-4863-B1F5-0A9D36E8C701"_guid, u"Card");
  card.OnCallback = [](const FormSetDriver::Call& call) {
    // Refuses while the value is about to change, before anything is stored.
    return call.Action == efi::BrowserAction::Changing ? Status::AccessDenied : Status::Success;
  };
  const ifr::Question question = {1, 0, ifr::kCallback, ifr::kBufferStore, card.Text(u"Key")};
  ASSERT_OK(card.Install(ifr::Form(1, ifr::Password(question, 8))));
  BootIntoSetup();
  OpenTab("Advanced");
  Activate("Card");
  Activate("Key");
  Submit({u"abc", u"abc"});
  EXPECT_THAT(ScreenTexts(), Contains(HasSubstr("password could not be changed")));
  Answer("Ok");
  // With nothing stored the dialog still has no current password to ask for.
  EXPECT_TRUE(Shows("Create New Password"));
  EXPECT_FALSE(Shows("Enter Current Password"));
}

}  // namespace
}  // namespace qorv::test
