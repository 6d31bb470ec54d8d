#pragma once

#include <optional>

#include "gui/kit/typeface.h"
#include "platform/guid.h"
#include "platform/pool.h"
#include "platform/status.h"

namespace qorv {

struct FontTableEntry {
  Guid File;
  Ref<kit::Typeface> Typeface;  // Holds the file's data.
};

// Appends a font to the table. Fails when the table is full or the data is no TrueType font.
Status AddFont(const Guid& file, Buffer data);

// Loads those of the GUI's three font files that a firmware volume holds, in place of the table.
void LoadGuiResourceFiles();

// Empties the table and frees all rendered glyphs.
void ClearFontTable();

// The named font, else the table's first, else null, which stands for the default typeface.
Ref<kit::Typeface> FindTypeface(const std::optional<Guid>& file);

}  // namespace qorv
