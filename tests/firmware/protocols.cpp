// The handle and protocol database. Of the driver model there is what a device driver needs: no
// buses.

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/driver_binding.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "tests/firmware/internal.h"

namespace qorv::test {
namespace {

using efi::Handle;

// One protocol on one handle. Handles have no record of their own: they exist through these
// entries.
struct Installation {
  Handle Owner;
  Guid Protocol;
  void* Instance;
  uint64_t Serial;
  std::vector<efi::OpenProtocolEntry> Uses = {};  // by a driver or for its children

  // The agent that opened the protocol by driver, or null. Open admits one such agent at a time,
  // so the first match is the answer.
  Handle Driver() const {
    const auto use =
        std::ranges::find(Uses, efi::kOpenByDriver, &efi::OpenProtocolEntry::Attributes);
    return use != Uses.end() ? use->Agent : nullptr;
  }
};

struct Registration {
  Guid Protocol;
  efi::EventHandle Event;
  // Serial of the last installation reported through this registration. 0 lies below every serial,
  // so at first all installations count as new.
  uint64_t LastSeen;
};

auto& gInstalled = *new std::vector<Installation>;  // oldest first
// The address of a registration is the key that callers hold, so each has its own allocation and
// does not move when the vector grows.
auto& gRegistrations = *new std::vector<std::unique_ptr<Registration>>;
// Numbers handles and installations alike, and is raised before use, so no handle is null. The
// first protocol on a new handle may give handle 1 and serial 2.
uint64_t gSerial;

// The result points into gInstalled and is good until something is installed or removed.
Installation* Find(Handle handle, const Guid& protocol) {
  const auto found = std::ranges::find_if(gInstalled, [&](const Installation& entry) {
    return entry.Owner == handle && entry.Protocol == protocol;
  });
  return found != gInstalled.end() ? &*found : nullptr;
}

// A handle lives as long as it carries a protocol.
bool Exists(Handle handle) {
  return std::ranges::count(gInstalled, handle, &Installation::Owner) != 0;
}

void Add(Handle handle, const Guid& protocol, void* instance) {
  // The entry must be in place before the events are signalled, because their handlers come to
  // look for it.
  gInstalled.push_back({handle, protocol, instance, ++gSerial});
  // Holds back handlers up to TPL_NOTIFY until the walk is over, as they may add or drop
  // registrations.
  const RaisedTpl lock(efi::Tpl::Notify);
  for (const auto& registration : gRegistrations) {
    if (registration->Protocol == protocol)
      IgnoreStatus(gBootServices->SignalEvent(registration->Event));
  }
}

Status EFIAPI Install(Handle* handle, const Guid* protocol, efi::InterfaceType, void* instance) {
  // A null handle asks for a new one. A given handle must still carry some protocol, but not this
  // one, for a handle has a protocol once at most.
  if (*handle == nullptr) {
    *handle = reinterpret_cast<Handle>(++gSerial);
  } else if (!Exists(*handle) || Find(*handle, *protocol) != nullptr) {
    return Status::InvalidParameter;
  }
  Add(*handle, *protocol, instance);
  return Status::Success;
}

Status EFIAPI Uninstall(Handle handle, const Guid* protocol, void* instance) {
  if (!Exists(handle)) return Status::InvalidParameter;
  const Installation* entry = Find(handle, *protocol);
  // The instance must match too, so a caller cannot remove an installation with an outdated
  // pointer.
  if (entry == nullptr || entry->Instance != instance) return Status::NotFound;
  gInstalled.erase(gInstalled.begin() + (entry - gInstalled.data()));
  return Status::Success;
}

Status EFIAPI Reinstall(Handle handle, const Guid* protocol, void* oldInstance, void* newInstance) {
  RETURN_IF_ERROR(Uninstall(handle, protocol, oldInstance));
  // Add and not Install: if this was the handle's sole protocol, the handle has just ceased to
  // exist and Install would refuse it. The new entry gets a new serial, so registrations report it
  // again, and it starts without uses.
  Add(handle, *protocol, newInstance);
  return Status::Success;
}

// clang-tidy does not know the other calling convention's argument lists.
// NOLINTBEGIN(clang-analyzer-valist.Uninitialized)
Status EFIAPI InstallMultiple(Handle* handle, ...) {
  // Handlers wait until the function returns and then find all of the protocols, not just the
  // first.
  const RaisedTpl lock(efi::Tpl::Notify);
  __builtin_ms_va_list pairs;
  __builtin_ms_va_start(pairs, handle);
  // The arguments are pairs of GUID and instance, ended by a null GUID. If the handle is null, the
  // first pair creates it and the others join it.
  while (const auto* protocol = __builtin_va_arg(pairs, const Guid*)) {
    RETURN_IF_ERROR(Install(handle, protocol, {}, __builtin_va_arg(pairs, void*)));
  }
  return Status::Success;
}

Status EFIAPI UninstallMultiple(Handle handle, ...) {
  __builtin_ms_va_list pairs;
  __builtin_ms_va_start(pairs, handle);
  while (const auto* protocol = __builtin_va_arg(pairs, const Guid*)) {
    RETURN_IF_ERROR(Uninstall(handle, protocol, __builtin_va_arg(pairs, void*)));
  }
  return Status::Success;
}
// NOLINTEND(clang-analyzer-valist.Uninitialized)

Status EFIAPI Open(Handle handle, const Guid* protocol, void** instance, Handle agent,
                   Handle controller, uint32_t attributes) {
  Installation* entry = Find(handle, *protocol);
  // Tells a handle that lacks the protocol from one that does not exist.
  if (entry == nullptr) return Exists(handle) ? Status::Unsupported : Status::InvalidParameter;
  if (attributes == efi::kOpenByDriver) {
    // The same driver asking again learns that it is already started; another driver is turned
    // away.
    if (entry->Driver() == agent) return Status::AlreadyStarted;
    if (entry->Driver() != nullptr) return Status::AccessDenied;
  }
  // Other ways of opening leave no trace and need no Close.
  if ((attributes & (efi::kOpenByDriver | efi::kOpenByChildController)) != 0) {
    entry->Uses.push_back({agent, controller, attributes, 1});
  }
  // A mere test does not write the instance, so its caller may pass null.
  if (attributes != efi::kOpenTestProtocol) *instance = entry->Instance;
  return Status::Success;
}

Status EFIAPI Close(Handle handle, const Guid* protocol, Handle agent, Handle) {
  // Drops all uses by the agent, whichever controller they were for. Closing what was not open
  // succeeds as well.
  Installation* entry = Find(handle, *protocol);
  if (entry != nullptr)
    std::erase_if(entry->Uses, [&](const auto& use) { return use.Agent == agent; });
  return Status::Success;
}

Status EFIAPI Connect(Handle controller, Handle*, const efi::DevicePath* remainingPath, bool) {
  Status result = Status::NotFound;
  // Offers the controller to every driver, even after one has started. A single start is enough
  // for success.
  for (const Handle handle : LocateHandles<efi::DriverBindingProtocol>()) {
    auto* driver = HandleProtocol<efi::DriverBindingProtocol>(handle);
    if (Succeeded(driver->Supported(driver, controller, remainingPath)) &&
        Succeeded(driver->Start(driver, controller, remainingPath))) {
      result = Status::Success;
    }
  }
  return result;
}

Status EFIAPI Disconnect(Handle controller, Handle, Handle) {
  // Goes by index, since Stop closes and uninstalls protocols, and a change to gInstalled would
  // invalidate iterators.
  for (size_t i = 0; i < gInstalled.size(); ++i) {
    if (gInstalled[i].Owner != controller || gInstalled[i].Driver() == nullptr) continue;
    if (auto* driver = HandleProtocol<efi::DriverBindingProtocol>(gInstalled[i].Driver())) {
      // Zero children means that the driver must let go of the controller itself. The first
      // failure ends the walk.
      RETURN_IF_ERROR(driver->Stop(driver, controller, 0, nullptr));
    }
  }
  return Status::Success;
}

Status EFIAPI GetFromHandle(Handle handle, const Guid* protocol, void** instance) {
  // Without an agent, and with an attribute that Open does not record, so there is nothing to
  // close afterwards.
  return Open(handle, protocol, instance, nullptr, nullptr, efi::kOpenByHandleProtocol);
}

Status EFIAPI OpenInformation(Handle handle, const Guid* protocol, efi::OpenProtocolEntry** entries,
                              size_t* count) {
  const Installation* entry = Find(handle, *protocol);
  if (entry == nullptr) return Status::NotFound;
  *count = entry->Uses.size();
  return PoolOut(BytesOfRange(entry->Uses), entries);
}

Status EFIAPI ListProtocols(Handle handle, const Guid*** protocols, size_t* count) {
  std::vector<const Guid*> found;
  for (const Installation& entry : gInstalled) {
    // These pointers lead into gInstalled, so the caller must read the GUIDs before anything is
    // installed or removed.
    if (entry.Owner == handle) found.push_back(&entry.Protocol);
  }
  *count = found.size();
  // A handle without protocols does not exist, so an empty list means a bad handle.
  return found.empty() ? Status::InvalidParameter : PoolOut(BytesOfRange(found), protocols);
}

Status EFIAPI RegisterNotify(const Guid* protocol, efi::EventHandle event, void** registration) {
  // Starting from 0, the registration also reports installations that are older than itself.
  gRegistrations.push_back(std::make_unique<Registration>(Registration{*protocol, event, 0}));
  *registration = gRegistrations.back().get();
  return Status::Success;
}

// With a registration: the oldest installation that it has not been told of.
const Installation* First(const Guid& protocol, const Registration* registration) {
  const auto found = std::ranges::find_if(gInstalled, [&](const Installation& entry) {
    return entry.Protocol == protocol &&
           (registration == nullptr || entry.Serial > registration->LastSeen);
  });
  return found != gInstalled.end() ? &*found : nullptr;
}

Status EFIAPI Locate(const Guid* protocol, void* key, void** instance) {
  auto* registration = static_cast<Registration*>(key);
  const Installation* entry = First(*protocol, registration);
  *instance = entry != nullptr ? entry->Instance : nullptr;
  if (entry == nullptr) return Status::NotFound;
  // Moves on by one installation per call. With serials 4 and 9, the first call returns 4, the
  // second 9, and the third finds nothing.
  if (registration != nullptr) registration->LastSeen = entry->Serial;
  return Status::Success;
}

// Collects handles, oldest installation first. With a registration the result is one handle at
// most, and `consume` decides whether it counts as reported.
std::vector<Handle> Search(efi::SearchType type, const Guid* protocol, void* key, bool consume) {
  std::vector<Handle> handles;
  if (type == efi::SearchType::ByRegisterNotify) {
    auto* registration = static_cast<Registration*>(key);
    if (const Installation* entry = First(registration->Protocol, registration)) {
      handles.push_back(entry->Owner);
      if (consume) registration->LastSeen = entry->Serial;
    }
    return handles;
  }
  for (const Installation& entry : gInstalled) {
    // For AllHandles the GUID is not read and may be null.
    const bool wanted = type == efi::SearchType::AllHandles || entry.Protocol == *protocol;
    // A handle has an entry for each of its protocols but is listed once.
    if (wanted && std::ranges::count(handles, entry.Owner) == 0) handles.push_back(entry.Owner);
  }
  return handles;
}

Status EFIAPI LocateHandle(efi::SearchType type, const Guid* protocol, void* key, size_t* size,
                           Handle* buffer) {
  // A query with size 0 must not use up the notification, or the second call, with a buffer, would
  // miss the handle. Room for one handle is enough, as a registration yields no more.
  const auto handles = Search(type, protocol, key, *size >= sizeof(Handle));
  return handles.empty() ? Status::NotFound : CopyOut(BytesOfRange(handles), size, buffer);
}

Status EFIAPI LocateHandleBuffer(efi::SearchType type, const Guid* protocol, void* key,
                                 size_t* count, Handle** buffer) {
  // There is no preceding call to ask for the size, so the notification is used up right away.
  const auto handles = Search(type, protocol, key, true);
  *count = 0;
  *buffer = nullptr;
  RETURN_IF_ERROR(handles.empty() ? Status::NotFound : PoolOut(BytesOfRange(handles), buffer));
  *count = handles.size();
  return Status::Success;
}

// Compares node by node, the reader moving along the path as the nodes of the prefix go by.
bool DevicePathStartsWith(ByteSpan path, ByteSpan prefix) {
  ByteReader in(path);
  return std::ranges::all_of(DevicePathNodes(prefix), [&](const DevicePathNode& node) {
    return SameBytes(in.Bytes(node.Bytes.size()), node.Bytes);
  });
}

Status EFIAPI LocateDevicePath(const Guid* protocol, const efi::DevicePath** path, Handle* device) {
  const ByteSpan wanted = DevicePathBytes(*path);
  size_t longest = 0;
  for (Handle handle : Search(efi::SearchType::ByProtocol, protocol, nullptr, false)) {
    const ByteSpan candidate = DevicePathOf(handle);
    // Keeps the longest match, which is the device nearest to the path's end. An empty candidate
    // never passes, since `longest` starts at 0.
    if (candidate.size() <= longest || !DevicePathStartsWith(wanted, candidate)) continue;
    longest = candidate.size();
    *device = handle;
  }
  // `longest` counts the candidate's end node, which the wanted path does not have at that place.
  // A candidate of 24 bytes with a 4-byte end node leaves the rest from offset 20. If the paths
  // are equal, the rest is the end node alone.
  if (longest == 0) return Status::NotFound;
  *path = AsDevicePath(wanted.subspan(longest - sizeof(efi::kEndDevicePath)));
  return Status::Success;
}

}  // namespace

void AddProtocolServices(efi::BootServices& services) {
  services.InstallProtocolInterface = Install;
  services.ReinstallProtocolInterface = Reinstall;
  services.UninstallProtocolInterface = Uninstall;
  services.InstallMultipleProtocolInterfaces = InstallMultiple;
  services.UninstallMultipleProtocolInterfaces = UninstallMultiple;
  services.HandleProtocol = GetFromHandle;
  services.OpenProtocol = Open;
  services.CloseProtocol = Close;
  services.OpenProtocolInformation = OpenInformation;
  services.ProtocolsPerHandle = ListProtocols;
  services.RegisterProtocolNotify = RegisterNotify;
  services.LocateProtocol = Locate;
  services.LocateHandle = LocateHandle;
  services.LocateHandleBuffer = LocateHandleBuffer;
  services.LocateDevicePath = LocateDevicePath;
  services.ConnectController = Connect;
  services.DisconnectController = Disconnect;
}

// Ends the registrations of an event, which Add would otherwise go on signalling. Their keys are
// freed and must not be used for locating any more.
void ForgetProtocolNotifications(efi::EventHandle event) {
  std::erase_if(gRegistrations,
                [&](const auto& registration) { return registration->Event == event; });
}

}  // namespace qorv::test
