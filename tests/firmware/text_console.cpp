// A text console that keeps its cells and draws nothing. Its modes are the real machine's.

#include "platform/efi/text_output.h"
#include "platform/handles.h"
#include "tests/firmware/display.h"
#include "tests/firmware/internal.h"

namespace qorv::test {
namespace {

using Protocol = efi::SimpleTextOutputProtocol;

constexpr std::pair<int32_t, int32_t> kModes[] = {{80, 25}, {0, 0}, {100, 31}};

efi::TextMode gMode{.MaxMode = std::size(kModes)};
std::vector<std::u16string> gRows;

Status EFIAPI ClearScreen(Protocol*) {
  const auto [columns, rows] = kModes[gMode.Mode];
  gRows.assign(rows, std::u16string(columns, u' '));
  gMode.CursorColumn = gMode.CursorRow = 0;
  return Status::Success;
}

Status EFIAPI Reset(Protocol* self, bool) { return ClearScreen(self); }

void NextLine() {
  if (++gMode.CursorRow < std::ssize(gRows)) return;
  gRows.emplace_back(gRows.front().size(), u' ');
  gRows.erase(gRows.begin());
  --gMode.CursorRow;
}

void Put(char16_t character) {
  gRows[gMode.CursorRow][gMode.CursorColumn] = character;
  if (++gMode.CursorColumn < std::ssize(gRows.front())) return;
  gMode.CursorColumn = 0;
  NextLine();
}

Status EFIAPI OutputString(Protocol*, const char16_t* text) {
  for (; *text != 0; ++text) {
    switch (*text) {
      case u'\r': gMode.CursorColumn = 0; break;
      case u'\n': NextLine(); break;
      case efi::kNarrowChar:
      case efi::kWideChar: break;
      default: Put(*text);
    }
  }
  return Status::Success;
}

Status EFIAPI QueryMode(Protocol*, size_t mode, size_t* columns, size_t* rows) {
  if (mode >= std::size(kModes) || kModes[mode].first == 0) return Status::Unsupported;
  std::tie(*columns, *rows) = kModes[mode];
  return Status::Success;
}

Status EFIAPI SetMode(Protocol* self, size_t mode) {
  size_t unused = 0;
  RETURN_IF_ERROR(QueryMode(self, mode, &unused, &unused));
  gMode.Mode = static_cast<int32_t>(mode);
  return ClearScreen(self);
}

Status EFIAPI SetAttribute(Protocol*, size_t attribute) {
  gMode.Attribute = static_cast<int32_t>(attribute);
  return Status::Success;
}

Status EFIAPI SetCursorPosition(Protocol*, size_t column, size_t row) {
  if (row >= gRows.size() || column >= gRows.front().size()) return Status::Unsupported;
  gMode.CursorColumn = static_cast<int32_t>(column);
  gMode.CursorRow = static_cast<int32_t>(row);
  return Status::Success;
}

Status EFIAPI EnableCursor(Protocol*, bool visible) {
  gMode.CursorVisible = visible;
  return Status::Success;
}

Protocol gConsole{Reset,       OutputString,      Answer,       QueryMode, SetMode, SetAttribute,
                  ClearScreen, SetCursorPosition, EnableCursor, &gMode};

}  // namespace

void InstallTextConsole() {
  IgnoreStatus(ClearScreen(&gConsole));
  IgnoreStatus(InstallProtocol(gSystemTable->ConsoleOutHandle, gConsole));
  gSystemTable->ConOut = gSystemTable->StdErr = &gConsole;
}

std::vector<std::u16string> TextConsoleRows() { return gRows; }

}  // namespace qorv::test
