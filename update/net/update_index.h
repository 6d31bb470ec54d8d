// The index file, in which the update server lists a board's images. A record is three lines:
//
//   <version> 1004
//   <release-date> 9/3/2018
//   <path> /pub/QORV/mb/BIOS/K881LX-P-1004.zip
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorv {

struct IdxEntry {
  std::u16string Name;  // the file's
  uint64_t Version;
  uint16_t Year;  // since 2000
  uint8_t Month;
  uint8_t Day;
  std::u16string ROMPath;  // the folder's, without the last separator
};

// The first 20 complete records. The one with the highest version changes places with the first.
std::vector<IdxEntry> AnalyzeIdx(std::string_view text);

}  // namespace qorv
