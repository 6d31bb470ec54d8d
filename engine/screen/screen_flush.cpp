#include <algorithm>
#include <optional>

#include "engine/screen/screen_buffer.h"
#include "engine/screen/text_console.h"
#include "engine/screen/text_format.h"
#include "platform/efi/text_output.h"
#include "platform/event.h"
#include "platform/services.h"

namespace qorv {
namespace {

// Moving the cursor costs about as much as sending this many cells.
constexpr size_t kCellsWorthSkipping = 11;
// Stands in the second cell of a wide glyph.
constexpr char16_t kCovered = 0xFFFF;

struct RowRange {
  size_t First;
  size_t Last;
};

std::optional<RowRange> gDirtyRows;

// One row as the console shows it.
struct ShownRow {
  ShownRow(const ScreenBuffer& buffer, size_t row, size_t length) {
    for (size_t column = 0; column < length; ++column) {
      Attributes[column] = buffer.Attributes[CellAt(column, row)];
      Characters[column] = buffer.Characters[CellAt(column, row)];
      if (!IsWideGlyph(Characters[column])) continue;
      if (column + 1 == length) {
        Characters[column] = u' ';
      } else {
        Attributes[column + 1] = Attributes[column];
        Characters[++column] = kCovered;
      }
    }
  }

  bool operator==(const ShownRow&) const = default;

  std::array<uint8_t, ScreenBuffer::kColumns> Attributes{};
  std::array<char16_t, ScreenBuffer::kColumns + 1> Characters{};
};

// The columns from Begin up to End.
struct Stretch {
  size_t Begin;
  size_t End;
};

// Sends stretches of cells, without repeating what the console already knows.
class ConsoleWriter {
 public:
  void Write(const ShownRow& cells, size_t row, Stretch stretch) {
    std::array<char16_t, ScreenBuffer::kColumns + 1> text{};
    std::remove_copy(&cells.Characters[stretch.Begin], &cells.Characters[stretch.End], text.begin(),
                     kCovered);

    const uint8_t attribute = cells.Attributes[stretch.Begin];
    if (attribute_ != attribute) SetConsoleAttribute(attribute);
    if (cursor_ != CellAt(stretch.Begin, row)) MoveConsoleCursor(stretch.Begin, row);
    IgnoreStatus(gSystemTable->ConOut->OutputString(gSystemTable->ConOut, text.data()));
    attribute_ = attribute;
    cursor_ = CellAt(stretch.End, row);
  }

  // The console may be wider than the text geometry, and then it does not wrap where we do.
  void StartRow() { cursor_.reset(); }

 private:
  std::optional<uint8_t> attribute_;
  std::optional<size_t> cursor_;
};

// What has to be sent of a run of cells that share one attribute.
Stretch ChangedPart(const ShownRow& now, const ShownRow& before, Stretch run) {
  if (run.End - run.Begin < kCellsWorthSkipping) return run;
  if (!std::equal(now.Attributes.begin() + run.Begin, now.Attributes.begin() + run.End,
                  before.Attributes.begin() + run.Begin)) {
    return run;
  }

  const auto same = [&](size_t column) {
    return now.Characters[column] == before.Characters[column];
  };
  Stretch changed = run;
  while (changed.Begin < changed.End && same(changed.Begin)) ++changed.Begin;
  if (changed.Begin == changed.End) return changed;
  while (same(changed.End - 1)) --changed.End;
  if (now.Characters[changed.End] == kCovered) ++changed.End;

  if (changed.Begin - run.Begin < kCellsWorthSkipping) changed.Begin = run.Begin;
  if (run.End - changed.End < kCellsWorthSkipping) changed.End = run.End;
  return changed;
}

void FlushRow(ConsoleWriter& console, size_t row) {
  // Writing the bottom-right cell would scroll the console.
  const size_t length = row + 1 == TextRows ? TextColumns - 1 : TextColumns;
  const ShownRow now(gScreenBuffer, row, length);
  const ShownRow before(gShadowScreenBuffer, row, length);
  if (now == before) return;

  ShowConsoleCursor(false);
  console.StartRow();
  for (Stretch run{0, 0}; run.Begin < length; run.Begin = run.End) {
    while (run.End < length && now.Attributes[run.End] == now.Attributes[run.Begin]) ++run.End;
    const Stretch changed = ChangedPart(now, before, run);
    if (changed.Begin < changed.End) console.Write(now, row, changed);
  }
  gShadowScreenBuffer.CopyCells(CellAt(0, row), gScreenBuffer, CellAt(0, row), TextColumns);
}

}  // namespace

void MarkScreenRowsDirty(size_t first, size_t last) {
  if (first > last) std::swap(first, last);
  const RowRange known = gDirtyRows.value_or(RowRange{first, last});
  gDirtyRows = RowRange{std::min(first, known.First), std::max(last, known.Last)};
}

void MarkScreenDirty() { MarkScreenRowsDirty(0, TextRows - 1); }

void FlushScreenBuffer() {
  // Hot keys and information boxes draw from timers.
  const RaisedTpl hold = HoldNotifications();
  if (!gDirtyRows || gSystemTable->ConOut == nullptr) return;

  ConsoleWriter console;
  for (size_t row = gDirtyRows->First; row <= gDirtyRows->Last && row < TextRows; ++row) {
    FlushRow(console, row);
  }
  gDirtyRows.reset();
}

}  // namespace qorv
