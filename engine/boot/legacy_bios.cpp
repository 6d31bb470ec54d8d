#include "engine/boot/legacy_bios.h"

#include "engine/boot/boot_order.h"
#include "engine/boot/legacy_order.h"
#include "platform/handles.h"

namespace qorv {
namespace {

void ForgetPriorities(const BbsInfo& bbs) {
  for (efi::BbsEntry& device : bbs.Devices) {
    if (device.BootPriority < efi::kBbsDoNotBoot) device.BootPriority = efi::kBbsUnprioritized;
  }
}

// Which devices may be given a rank: also those that the BIOS put last or set aside, or not.
enum class Candidates { AllBootable, UnprioritizedOnly };

bool MayBeRanked(const efi::BbsEntry& device, Candidates candidates) {
  return candidates == Candidates::AllBootable ? device.BootPriority > efi::kBbsDoNotBoot
                                               : device.BootPriority == efi::kBbsUnprioritized;
}

// Ranks the enabled devices of the option's stored group that have no rank yet.
void AssignLegacyGroupPriorities(const BbsInfo& bbs, uint16_t& next, const BootOptionEntry& option,
                                 Candidates candidates) {
  const auto group = StoredLegacyGroup(option);
  if (!group) return;
  for (const LegacyDevice& member : option.LegacyDevices) {
    efi::BbsEntry* device = bbs.Find(member.BbsIndex);
    if (device != nullptr && !IsInOrder(group->Places, member.BbsIndex))
      device->BootPriority = efi::kBbsDoNotBoot;
  }
  for (const uint16_t place : group->Places) {
    efi::BbsEntry* device = IsPlaceDisabled(place) ? nullptr : bbs.Find(place);
    if (device != nullptr && MayBeRanked(*device, candidates)) device->BootPriority = next++;
  }
}

void PrioritizeLegacyGroupsInBootOrder(const BbsInfo& bbs, std::span<const uint16_t> order,
                                       uint16_t next, Candidates candidates) {
  for (const uint16_t number : order) {
    const BootOptionEntry* option = FindBootOption(number);
    if (option != nullptr && !option->LegacyDevices.empty())
      AssignLegacyGroupPriorities(bbs, next, *option, candidates);
  }
}

}  // namespace

efi::LegacyBiosProtocol* LocateLegacyBios() { return LocateProtocol<efi::LegacyBiosProtocol>(); }

Status GetBbsInfo(BbsInfo& info) {
  efi::LegacyBiosProtocol* bios = LocateLegacyBios();
  if (bios == nullptr) return Status::NotFound;
  uint16_t channelCount = 0;
  uint16_t deviceCount = 0;
  efi::HddInfo* channels = nullptr;
  efi::BbsEntry* devices = nullptr;
  RETURN_IF_ERROR(bios->GetBbsInfo(bios, &channelCount, &channels, &deviceCount, &devices));
  info = {{devices, deviceCount}, {channels, channelCount}};
  return Status::Success;
}

void SetLegacyBootPriorities(const BootOptionEntry& option,
                             std::span<const uint16_t> remainingOrder) {
  BbsInfo bbs;
  if (Failed(GetBbsInfo(bbs))) return;
  ForgetPriorities(bbs);
  PrioritizeLegacyGroupsInBootOrder(
      bbs, remainingOrder.empty() ? std::span(&option.Number, 1) : remainingOrder, 0,
      Candidates::AllBootable);
}

Status PrioritizeLegacyBootDevice(const BootOptionEntry& option, size_t device) {
  BbsInfo bbs;
  RETURN_IF_ERROR(GetBbsInfo(bbs));
  efi::BbsEntry* chosen = device < option.LegacyDevices.size()
                              ? bbs.Find(option.LegacyDevices[device].BbsIndex)
                              : nullptr;
  if (chosen == nullptr) return Status::NotFound;
  ForgetPriorities(bbs);
  chosen->BootPriority = 0;
  PrioritizeLegacyGroupsInBootOrder(bbs, StoredBootOrder(), 1, Candidates::UnprioritizedOnly);
  return Status::Success;
}

}  // namespace qorv
