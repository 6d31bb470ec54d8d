#include "update/net/update_index.h"

#include <algorithm>
#include <optional>

#include "platform/text.h"
#include "update/net/ascii.h"

namespace qorv {
namespace {

constexpr std::string_view kVersionTag = "<version>";
constexpr std::string_view kDateTag = "<release-date>";
constexpr std::string_view kPathTag = "<path>";
constexpr size_t kMostEntries = 20;
constexpr uint64_t kFirstYear = 2000;

// Moves `record` behind the tag, and gives what is left of that line.
std::optional<std::string_view> TakeValue(std::string_view& record, std::string_view tag) {
  const size_t start = record.find(tag);
  if (start == record.npos) return std::nullopt;
  record.remove_prefix(start + tag.size());
  std::string_view value = record.substr(0, record.find('\n'));
  if (value.ends_with('\r')) value.remove_suffix(1);
  return SkipWhiteSpace(value);
}

bool GetIdxVersion(std::string_view value, IdxEntry& entry) {
  const auto version = TakeDecimal(value);
  entry.Version = version.value_or(0);
  return version.has_value();
}

// Nothing depends on the date, so a malformed one does not cost the user an update.
void GetIdxReleaseDate(std::string_view value, IdxEntry& entry) {
  entry.Day = static_cast<uint8_t>(TakeDecimal(value).value_or(0));
  TakeCharacter(value, '/');
  entry.Month = static_cast<uint8_t>(TakeDecimal(value).value_or(0));
  TakeCharacter(value, '/');
  entry.Year = static_cast<uint8_t>(TakeDecimal(value).value_or(kFirstYear) - kFirstYear);
}

bool GetPath(std::string_view value, IdxEntry& entry) {
  const char separator = value.find('\\') != value.npos ? '\\' : '/';
  const size_t first = value.find(separator);
  const size_t last = value.rfind(separator);
  if (first == value.npos || last + 1 == value.size()) return false;
  entry.ROMPath = Widen(value.substr(first, last - first));
  entry.Name = Widen(value.substr(last + 1));
  return true;
}

std::optional<IdxEntry> ParseRecord(std::string_view record) {
  const auto version = TakeValue(record, kVersionTag);
  const auto date = TakeValue(record, kDateTag);
  const auto path = TakeValue(record, kPathTag);
  IdxEntry entry{};
  if (!version || !date || !path || !GetIdxVersion(*version, entry) || !GetPath(*path, entry)) {
    return std::nullopt;
  }
  GetIdxReleaseDate(*date, entry);
  return entry;
}

}  // namespace

std::vector<IdxEntry> AnalyzeIdx(std::string_view text) {
  std::vector<IdxEntry> entries;
  // A record ends where the next begins, so that it never borrows another's path.
  for (size_t start = text.find(kVersionTag);
       start != text.npos && entries.size() < kMostEntries;) {
    const size_t next = text.find(kVersionTag, start + 1);
    if (auto entry = ParseRecord(text.substr(start, next - start))) {
      entries.push_back(std::move(*entry));
    }
    start = next;
  }
  if (!entries.empty()) {
    std::iter_swap(entries.begin(), std::ranges::max_element(entries, {}, &IdxEntry::Version));
  }
  return entries;
}

}  // namespace qorv
