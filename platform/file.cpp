#include "platform/file.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace qorv {
namespace {

// Asks for the size of an answer and then for the answer.
Buffer ReadSized(auto read) {
  size_t size = 0;
  if (read(&size, nullptr) != Status::BufferTooSmall) return {};
  Buffer answer = Buffer::Allocate(size);
  return answer && Succeeded(read(&size, answer.data())) ? std::move(answer) : Buffer();
}

Buffer ReadInfo(efi::FileProtocol* file, const Guid& type) {
  return ReadSized([&](size_t* size, void* to) { return file->GetInfo(file, &type, size, to); });
}

std::optional<FileDetails> ParseDetails(ByteSpan bytes) {
  ByteReader in(bytes);
  const auto info = in.Read<efi::FileInfo>();
  if (!in.Ok()) return std::nullopt;
  return FileDetails{Utf16FromBytes(in.Rest()), info.FileSize, info.Attribute,
                     info.ModificationTime};
}

uint64_t ModeBits(OpenMode mode) {
  if (mode == OpenMode::Read) return efi::kFileModeRead;
  return efi::kFileModeRead | efi::kFileModeWrite |
         (mode == OpenMode::Replace ? efi::kFileModeCreate : 0);
}

// Needs no memory, unlike the file's details. A folder has no end to go to, and is not empty.
bool IsEmptyFile(efi::FileProtocol* file) {
  constexpr uint64_t kEndOfFile = UINT64_MAX;
  uint64_t size = 0;
  return Succeeded(file->SetPosition(file, kEndOfFile)) &&
         Succeeded(file->GetPosition(file, &size)) && Succeeded(file->SetPosition(file, 0)) &&
         size == 0;
}

}  // namespace

File& File::operator=(File&& other) noexcept {
  std::swap(file_, other.file_);
  IgnoreStatus(other.Close());
  return *this;
}

Status File::OpenRoot(efi::Handle volume, File& root) {
  auto* fileSystem = HandleProtocol<efi::SimpleFileSystemProtocol>(volume);
  if (fileSystem == nullptr) return Status::Unsupported;
  efi::FileProtocol* opened = nullptr;
  RETURN_IF_ERROR(fileSystem->OpenVolume(fileSystem, &opened));
  root = File(opened);
  return Status::Success;
}

Status File::Open(std::u16string_view path, OpenMode mode, File& file) const {
  efi::FileProtocol* handle = nullptr;
  RETURN_IF_ERROR(file_->Open(file_, &handle, std::u16string(path).c_str(), ModeBits(mode), 0));
  File opened(handle);
  // A failure must not leave behind a file that has just been created.
  if (mode == OpenMode::Replace && !IsEmptyFile(handle)) RETURN_IF_ERROR(opened.Truncate());
  file = std::move(opened);
  return Status::Success;
}

Status File::Truncate() const {
  Buffer bytes = ReadInfo(file_, efi::FileInfo::kGuid);
  if (bytes.size() < sizeof(efi::FileInfo)) return Status::DeviceError;
  auto* info = reinterpret_cast<efi::FileInfo*>(bytes.data());
  if ((info->Attribute & efi::kFileDirectory) != 0) return Status::AccessDenied;
  if (std::exchange(info->FileSize, 0) == 0) return Status::Success;
  return file_->SetInfo(file_, &efi::FileInfo::kGuid, bytes.size(), info);
}

std::optional<FileDetails> File::Details() const {
  return ParseDetails(ReadInfo(file_, efi::FileInfo::kGuid));
}

std::optional<VolumeDetails> File::Volume() const {
  const Buffer bytes = ReadInfo(file_, efi::FileSystemInfo::kGuid);
  ByteReader in(bytes);
  const auto info = in.Read<efi::FileSystemInfo>();
  if (!in.Ok()) return std::nullopt;
  return VolumeDetails{Utf16FromBytes(in.Rest()), info.VolumeSize, info.FreeSpace,
                       info.ReadOnly != 0};
}

std::optional<FileDetails> File::NextEntry() const {
  return ParseDetails(
      ReadSized([&](size_t* size, void* to) { return file_->Read(file_, size, to); }));
}

Status File::ReadExactly(MutableByteSpan bytes) const {
  size_t size = bytes.size();
  RETURN_IF_ERROR(file_->Read(file_, &size, bytes.data()));
  return size == bytes.size() ? Status::Success : Status::EndOfFile;
}

Status File::ReadAll(Buffer& contents, uint64_t limit) const {
  const auto details = Details();
  if (!details) return Status::DeviceError;
  if (details->IsDirectory()) return Status::Unsupported;
  if (details->Size > limit) return Status::BadBufferSize;
  Buffer read = Buffer::Allocate(details->Size);
  if (!read) return Status::OutOfResources;
  RETURN_IF_ERROR(Seek(0));
  RETURN_IF_ERROR(ReadExactly(read));
  contents = std::move(read);
  return Status::Success;
}

Status File::Write(ByteSpan bytes) const {
  size_t size = bytes.size();
  RETURN_IF_ERROR(file_->Write(file_, &size, bytes.data()));
  return size == bytes.size() ? Status::Success : Status::VolumeFull;
}

Status File::Rename(std::u16string_view name) const {
  const Buffer present = ReadInfo(file_, efi::FileInfo::kGuid);
  ByteReader in(present);
  auto info = in.Read<efi::FileInfo>();
  if (!in.Ok()) return Status::DeviceError;
  info.Size = sizeof(info) + (name.size() + 1) * sizeof(char16_t);
  const std::vector<uint8_t> renamed = ByteWriter().Write(info).Utf16String(name).Take();
  return file_->SetInfo(file_, &efi::FileInfo::kGuid, renamed.size(), renamed.data());
}

Status File::Close() {
  efi::FileProtocol* file = std::exchange(file_, nullptr);
  return file != nullptr ? file->Close(file) : Status::Success;
}

Status File::Delete() {
  efi::FileProtocol* file = std::exchange(file_, nullptr);
  return file->Delete(file) == Status::Success ? Status::Success : Status::AccessDenied;
}

}  // namespace qorv
