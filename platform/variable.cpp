#include "platform/variable.h"

#include "platform/assert.h"

namespace qorv {

Status Variable::Read(Buffer& value, uint32_t* attributes) const {
  value = {};
  size_t size = 0;
  const Status status = gRuntimeServices->GetVariable(Name, &Vendor, attributes, &size, nullptr);
  if (status != Status::BufferTooSmall) return Failed(status) ? status : Status::NotFound;
  Buffer read = Buffer::Allocate(size);
  if (!read) return Status::OutOfResources;
  RETURN_IF_ERROR(gRuntimeServices->GetVariable(Name, &Vendor, attributes, &size, read.data()));
  value = Buffer::Adopt(read.Release(), size);
  return Status::Success;
}

Buffer Variable::Value() const {
  Buffer value;
  if (Read(value) == Status::OutOfResources) Panic("out of memory", __FILE_NAME__, __LINE__);
  return value;
}

bool Variable::Exists() const {
  size_t size = 0;
  return gRuntimeServices->GetVariable(Name, &Vendor, nullptr, &size, nullptr) ==
         Status::BufferTooSmall;
}

Status Variable::Write(ByteSpan value, uint32_t attributes) const {
  return gRuntimeServices->SetVariable(Name, &Vendor, attributes, value.size(), value.data());
}

Status Variable::Update(ByteSpan value, uint32_t attributes) const {
  if (value.empty()) return Delete();
  Buffer stored;
  if (Succeeded(Read(stored)) && SameBytes(stored, value)) return Status::Success;
  return Write(value, attributes);
}

Status Variable::Delete() const {
  const Status status = Write({}, 0);
  return status == Status::NotFound ? Status::Success : status;
}

std::vector<ListedVariable> ListVariables() {
  constexpr size_t kUsualNameLength = 64;
  std::vector<ListedVariable> variables;
  std::u16string name(kUsualNameLength, u'\0');
  Guid vendor{};
  for (;;) {
    size_t size = name.size() * sizeof(char16_t);
    const Status status = gRuntimeServices->GetNextVariableName(&size, name.data(), &vendor);
    if (status == Status::BufferTooSmall) {
      name.resize(size / sizeof(char16_t) + 1);
    } else if (Failed(status)) {
      return variables;
    } else {
      variables.push_back({name.c_str(), vendor});
    }
  }
}

}  // namespace qorv
