#include "forms/hii_notifications.h"

#include <algorithm>

#include "engine/strings/hii_protocols.h"
#include "forms/dynamic_pages.h"
#include "forms/parser/form_sets.h"
#include "platform/event.h"

namespace qorv {
namespace {

using efi::HiiNotifyType;

std::vector<efi::Handle> gPackageNotifyHandles;
std::vector<HiiNotifyRecord> gHiiNotifyQueue;

Status EFIAPI HiiPackageNotify(efi::HiiPackageType, const Guid*, const efi::HiiPackageHeader*,
                               efi::HiiHandle handle, HiiNotifyType type) {
  auto package = type == HiiNotifyType::RemovePack ? std::nullopt : ExportFormPackage(handle);
  const RaisedTpl lock(efi::Tpl::Notify);
  gHiiNotifyQueue.push_back({handle, type, std::move(package)});
  gHiiNotifyPending = true;
  return Status::Success;
}

std::vector<HiiNotifyRecord> TakeQueue() {
  const RaisedTpl lock(efi::Tpl::Notify);
  gHiiNotifyPending = false;
  return std::exchange(gHiiNotifyQueue, {});
}

}  // namespace

volatile bool gHiiNotifyPending;

Status WatchFormPackages() {
  for (const HiiNotifyType type :
       {HiiNotifyType::NewPack, HiiNotifyType::RemovePack, HiiNotifyType::AddPack}) {
    efi::Handle registration = nullptr;
    RETURN_IF_ERROR(gHiiDatabase->RegisterPackageNotify(
        gHiiDatabase, efi::HiiPackageType::Forms, nullptr, HiiPackageNotify, type, &registration));
    gPackageNotifyHandles.push_back(registration);
  }
  return Status::Success;
}

void StopWatchingFormPackages() {
  for (const efi::Handle registration : std::exchange(gPackageNotifyHandles, {})) {
    IgnoreStatus(gHiiDatabase->UnregisterPackageNotify(gHiiDatabase, registration));
  }
  TakeQueue();
}

std::vector<HiiNotifyRecord> ProcessHiiNotifications() {
  std::vector<HiiNotifyRecord> queue = TakeQueue();
  std::vector<HiiNotifyRecord> changes;
  for (auto record = queue.begin(); record != queue.end(); ++record) {
    const efi::HiiHandle handle = record->Handle;
    if (std::any_of(record + 1, queue.end(),
                    [&](const auto& newer) { return newer.Handle == handle; }))
      continue;

    const bool removal = record->Type == HiiNotifyType::RemovePack;
    if (!removal && !record->Package) record->Package = ExportFormPackage(handle);
    // Forms that cannot be read now, or are damaged, leave the pages of the old ones in place.
    if (!removal && !record->Package) continue;

    const FormSetEntry* entry = FindFormSetEntry(handle);
    const bool announced = std::any_of(queue.begin(), queue.end(), [&](const auto& other) {
      return other.Handle == handle && other.Type == HiiNotifyType::NewPack;
    });
    if (entry && entry->Package) changes.push_back({handle, HiiNotifyType::RemovePack});
    if (!removal && (entry || announced)) changes.push_back(std::move(*record));
  }
  return changes;
}

}  // namespace qorv
