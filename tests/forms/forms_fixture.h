// The form model over the board's setup data, with a front end and popups that only take notes.
#pragma once

#include "engine/strings/hii_strings.h"
#include "engine/variables/variable_cache.h"
#include "forms/form_data.h"
#include "forms/questions.h"
#include "tests/support/form_set_driver.h"
#include "tests/support/printers.h"

namespace qorv::test {

using namespace ifr;
using efi::BrowserAction;
using efi::BrowserActionRequest;
using testing::ElementsAre;
using testing::IsEmpty;

using Bytes = std::vector<uint8_t>;
inline Bytes ToBytes(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }

inline constexpr Guid kDeviceGuid = "5D0C7A31-92E4-4B6F-8A10-3C7E55B1D001"_guid;
inline constexpr Guid kOtherGuid = "5D0C7A31-92E4-4B6F-8A10-3C7E55B1D002"_guid;

// A device below the PCI root bridge, for which the firmware knows a shorter text than this one.
inline const Bytes kPciDevicePath =
    AppendDevicePathNode(AppendDevicePathNode({}, efi::DevicePathKind::Acpi,
                                              BytesOf(std::array{efi::kPciRootAcpiId, 0u})),
                         efi::DevicePathKind::HardwareVendor, BytesOf(kOtherGuid));
inline constexpr char16_t kPciDevicePathText[] =
    u"Path(2,1,D041030A00000000)/Path(1,4,317A0C5DE4926F4B8A103C7E55B1D002)";

// What the front end was asked to do, such as "AskSaveAndExit" or "Show 12" with a form id.
extern std::vector<std::string> gFrontEndCalls;
// Stands for the graphical setup.
extern std::function<Status()> gSetupSession;
// "title: text" of each popup, and the button that answers it.
extern std::vector<std::string> gPopups;
extern uint8_t gPopupChoice;

class FormsTest : public testing::Test {
 protected:
  FormsTest();
  ~FormsTest() override { FreeFormData(); }

  // Parses all form sets and loads the caches, as entering setup does.
  void Enter();
  // Installs `device` with these forms, and enters.
  void EnterWith(const Ifr& forms);

  SetupPageRecord& Page(uint16_t formId, const Guid& formSet = kDeviceGuid);
  // A question of the form set of `device`.
  const SetupControlRecord& Control(uint16_t questionId);
  uint64_t Value(uint16_t questionId);
  void Set(uint16_t questionId, uint64_t value);
  // As a front end does when the user changes a value.
  Status Change(uint16_t questionId, uint64_t value);
  uint64_t DynamicPageCount();

  FormSetDriver device{kDeviceGuid};

 private:
  Bytes setupData_;
};

}  // namespace qorv::test
