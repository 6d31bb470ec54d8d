#include "engine/variables/setup_data.h"

#include <algorithm>

#include "engine/variables/form_tables.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/loaded_image.h"
#include "platform/handles.h"
#include "platform/volume_files.h"
#include "platform/volume_section.h"

namespace qorv {

SetupPageInfo* gSetupPageInfo = nullptr;

namespace {

// Offsets count from the start of the blob.
struct SetupDataHeader {
  uint8_t Prefix[20];
  Guid RootFormSetGuid;
  uint32_t Reserved;
  uint32_t PageInfoOffset;
  uint32_t PageListOffset;
  uint32_t ControlAreaOffset;
  uint32_t VariableListOffset;
  uint32_t FormSetLengthTableOffset;  // the table ends where the next list begins
  uint32_t SpecialVariableListOffset;
  uint32_t FormSetKeyListOffset;
};
static_assert(sizeof(SetupDataHeader) == 68);

// The section as it was read: its GUID, then the SetupDataBlob.
Buffer gSection;

// Finds records in place. One that is misaligned or not inside the blob fails the reader for good.
class BlobReader {
 public:
  explicit BlobReader(MutableByteSpan blob) : blob_(blob) {}

  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }

  template <typename Record>
  std::span<Record> Array(size_t offset, size_t count) {
    const bool inside = offset <= blob_.size() && count <= (blob_.size() - offset) / sizeof(Record);
    if (!inside || offset % alignof(Record) != 0) Fail();
    if (!ok_) return {};
    return {reinterpret_cast<Record*>(blob_.data() + offset), count};
  }

  template <typename Record>
  Record* At(size_t offset) {
    return Array<Record>(offset, 1).data();
  }

  uint32_t Number(size_t offset) {
    const uint32_t* number = At<uint32_t>(offset);
    return number != nullptr ? *number : 0;
  }

  // A count followed by that many offsets.
  std::span<uint32_t> List(size_t offset) {
    return Array<uint32_t>(offset + sizeof(uint32_t), Number(offset));
  }

 private:
  MutableByteSpan blob_;
  bool ok_ = true;
};

std::vector<SetupPageRecord*> ReadPages(BlobReader& in, size_t list) {
  std::vector<SetupPageRecord*> pages;
  for (const size_t offset : in.List(list)) {
    auto* page = in.At<SetupPageRecord>(offset);
    if (page != nullptr) in.Array<uint32_t>(offset + sizeof(*page), page->ControlCount);
    pages.push_back(page);
  }
  return pages;
}

std::vector<SetupVariableRecord*> ReadVariables(BlobReader& in, size_t list) {
  std::vector<SetupVariableRecord*> variables;
  for (const size_t offset : in.List(list)) {
    auto* variable = in.At<SetupVariableRecord>(list + offset);
    if (variable != nullptr && std::ranges::count(variable->Name, u'\0') == 0) in.Fail();
    variables.push_back(variable);
  }
  return variables;
}

std::vector<FormSetKey> ReadFormSetKeys(BlobReader& in, size_t list) {
  const auto keys =
      in.Array<FormSetKey>(list + in.Number(list + sizeof(uint32_t)), in.Number(list));
  return {keys.begin(), keys.end()};
}

}  // namespace

Status LoadSetupDataBlob(efi::Handle image) {
  const auto* loaded = HandleProtocol<efi::LoadedImageProtocol>(image);
  if (loaded == nullptr) return Status::Unsupported;
  const auto* volume = HandleProtocol<efi::FirmwareVolume2Protocol>(loaded->DeviceHandle);
  const auto node =
      FindDevicePathNode(DevicePathBytes(loaded->FilePath), efi::DevicePathKind::FirmwareFile);
  if (volume == nullptr || !node) return Status::Unsupported;

  const auto file = ByteReader(node->Data()).Read<Guid>();
  for (size_t instance = 0;; ++instance) {
    Buffer section;
    RETURN_IF_ERROR(
        ReadVolumeSection(*volume, file, efi::SectionType::FreeformSubtypeGuid, instance, section));
    if (ByteReader(section).Read<Guid>() == kSetupDataSection) {
      gSection = std::move(section);
      return Status::Success;
    }
  }
}

Status ParseSetupDataHeader() {
  return gSection ? ParseSetupDataHeader(gSection.Span().subspan(sizeof(Guid))) : Status::NotReady;
}

Status ParseSetupDataHeader(MutableByteSpan blob) {
  BlobReader in(blob);
  const auto* header = in.At<SetupDataHeader>(0);
  if (header == nullptr) return Status::VolumeCorrupted;

  const size_t lengthTableSize =
      size_t{header->SpecialVariableListOffset} - header->FormSetLengthTableOffset;
  SetupDataTables tables{
      .RootFormSetGuid = header->RootFormSetGuid,
      .Pages = ReadPages(in, header->PageListOffset),
      .ControlArea =
          in.Array<uint8_t>(header->ControlAreaOffset, blob.size() - header->ControlAreaOffset),
      .Variables = ReadVariables(in, header->VariableListOffset),
      .FormSetKeys = ReadFormSetKeys(in, header->FormSetKeyListOffset),
      .FormSetLengths = in.Array<FormSetLength>(header->FormSetLengthTableOffset,
                                                lengthTableSize / sizeof(FormSetLength)),
  };
  auto specialVariables = ReadVariables(in, header->SpecialVariableListOffset);
  auto* pageInfo = in.At<SetupPageInfo>(header->PageInfoOffset);
  if (!in.Ok()) return Status::VolumeCorrupted;

  gSetupDataTables = std::move(tables);
  gSpecialVariableList = std::move(specialVariables);
  gSetupPageInfo = pageInfo;
  UseSetupDataTables();
  return Status::Success;
}

void UnloadSetupDataBlob() {
  gSetupDataTables = {};
  gSpecialVariableList.clear();
  gSetupPageInfo = nullptr;
  UseSetupDataTables();
  gSection = {};
}

bool IsPageFlag4Set(uint32_t pageId) {
  const SetupPageRecord* page = GetPageRecord(pageId);
  return page != nullptr && (page->Flags & PAGE_FLAG_MODAL) != 0;
}

}  // namespace qorv
