// A profile file is a ProfileHeader, the bytes of kProfileParts in their order, and the CRC-32 of
// all that.

#include "board/profiles/profile_loader.h"

#include "board/model.h"
#include "generated/setup_layout.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/handles.h"
#include "platform/pool.h"
#include "platform/protocols/setup_service.h"

namespace qorv::board {
namespace {

struct ProfileHeader {
  char Signature[8] = {'Q', 'O', 'R', 'V', 'P', 'R', 'O', 'F'};
  uint32_t Version = 1;  // A change to kProfileParts needs a new one.
  char Model[20] = {};
};

struct ProfilePart {
  const char16_t* Name;
  const Guid* Vendor;
  size_t Begin;
  size_t End;
};

template <typename Layout>
constexpr ProfilePart Part(size_t first, size_t last, size_t lastSize = 1) {
  return {Layout::kName, &Layout::kGuid, first, last + lastSize};
}

using S = SetupLayout;

// Passwords, keys, security settings and what belongs to one machine never leave it.
constexpr ProfilePart kProfileParts[] = {
    Part<S>(S::kHyperThreading, S::kWakeMinute),
    Part<S>(S::kTuningMode, S::kCoreRatio4),
    Part<S>(S::kKeptBaseClockStrap, S::kClockSpreadSpectrum),
    Part<S>(S::kTuningUnlocked, S::kChipsetStrapOverride),
    Part<S>(S::kDeepSleep, S::kDeepSleep),
    Part<S>(S::kSataMode, S::kSataMode),
    Part<S>(S::kFastBoot, S::kPostNoticeMode),
    Part<S>(S::kCpuFanMode, S::kChassisFanAllowStop),
    Part<S>(S::kCsmEnabled, S::kPageTransitionsOff),
    Part<NetworkStackLayout>(NetworkStackLayout::kEnabled, NetworkStackLayout::kEnabled),
    Part<TimeoutLayout>(TimeoutLayout::kSeconds, TimeoutLayout::kSeconds, sizeof(uint16_t)),
    Part<PasswordStoreLayout>(PasswordStoreLayout::kQuietBoot, PasswordStoreLayout::kQuietBoot),
};

using WorkingValues = std::vector<MutableByteSpan>;

Status FindWorkingValues(WorkingValues& values) {
  const auto* service = LocateProtocol<SetupServiceProtocol>();
  if (service == nullptr) return Status::NotReady;
  for (const ProfilePart& part : kProfileParts) {
    void* buffer = nullptr;
    size_t size = 0;
    RETURN_IF_ERROR(service->FindVariableCache(part.Name, part.Vendor, &buffer, &size));
    if (size < part.End) return Status::BadBufferSize;
    values.emplace_back(static_cast<uint8_t*>(buffer) + part.Begin, part.End - part.Begin);
  }
  return Status::Success;
}

ProfileHeader OwnHeader() {
  ProfileHeader header;
  CopyBytes(MutableBytesOf(header.Model), BytesOf(kBoardModel));
  return header;
}

uint32_t CrcOf(ByteSpan bytes) {
  uint32_t crc = 0;
  IgnoreStatus(gBootServices->CalculateCrc32(bytes.data(), bytes.size(), &crc));
  return crc;
}

Buffer MakeProfile(const WorkingValues& values) {
  ByteWriter out;
  out.Write(OwnHeader());
  for (const ByteSpan value : values) out.Bytes(value);
  return Buffer::Copy(out.Le32(CrcOf(out.Span())).Span());
}

// Nothing changes unless all of the file is sound.
Status ApplyProfile(ByteSpan file, const WorkingValues& values) {
  ByteReader in(file);
  if (!SameBytes(in.Bytes(sizeof(ProfileHeader)), BytesOf(OwnHeader()))) return Status::Unsupported;
  ByteReader settings = in;
  for (const ByteSpan value : values) in.Skip(value.size());
  const uint32_t crc = CrcOf(file.first(in.Position()));
  if (in.Le32() != crc || !in.Ok() || !in.AtEnd()) return Status::CrcError;
  for (const MutableByteSpan value : values) CopyBytes(value, settings.Bytes(value.size()));
  return Status::Success;
}

Status EFIAPI LoadOrSaveProfile(ProfileLoaderMode mode, size_t* size, void** buffer) {
  WorkingValues values;
  RETURN_IF_ERROR(FindWorkingValues(values));
  if (mode == ProfileLoaderMode::Load) {
    return ApplyProfile({static_cast<const uint8_t*>(*buffer), *size}, values);
  }
  Buffer profile = MakeProfile(values);
  if (!profile) return Status::OutOfResources;
  *size = profile.size();
  *buffer = profile.Release();
  return Status::Success;
}

}  // namespace

Status OpenProfilePage() {
  const auto* service = LocateProtocol<SetupServiceProtocol>();
  return service ? service->LaunchOcProfilePage(LoadOrSaveProfile) : Status::NotReady;
}

}  // namespace qorv::board
