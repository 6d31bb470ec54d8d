#include "engine/post/platform_settings.h"

#include "generated/setup_layout.h"

namespace qorv {
namespace {

constexpr Variable kSetup{SetupLayout::kName, SetupLayout::kGuid};

}  // namespace

uint8_t StoredByte(const Variable& variable, size_t offset) {
  Buffer value;
  return Succeeded(variable.Read(value)) && offset < value.size() ? value[offset] : 0;
}

uint8_t StoredSetupByte(size_t offset) { return StoredByte(kSetup, offset); }

Status StoreSetupByte(size_t offset, uint8_t value) {
  Buffer setup;
  uint32_t attributes = 0;
  RETURN_IF_ERROR(kSetup.Read(setup, &attributes));
  if (offset >= setup.size()) return Status::BadBufferSize;
  setup[offset] = value;
  return kSetup.Write(setup, attributes);
}

}  // namespace qorv
