#include "gui/runtime/font_table.h"

#include <vector>

#include "platform/volume_files.h"
#include "platform/volume_section.h"

namespace qorv {
namespace {

constexpr size_t kFontTableCapacity = 3;

std::vector<FontTableEntry> gFontTable;

}  // namespace

Status AddFont(const Guid& file, Buffer data) {
  if (gFontTable.size() == kFontTableCapacity) return Status::OutOfResources;
  const ByteSpan bytes = data.Span();
  const Ref<kit::Typeface> typeface = kit::Typeface::Create(bytes, std::move(data));
  if (!typeface) return Status::Unsupported;
  gFontTable.push_back({file, typeface});
  return Status::Success;
}

void LoadGuiResourceFiles() {
  ClearFontTable();
  for (const Guid& file : {kTextFontFile, kBoldFontFile, kLightFontFile}) {
    if (Buffer data = FindVolumeSection(file, efi::SectionType::Raw)) {
      IgnoreStatus(AddFont(file, std::move(data)));
    }
  }
}

void ClearFontTable() {
  gFontTable.clear();
  kit::Typeface::PurgeGlyphCaches();
}

Ref<kit::Typeface> FindTypeface(const std::optional<Guid>& file) {
  for (const FontTableEntry& entry : gFontTable) {
    if (entry.File == file) return entry.Typeface;
  }
  return gFontTable.empty() ? nullptr : gFontTable.front().Typeface;
}

}  // namespace qorv
