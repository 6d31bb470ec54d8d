#pragma once

#include <array>
#include <string>

#include "generated/string_ids.h"
#include "platform/efi/hii_database.h"
#include "platform/efi/hii_string.h"
#include "platform/handles.h"

namespace qorv::test {

// Empty when the package list has no such text.
inline std::u16string ReadString(efi::HiiHandle handle, StringId id, const char* language) {
  const auto* strings = LocateProtocol<efi::HiiStringProtocol>();
  std::array<char16_t, 128> text{};
  size_t size = sizeof text;
  IgnoreStatus(strings->GetString(strings, language, handle, id, text.data(), &size, nullptr));
  return text.data();
}

// The setup driver's string packages, found as any other driver would have to; or null.
inline efi::HiiHandle FindEngineStrings() {
  const auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  std::array<efi::HiiHandle, 64> handles{};
  size_t size = sizeof handles;
  IgnoreStatus(database->ListPackageLists(database, efi::HiiPackageType::Strings, nullptr, &size,
                                          handles.data()));
  for (const efi::HiiHandle handle : handles) {
    if (handle != nullptr &&
        ReadString(handle, StringId::NoBootOption, "en-US") == u"No option to boot to.")
      return handle;
  }
  return nullptr;
}

}  // namespace qorv::test
