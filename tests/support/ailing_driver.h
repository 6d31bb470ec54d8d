// A driver that reports its controllers' health, for tests and probes. A repair always works.
#pragma once

#include <vector>

#include "platform/efi/component_name.h"
#include "platform/efi/driver_health.h"
#include "platform/handles.h"
#include "platform/pool.h"

namespace qorv::test {

// Answers the firmware's health and name queries from one list of made-up devices. A test fills
// Devices, Message and Form and installs either protocol, or both, on the same Handle. The static
// callbacks get back to the driver through their `self` pointer and look devices up with Find. A
// repair changes the Health stored in the list, so a later health query reports it.
class AilingDriver : efi::DriverHealthProtocol, efi::ComponentName2Protocol {
 public:
  struct Device {
    efi::Handle Controller;
    efi::Handle Child;
    efi::DriverHealthStatus Health;
    const char16_t* Name = nullptr;
  };

  AilingDriver()
      : DriverHealthProtocol{ReadHealth, RepairDevice},
        ComponentName2Protocol{NameDriver, NameDevice, "en;fr"} {}
  // The callbacks cast `self` back to this object, so the installed interfaces belong to this one
  // address, and the driver has to outlive them.
  AilingDriver(const AilingDriver&) = delete;

  // Handle starts as null, which makes the firmware create a handle on the first install. The
  // second protocol then joins it there.
  Status InstallHealth() { return InstallProtocol<DriverHealthProtocol>(Handle, *this); }
  Status InstallNames() { return InstallProtocol<ComponentName2Protocol>(Handle, *this); }

  efi::Handle Handle = nullptr;
  std::vector<Device> Devices;
  efi::DriverHealthMessage Message{};  // for every device
  efi::HiiHandle Form = nullptr;

 private:
  // Both handles must match, so a controller's own entry has a null Child. The first match wins,
  // and the pointer holds only until Devices changes size.
  Device* Find(efi::Handle controller, efi::Handle child) {
    for (Device& device : Devices) {
      if (device.Controller == controller && device.Child == child) return &device;
    }
    return nullptr;
  }

  static Status EFIAPI ReadHealth(DriverHealthProtocol* self, efi::Handle controller,
                                  efi::Handle child, efi::DriverHealthStatus* health,
                                  efi::DriverHealthMessage** messages, efi::HiiHandle* form) {
    auto& driver = static_cast<AilingDriver&>(*self);
    // A null controller asks about the driver as a whole. An empty list is Healthy, and a single
    // device in another state, whichever it is, turns the answer into Failed.
    if (!controller) {
      *health = efi::DriverHealthStatus::Healthy;
      for (const Device& device : driver.Devices) {
        if (device.Health != efi::DriverHealthStatus::Healthy)
          *health = efi::DriverHealthStatus::Failed;
      }
      return Status::Success;
    }
    const Device* device = driver.Find(controller, child);
    // An unknown pair leaves every output untouched.
    if (!device) return Status::Unsupported;
    *health = device->Health;
    if (form) *form = driver.Form;
    // Two zeroed entries are allocated and only the first is filled, so the second ends the list.
    // The pool memory passes to the caller.
    if (messages) {
      *messages = static_cast<efi::DriverHealthMessage*>(AllocateZeroPool(2 * sizeof(Message)));
      **messages = driver.Message;
    }
    return Status::Success;
  }

  static Status EFIAPI RepairDevice(DriverHealthProtocol* self, efi::Handle controller,
                                    efi::Handle child, void*) {
    static_cast<AilingDriver*>(self)->Find(controller, child)->Health =
        efi::DriverHealthStatus::Healthy;
    return Status::Success;
  }

  static Status EFIAPI NameDriver(ComponentName2Protocol*, const char* language,
                                  const char16_t** name) {
    *name = u"Ailing storage driver";
    return std::string_view(language) == "en" ? Status::Success : Status::Unsupported;
  }

  static Status EFIAPI NameDevice(ComponentName2Protocol* self, efi::Handle controller,
                                  efi::Handle child, const char* language, const char16_t** name) {
    const Device* device = static_cast<AilingDriver*>(self)->Find(controller, child);
    // A device without a Name is refused just like an unknown one.
    if (!device || !device->Name || std::string_view(language) != "en") return Status::Unsupported;
    *name = device->Name;
    return Status::Success;
  }
};

}  // namespace qorv::test
