#include "engine/strings/glyphs.h"
#include "generated/string_ids.h"
#include "platform/efi/runtime_services.h"
#include "platform/variable.h"
#include "tests/forms/forms_fixture.h"

namespace qorv::test {
namespace {

using HiiStrings = FormsTest;

TEST_F(HiiStrings, ALookupFallsBackToTheClosestLanguageAndThenToEnglish) {
  ASSERT_OK(device.Install(Form(1)));
  ASSERT_OK(
      (Variable{u"PlatformLang", efi::kGlobalVariable}.WriteAs("de-DE", efi::kStoredRuntime)));
  EXPECT_EQ(SetupText(StringId::Enabled), u"Aktiviert");
  EXPECT_EQ(HiiText(device.Handle, device.Title), u"Test device");
  for (const auto& [language, text] : {std::pair{"fr", u"Activé"},
                                       {"fr-CA", u"Activé"},
                                       {"f", u"Enabled"},
                                       {"sv-SE", u"Enabled"}}) {
    EXPECT_EQ(GetHiiString(gSetupHiiHandle, StringId::Enabled, language), text) << language;
  }
  EXPECT_EQ(GetHiiString(device.Handle, StringId{500}), std::nullopt);
}

TEST_F(HiiStrings, ANewStringHasOneIdInEveryLanguage) {
  const StringId id = AddHiiString(gSetupHiiHandle, u"new");
  EXPECT_EQ(HiiSetStringForLanguage(gSetupHiiHandle, id, "en-US", u"English"), id);
  EXPECT_EQ(HiiSetStringForLanguage(gSetupHiiHandle, id, "sv-SE", u"Swedish"), kInvalidString);
  EXPECT_EQ(GetHiiString(gSetupHiiHandle, id, "ko-KR"), u"new");
  EXPECT_EQ(GetHiiString(gSetupHiiHandle, id, "en-US"), u"English");
}

TEST_F(HiiStrings, TextsAreMeasuredAndDrawnInCells) {
  EXPECT_EQ(GetHiiStringGlyphLength(u"abc"), 3 * 19);
  EXPECT_EQ(
      GetStringMaxLineColumns(gSetupHiiHandle, AddHiiString(gSetupHiiHandle, u"ab\r\nabcd\r\nabc")),
      4);
  TextBitmap bitmap;
  ASSERT_OK(RenderStringToBitmap(u"abc", 0xFFFFFF, 0, bitmap));
  EXPECT_EQ(bitmap.Width, 24);
  EXPECT_EQ(bitmap.Height, 19);
}

}  // namespace
}  // namespace qorv::test
