#include "board/console/text_output.h"

#include <algorithm>
#include <string>

#include "board/console/text_painter.h"
#include "platform/efi/text_output.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "platform/status_code.h"
#include "platform/text.h"

namespace qorv::board {
namespace {

using Console = efi::SimpleTextOutputProtocol;

struct ModeSize {
  int32_t Columns;
  int32_t Rows;
};

// UEFI reserves mode 1 for 80 by 50.
constexpr ModeSize kModes[] = {{80, 25}, {0, 0}, {100, 31}};
constexpr size_t kLargeMode = 2;
constexpr int32_t kPlainAttribute = 0x07;
constexpr size_t kAttributeMask = 0x7F;

efi::TextMode gMode{.MaxMode = std::size(kModes), .Attribute = kPlainAttribute};

// One call's work on the screen: nothing interrupts it, and the cursor is out of its way.
class Drawing {
 public:
  Drawing()
      : hold_(HoldNotifications()), size_(kModes[gMode.Mode]), painter_(size_.Columns, size_.Rows) {
    painter_.HideCursor();
  }
  ~Drawing() {
    if (gMode.CursorVisible) painter_.ShowCursor(gMode.CursorColumn, gMode.CursorRow, Attribute());
  }

  void Clear() {
    painter_.Clear(Attribute());
    gMode.CursorColumn = gMode.CursorRow = 0;
  }

  // False for a character without a glyph.
  bool Print(char16_t character) {
    switch (character) {
      case efi::kNarrowChar:
      case efi::kWideChar: break;
      case u'\r': gMode.CursorColumn = 0; break;
      case u'\n': NextRow(); break;
      case u'\b': gMode.CursorColumn = std::max(gMode.CursorColumn - 1, 0); break;
      default: return PrintGlyph(FindGlyph(character));
    }
    return true;
  }

 private:
  static uint8_t Attribute() { return static_cast<uint8_t>(gMode.Attribute); }

  bool PrintGlyph(const Glyph& glyph) {
    if (gMode.CursorColumn + glyph.Cells > size_.Columns) Wrap();
    painter_.DrawGlyph(glyph, gMode.CursorColumn, gMode.CursorRow, Attribute());
    gMode.CursorColumn += glyph.Cells;
    if (gMode.CursorColumn == size_.Columns) Wrap();
    return glyph.Known;
  }

  void Wrap() {
    gMode.CursorColumn = 0;
    NextRow();
  }

  void NextRow() {
    if (gMode.CursorRow + 1 < size_.Rows) {
      ++gMode.CursorRow;
    } else {
      painter_.ScrollUp(Attribute());
    }
  }

  RaisedTpl hold_;
  ModeSize size_;
  TextPainter painter_;
};

void AppendUtf8(std::string& text, char16_t character) {
  constexpr int kBitsPerByte = 6;
  constexpr uint8_t kLeadBytes[] = {0x00, 0xC0, 0xE0};
  constexpr uint8_t kFollowingByte = 0x80;
  constexpr uint8_t kPayloadMask = (1 << kBitsPerByte) - 1;
  constexpr char16_t kFirstOfTwoBytes = 0x80;
  constexpr char16_t kFirstOfThreeBytes = 0x800;
  int following = character < kFirstOfTwoBytes ? 0 : character < kFirstOfThreeBytes ? 1 : 2;
  text += static_cast<char>(kLeadBytes[following] | character >> following * kBitsPerByte);
  while (following-- > 0)
    text +=
        static_cast<char>(kFollowingByte | (character >> following * kBitsPerByte & kPayloadMask));
}

void Log(std::u16string_view text) {
  if (std::ranges::none_of(text, [](char16_t character) { return character > u' '; })) return;
  std::string line;
  for (const char16_t character : text) {
    if (character >= u' ') AppendUtf8(line, character);
  }
  DebugPrint("console: %a\n", line);
}

Status EFIAPI OutputString(Console*, const char16_t* text) {
  bool allKnown = true;
  Drawing drawing;
  for (const char16_t character : ViewOf(text)) allKnown &= drawing.Print(character);
  Log(ViewOf(text));
  return allKnown ? Status::Success : Status::WarnUnknownGlyph;
}

Status EFIAPI TestString(Console*, const char16_t* text) {
  const RaisedTpl hold = HoldNotifications();
  const bool printable = std::ranges::all_of(ViewOf(text), [](char16_t character) {
    return character < u' ' || FindGlyph(character).Known;
  });
  return printable ? Status::Success : Status::Unsupported;
}

Status EFIAPI QueryMode(Console*, size_t mode, size_t* columns, size_t* rows) {
  if (mode >= std::size(kModes) || kModes[mode].Columns == 0) return Status::Unsupported;
  *columns = kModes[mode].Columns;
  *rows = kModes[mode].Rows;
  return TextPainter(*columns, *rows).FitsDisplay() ? Status::Success : Status::Unsupported;
}

Status EFIAPI ClearScreen(Console*) {
  Drawing().Clear();
  return Status::Success;
}

Status EFIAPI SetMode(Console* self, size_t mode) {
  size_t columns = 0, rows = 0;
  RETURN_IF_ERROR(QueryMode(self, mode, &columns, &rows));
  gMode.Mode = static_cast<int32_t>(mode);
  return ClearScreen(self);
}

Status EFIAPI Reset(Console* self, bool) {
  gMode.Attribute = kPlainAttribute;
  return ClearScreen(self);
}

Status EFIAPI SetAttribute(Console*, size_t attribute) {
  gMode.Attribute = static_cast<int32_t>(attribute & kAttributeMask);
  return Status::Success;
}

Status EFIAPI SetCursorPosition(Console*, size_t column, size_t row) {
  const auto [columns, rows] = kModes[gMode.Mode];
  if (column >= static_cast<size_t>(columns) || row >= static_cast<size_t>(rows))
    return Status::Unsupported;
  const Drawing drawing;
  gMode.CursorColumn = static_cast<int32_t>(column);
  gMode.CursorRow = static_cast<int32_t>(row);
  return Status::Success;
}

Status EFIAPI EnableCursor(Console*, bool visible) {
  const Drawing drawing;
  gMode.CursorVisible = visible;
  return Status::Success;
}

Console gConsole{Reset,        OutputString, TestString,        QueryMode,    SetMode,
                 SetAttribute, ClearScreen,  SetCursorPosition, EnableCursor, &gMode};

}  // namespace

Status InstallTextOutput(efi::Handle& console) {
  // On a smaller display it stays in mode 0.
  IgnoreStatus(SetMode(&gConsole, kLargeMode));
  RETURN_IF_ERROR(InstallProtocol(console, gConsole));
  gSystemTable->ConsoleOutHandle = gSystemTable->StandardErrorHandle = console;
  gSystemTable->ConOut = gSystemTable->StdErr = &gConsole;
  return Status::Success;
}

}  // namespace qorv::board
