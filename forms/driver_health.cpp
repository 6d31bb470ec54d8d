#include "forms/driver_health.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "forms/messages.h"
#include "forms/ref_targets.h"
#include "forms/upcalls.h"
#include "generated/setup_layout.h"
#include "generated/string_ids.h"
#include "platform/device_path.h"
#include "platform/efi/component_name.h"
#include "platform/efi/runtime_services.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "platform/variable.h"

namespace qorv {
namespace {

using efi::DriverHealthProtocol;
using efi::DriverHealthStatus;

constexpr Variable kControllerCount{u"DrvHealthCtrlCnt",
                                    "58279C2D-FB19-466E-B42E-CD437016DC25"_guid};
constexpr size_t kMaxMessages = 15;

constexpr std::u16string_view DriverHealthStatusText[] = {
    u"Healthy", u"Repair Required",    u"Configuration Required",
    u"Failed",  u"Reconnect Required", u"Reboot Required",
};

efi::Handle gDriverHealthHandle;

// Looked up at each use, because the driver may be unloaded meanwhile.
DriverHealthProtocol* HealthOf(efi::Handle driver) {
  return driver ? HandleProtocol<DriverHealthProtocol>(driver) : nullptr;
}

efi::Handle FindDriver(uint16_t index) {
  const auto drivers = LocateHandles<DriverHealthProtocol>();
  return index < drivers.size() ? drivers[index] : nullptr;
}

std::optional<DriverHealthStatus> ReadHealth(DriverHealthProtocol* driver, efi::Handle controller,
                                             efi::Handle child) {
  DriverHealthStatus health{};
  if (!driver ||
      Failed(driver->GetHealthStatus(driver, controller, child, &health, nullptr, nullptr)))
    return std::nullopt;
  return health;
}

std::u16string LineOf(const std::u16string& name, std::optional<DriverHealthStatus> health) {
  if (!health || ToUnderlying(*health) >= std::size(DriverHealthStatusText)) return name;
  return Format(u"%s     %s", name, DriverHealthStatusText[ToUnderlying(*health)]);
}

std::string FirstLanguage(const efi::ComponentName2Protocol& names) {
  const std::string_view languages = names.SupportedLanguages ? names.SupportedLanguages : "";
  return std::string(languages.substr(0, languages.find(';')));
}

std::u16string DriverName(efi::Handle driver) {
  const char16_t* name = nullptr;
  auto* names = HandleProtocol<efi::ComponentName2Protocol>(driver);
  if (names && Succeeded(names->GetDriverName(names, FirstLanguage(*names).c_str(), &name)) && name)
    return name;
  if (const ByteSpan path = DevicePathOf(driver); !path.empty()) return DevicePathToShortText(path);
  return Format(u"Driver At Handle %x", driver);
}

std::u16string ControllerName(const DriverHealthNode& node) {
  const char16_t* name = nullptr;
  auto* names = HandleProtocol<efi::ComponentName2Protocol>(gDriverHealthHandle);
  if (names &&
      Succeeded(names->GetControllerName(names, node.Controller, node.Child,
                                         FirstLanguage(*names).c_str(), &name)) &&
      name) {
    return name;
  }
  return Format(u"Controller %x Child %x", node.Controller, node.Child);
}

void AddDriverHealthNode(DriverHealthProtocol* driver, efi::Handle controller, efi::Handle child) {
  if (const auto health = ReadHealth(driver, controller, child))
    gDriverHealthList.push_back({controller, child, *health});
}

void EnumerateDriverHealth(DriverHealthProtocol* driver) {
  const auto handles = AllHandles();
  for (const efi::Handle controller : handles) {
    AddDriverHealthNode(driver, controller, nullptr);
    for (const efi::Handle child : handles) AddDriverHealthNode(driver, controller, child);
  }
}

void JoinDriverHealthMessages(const efi::DriverHealthMessage* messages) {
  std::u16string text;
  for (size_t i = 0; messages && i < kMaxMessages && messages[i].Handle; ++i) {
    if (const auto message = GetHiiString(messages[i].Handle, messages[i].Text))
      text += *message + u'\n';
  }
  if (!text.empty()) IgnoreStatus(ShowFormMessage(SetupText(StringId::DriverHealth), text.c_str()));
}

void LinkToForm(SetupControlRecord& control, efi::HiiHandle form) {
  const auto page = std::find_if(gPageList.begin(), gPageList.end(),
                                 [&](const auto* candidate) { return candidate->Handle == form; });
  if (page == gPageList.end()) return;
  control.TargetPageId = (*page)->PageId;
  (*page)->Flags &= ~PAGE_FLAG_UNLISTED;
  SetParentPage(**page, control.PageId);
}

// Shows the driver's messages, and leads on to its form when it wants to be configured.
void ReportHealth(DriverHealthProtocol& driver, DriverHealthNode& node,
                  SetupControlRecord& control) {
  PoolPtr<efi::DriverHealthMessage> messages;
  efi::HiiHandle form = nullptr;
  DriverHealthStatus health{};
  if (Failed(driver.GetHealthStatus(&driver, node.Controller, node.Child, &health, OutPtr(messages),
                                    &form)))
    return;
  node.Health = health;
  const bool wantsForm = health == DriverHealthStatus::ConfigurationRequired;
  if (wantsForm && !form) return;
  JoinDriverHealthMessages(messages.get());
  if (wantsForm) LinkToForm(control, form);
}

Status Repair(DriverHealthProtocol& driver, const DriverHealthNode& node) {
  return driver.Repair(&driver, node.Controller, node.Child, nullptr);
}

bool Confirm(StringId question) {
  return ConfirmFormAction(SetupText(StringId::DriverHealth), SetupText(question));
}

void Reconnect(efi::Handle controller) {
  IgnoreStatus(gBootServices->DisconnectController(controller, nullptr, nullptr));
  IgnoreStatus(gBootServices->ConnectController(controller, nullptr, nullptr, true));
}

[[noreturn]] void RepairAllAndReboot(DriverHealthProtocol& driver) {
  for (const DriverHealthNode& node : std::exchange(gDriverHealthList, {})) {
    if (node.Health == DriverHealthStatus::RepairRequired) IgnoreStatus(Repair(driver, node));
  }
  ResetSystem(efi::ResetType::Cold);
}

}  // namespace

std::vector<DriverHealthNode> gDriverHealthList;

std::optional<std::u16string> BuildDriverHealthLine(uint16_t driverIndex) {
  const efi::Handle driver = FindDriver(driverIndex);
  if (!driver) return std::nullopt;
  return LineOf(DriverName(driver), ReadHealth(HealthOf(driver), nullptr, nullptr));
}

void RefreshDriverHealthList(uint16_t driverIndex) {
  gDriverHealthList.clear();
  gDriverHealthHandle = FindDriver(driverIndex);
  if (auto* driver = HealthOf(gDriverHealthHandle)) EnumerateDriverHealth(driver);
  IgnoreStatus(kControllerCount.WriteAs(uint64_t{gDriverHealthList.size()}, efi::kVolatileBoot));
  EnsureVariableCacheEntry(VariableIndex::DriverHealthControllerCount);
}

std::optional<std::u16string> BuildDriverHealthControllerLine(DriverHealthNode& node) {
  const auto health = ReadHealth(HealthOf(gDriverHealthHandle), node.Controller, node.Child);
  if (!health) return std::nullopt;
  node.Health = *health;
  return LineOf(ControllerName(node), health);
}

void RunDriverHealthRepair(SetupControlRecord& control, uint16_t nodeIndex) {
  DriverHealthProtocol* driver = HealthOf(gDriverHealthHandle);
  if (!driver || nodeIndex >= gDriverHealthList.size()) return;
  DriverHealthNode& node = gDriverHealthList[nodeIndex];
  switch (node.Health) {
    case DriverHealthStatus::RepairRequired:
      if (Succeeded(Repair(*driver, node))) ReportHealth(*driver, node, control);
      return;
    case DriverHealthStatus::ReconnectRequired:
      if (Confirm(StringId::ReconnectControllerQuestion)) Reconnect(node.Controller);
      return;
    case DriverHealthStatus::RebootRequired:
      if (Confirm(StringId::RebootQuestion)) RepairAllAndReboot(*driver);
      return;
    default: return ReportHealth(*driver, node, control);
  }
}

}  // namespace qorv
