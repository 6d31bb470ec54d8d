#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/pool.h"
#include "platform/services.h"

namespace qorv {

// Names a firmware variable: `constexpr Variable kBootNext{u"BootNext", efi::kGlobalVariable};`
// The operating system can write most variables, so no size or content is to be trusted.
struct Variable {
  const char16_t* Name;
  Guid Vendor;

  // The whole value. On failure `value` is left empty.
  Status Read(Buffer& value, uint32_t* attributes = nullptr) const;

  // The whole value; false when there is none. Without memory for it the machine halts, as it does
  // for `new`: a caller that took the variable for absent would go on to overwrite it.
  Buffer Value() const;

  // The value, when it is there and has exactly the size of a T.
  template <PlainData T>
  std::optional<T> ReadAs(uint32_t* attributes = nullptr) const {
    T value{};
    size_t size = sizeof(T);
    const Status status = gRuntimeServices->GetVariable(Name, &Vendor, attributes, &size, &value);
    if (Failed(status) || size != sizeof(T)) return std::nullopt;
    return value;
  }

  bool Exists() const;

  // An empty value deletes the variable.
  Status Write(ByteSpan value, uint32_t attributes) const;

  template <PlainData T>
  Status WriteAs(const T& value, uint32_t attributes) const {
    return Write(BytesOf(value), attributes);
  }

  // Like Write, but spares the flash when the value is stored already, and an empty value succeeds
  // also when there is nothing to delete.
  Status Update(ByteSpan value, uint32_t attributes) const;

  // Deleting a variable that is not there succeeds.
  Status Delete() const;
};

struct ListedVariable {
  std::u16string Name;
  Guid Vendor;
};

// The names of all variables, in the firmware's order.
std::vector<ListedVariable> ListVariables();

}  // namespace qorv
