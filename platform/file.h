#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/efi/file_system.h"
#include "platform/pool.h"

namespace qorv {

enum class OpenMode {
  Read,
  Update,   // read and write a file that exists
  Replace,  // create the file, or empty the one that exists
};

struct FileDetails {
  std::u16string Name;
  uint64_t Size;
  uint64_t Attributes;
  efi::Time Modified;

  bool IsDirectory() const { return (Attributes & efi::kFileDirectory) != 0; }
};

struct VolumeDetails {
  std::u16string Label;
  uint64_t Size;
  uint64_t FreeSpace;
  bool ReadOnly;
};

// Owns an open file or folder and closes it. It is false when it holds none.
class File {
 public:
  File() = default;
  explicit File(efi::FileProtocol* file) : file_(file) {}
  File(File&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}
  File& operator=(File&& other) noexcept;
  ~File() { IgnoreStatus(Close()); }

  // `volume` is a handle with a file system.
  static Status OpenRoot(efi::Handle volume, File& root);
  Status Open(std::u16string_view path, OpenMode mode, File& file) const;

  std::optional<FileDetails> Details() const;
  std::optional<VolumeDetails> Volume() const;

  // A folder's next entry; none at its end or on failure.
  std::optional<FileDetails> NextEntry() const;

  // Fills all of `bytes`, or fails with EndOfFile.
  Status ReadExactly(MutableByteSpan bytes) const;
  // The whole file; BadBufferSize when it is larger than the limit.
  Status ReadAll(Buffer& contents, uint64_t limit) const;
  // A short write fails with VolumeFull.
  Status Write(ByteSpan bytes) const;
  Status Seek(uint64_t position) const { return file_->SetPosition(file_, position); }
  Status Flush() const { return file_->Flush(file_); }

  // Gives the file another name in the same folder.
  Status Rename(std::u16string_view name) const;

  Status Close();
  // Closes the file too.
  Status Delete();

  efi::FileProtocol* Get() const { return file_; }
  explicit operator bool() const { return file_ != nullptr; }

 private:
  Status Truncate() const;

  efi::FileProtocol* file_ = nullptr;
};

}  // namespace qorv
