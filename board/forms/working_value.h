#pragma once

#include "platform/handles.h"
#include "platform/protocols/setup_service.h"
#include "platform/variable.h"

// Access to a setup variable, named by its layout in generated/setup_layout.h.
namespace qorv::board {

// Stores the variable. A running setup sees that only when it next reads the variable.
template <typename Layout>
Status Publish(ByteSpan value) {
  return Variable{Layout::kName, Layout::kGuid}.Write(value, Layout::kAttributes);
}

// Changes a field as if the user had: it shows at once, and is stored when the user saves.
template <typename Layout, PlainData T>
Status SetWorkingValue(size_t offset, const T& value) {
  const auto* service = LocateProtocol<SetupServiceProtocol>();
  if (service == nullptr) return Status::NotReady;
  void* buffer = nullptr;
  size_t size = 0;
  RETURN_IF_ERROR(service->FindVariableCache(Layout::kName, &Layout::kGuid, &buffer, &size));
  if (size < offset + sizeof(T)) return Status::BadBufferSize;
  CopyBytes({static_cast<uint8_t*>(buffer) + offset, sizeof(T)}, BytesOf(value));
  return Status::Success;
}

}  // namespace qorv::board
