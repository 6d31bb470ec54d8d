#include "tests/textui/text_setup.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/boot/boot_options.h"
#include "engine/screen/screen_buffer.h"
#include "engine/screen/text_format.h"
#include "engine/session/defaults.h"
#include "engine/session/platform_languages.h"
#include "engine/session/setup_pages.h"
#include "engine/startup/enter_setup.h"
#include "engine/textui/application_lifetime.h"
#include "platform/efi/text_output.h"
#include "platform/services.h"
#include "tests/firmware/firmware.h"
#include "tests/support/printers.h"
#include "tests/support/setup_ui.h"

namespace qorv::test {
namespace {

constexpr size_t kTabRow = 1;
constexpr uint8_t kSelectedTab = 0x71;

decltype(efi::SimpleTextOutputProtocol::QueryMode) gQueryMode;

Status EFIAPI QueryFirstModeOnly(efi::SimpleTextOutputProtocol* self, size_t mode, size_t* columns,
                                 size_t* rows) {
  return mode == 0 ? gQueryMode(self, mode, columns, rows) : Status::Unsupported;
}

std::u16string Cells(size_t row, size_t first, size_t end) {
  std::u16string text;
  for (size_t column = first; column < end; column += IsWideGlyph(text.back()) ? 2 : 1)
    text += gShadowScreenBuffer.Characters[CellAt(column, row)];
  return text;
}

std::string Trimmed(std::u16string_view text) {
  text = TrimTrailingBlanks(text);
  return Utf8(text.substr(std::min(text.find_first_not_of(u' '), text.size())));
}

std::string PartOfSelection(size_t first, size_t end) {
  const UiControl* control = gUiApplication->CurrentPage()->SelectedControl();
  std::string text;
  for (size_t line = 0; control && line < control->Height(); ++line) {
    const std::string part = Trimmed(Cells(control->Row() + line, control->Column() + first,
                                           control->Column() + std::min(end, control->Width())));
    text += (text.empty() || part.empty() ? "" : " ") + part;
  }
  return text;
}

}  // namespace

void TextSetup::Start(const std::function<void()>& prepare) {
  StartDriver();
  if (GetParam() == Geometry::Narrow)
    gQueryMode = std::exchange(gSystemTable->ConOut->QueryMode, QueryFirstModeOnly);
  prepare();
  UpdatePlatformLang();
  UpdateVersionStrings();
  ASSERT_OK(EnumerateLoadOptions());
  ASSERT_OK(PrepareSetupSession());
  PrepareSetupPages();
  AllocateScreenBuffers();
  InitTextScreenStyle();
  beforePages_();

  static std::vector<SetupHotKeyEntry> hotKeys(SetupHotKeyTable.begin(), SetupHotKeyTable.end());
  [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    ((hotKeys.at(kIndex).Handler =
          [] {
            hotKeysRun_.push_back(hotKeys[kIndex].Key.ScanCode);
            duringHotKey_();
          }),
     ...);
  }
  (std::make_index_sequence<9>());
  gUiApplication = std::make_unique<UiApplication>(
      UiCommands{hotKeys, [](uint16_t id) { exitActionsRun_.push_back(id); }});
  ASSERT_OK(gUiApplication->Initialize());
  StartMachine([this] { RunLoop(); });
  RunFor(200ms);
}

void TextSetup::RunLoop() {
  UiApplication& application = *gUiApplication;
  UiActionRecord& action = application.Input().Action();
  for (bool changed = true; !(application.ExitRequested && mayExit_);) {
    if (changed || application.RedrawRequested) {
      IgnoreStatus(application.CurrentPage()->Draw());
      application.RedrawRequested = false;
      FlushScreenBuffer();
    }
    application.Input().ClearAction();
    if (click_) action = {.Type = UI_ACTION_CLICK, .Click = *std::exchange(click_, {})};
    changed = Succeeded(application.Input().GetAction());
    if (!changed) continue;
    const bool fromUser = action.Type != UI_ACTION_TIMER;
    changed = Succeeded(application.CurrentPage()->HandleAction(action)) ||
              Succeeded(application.HandleAction(action)) || fromUser;
  }
  ReleaseUiApplication();
}

void TextSetup::Click(size_t column, size_t row, ClickType type) {
  click_ = {static_cast<uint32_t>(row), static_cast<uint32_t>(column), type};
  RunFor(200ms);
}

std::string TextSetup::ScreenText() {
  std::string text;
  for (size_t row = 0; row < TextRows; ++row)
    text += Utf8(TrimTrailingBlanks(Cells(row, 0, TextColumns))) + '\n';
  return text;
}

void TextSetup::ExpectScreen(const std::string& name) {
  const std::string file = name + '.' + std::to_string(TextColumns) + ".txt";
  std::ostringstream expected;
  expected << std::ifstream(SourcePath("tests/textui/screens") / file).rdbuf();
  const std::string actual = std::regex_replace(ScreenText(), std::regex(R"(:\d\d\])"), ":ss]");
  if (actual == expected.str()) return;
  std::filesystem::create_directories(BuildPath("screens"));
  std::ofstream(BuildPath("screens") / file) << actual;
  ADD_FAILURE() << BuildPath("screens") / file << " differs from its reference:\n" << actual;
}

std::string TextSetup::SelectedTab() {
  std::u16string title;
  for (size_t cell = CellAt(0, kTabRow); cell < CellAt(0, kTabRow + 1); ++cell) {
    if (gShadowScreenBuffer.Attributes[cell] == kSelectedTab)
      title += gShadowScreenBuffer.Characters[cell];
  }
  return Trimmed(title);
}

std::string TextSetup::SelectedPrompt() {
  const UiControl* control = gUiApplication->CurrentPage()->SelectedControl();
  const ControlType type = control ? control->Record().Type : CONTROL_TYPE_NONE;
  const bool hasNoValue =
      type == CONTROL_TYPE_REF || type == CONTROL_TYPE_PASSWORD || type == CONTROL_TYPE_ACTION;
  return PartOfSelection(0, hasNoValue ? TextColumns : gTextLabelColumnWidth);
}

std::string TextSetup::SelectedValue() {
  return PartOfSelection(gTextLabelColumnWidth, TextColumns);
}

int TextSetup::AttributeOf(const std::string& text) {
  const std::u16string_view cells(gShadowScreenBuffer.Characters.data(), TextRows * TextColumns);
  const size_t cell = cells.find(Utf16(text));
  return cell == cells.npos ? -1 : gShadowScreenBuffer.Attributes[cell];
}

void TextSetup::OpenTab(const std::string& title) {
  for (int presses = 0; presses < 20 && SelectedTab() != title; ++presses) Press(ScanCode::Right);
  ASSERT_EQ(SelectedTab(), title) << ScreenText();
}

void TextSetup::Select(const std::string& prompt) {
  for (int presses = 0; presses < 80 && SelectedPrompt() != prompt; ++presses)
    Press(ScanCode::Down);
  ASSERT_EQ(SelectedPrompt(), prompt) << ScreenText();
}

void TextSetup::Activate(const std::string& prompt) {
  ASSERT_NO_FATAL_FAILURE(Select(prompt));
  Press(kEnter);
}

void TextSetup::Dismiss(const std::string& message) {
  ASSERT_TRUE(Shows(message)) << "no \"" << message << "\" in\n" << ScreenText();
  Press(kEnter);
}

}  // namespace qorv::test
