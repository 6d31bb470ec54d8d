#include "forms/scratch_string.h"

#include <algorithm>
#include <vector>

#include "engine/strings/hii_strings.h"

namespace qorv {
namespace {

struct IdleString {
  efi::HiiHandle Handle;
  StringId Id;
};
std::vector<IdleString> gIdleStrings;

StringId TakeIdleString(efi::HiiHandle handle) {
  const auto found = std::find_if(gIdleStrings.begin(), gIdleStrings.end(),
                                  [&](const auto& idle) { return idle.Handle == handle; });
  if (found == gIdleStrings.end()) return kNoString;
  const StringId id = found->Id;
  gIdleStrings.erase(found);
  // The driver may have replaced its string packages since.
  return GetHiiString(handle, id) == u"" ? id : kNoString;
}

}  // namespace

ScratchString::ScratchString(efi::HiiHandle handle, std::u16string_view text)
    : handle_(handle), id_(SetStringAllLanguages(handle, TakeIdleString(handle), text)) {}

ScratchString::~ScratchString() {
  if (id_ != kInvalidString && SetStringAllLanguages(handle_, id_, u"") == id_)
    gIdleStrings.push_back({handle_, id_});
}

void ForgetScratchStrings() { gIdleStrings.clear(); }

}  // namespace qorv
