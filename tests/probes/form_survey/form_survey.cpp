// Runs a private copy of the form data model over every form set that the firmware has, without a
// screen, and logs what it finds as "survey: ...".

#include "engine/session/defaults.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/setup_data.h"
#include "forms/callbacks.h"
#include "forms/conditions.h"
#include "forms/form_browser.h"
#include "forms/form_data.h"
#include "forms/options.h"
#include "forms/parser/form_sets.h"
#include "generated/setup_layout.h"
#include "platform/device_path.h"
#include "platform/efi/hii_database.h"
#include "platform/efi/loaded_image.h"
#include "platform/handles.h"
#include "platform/status_code.h"
#include "platform/volume_files.h"

namespace qorv::test {
namespace {

efi::Handle FindSetupImage() {
  for (const efi::Handle handle : LocateHandles<efi::LoadedImageProtocol>()) {
    const ByteSpan path =
        DevicePathBytes(HandleProtocol<efi::LoadedImageProtocol>(handle)->FilePath);
    const auto file = FindDevicePathNode(path, efi::DevicePathKind::FirmwareFile);
    if (file && SameBytes(file->Data(), BytesOf(kSetupDriverFile))) return handle;
  }
  return nullptr;
}

// Counted apart from the form model, which leaves damaged packages out.
size_t CountFormPackages() {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  size_t size = 0;
  IgnoreStatus(
      database->ListPackageLists(database, efi::HiiPackageType::Forms, nullptr, &size, nullptr));
  return size / sizeof(efi::HiiHandle);
}

template <typename Visit>
void ForEachControl(efi::HiiHandle handle, Visit visit) {
  for (const SetupPageRecord* page : gPageList) {
    if (page->Handle != handle) continue;
    for (const SetupControlRecord& control : PageControls(*page)) visit(control);
  }
}

void Describe(const FormSetEntry& entry) {
  size_t controls = 0, shown = 0;
  bool compiled = false;
  ForEachControl(entry.Handle, [&](const SetupControlRecord& control) {
    ++controls;
    shown += EvaluateControlConditions(control) != CONDITION_SUPPRESS;
    compiled |= control.PageId < gSetupDataTables.Pages.size();
    GetControlOptions(control);
  });
  const char* how = compiled ? "bound" : entry.Counted ? "parsed" : "skipped";
  DebugPrint("survey: %a %d/%d %s\n", how, shown, controls,
             HiiText(entry.Handle, GetFormSetTitleHelp(entry.Handle)->Title));
}

}  // namespace

extern "C" Status FormSurveyMain(efi::Handle) {
  RETURN_IF_ERROR(LoadSetupDataBlob(FindSetupImage()));
  RETURN_IF_ERROR(ParseSetupDataHeader());
  // Drivers keep the browser that they found first, so the installed one has to lead here.
  auto& browser = *LocateProtocol<efi::FormBrowser2Protocol>();
  const auto installed = std::exchange(browser, SetupFormBrowser2);

  const size_t packages = CountFormPackages();
  RETURN_IF_ERROR(ParseAllFormSets());
  InvokeAllQuestionCallbacks(efi::BrowserAction::FormOpen);
  RETURN_IF_ERROR(LoadSetupDefaults());
  RETURN_IF_ERROR(BuildVariableCache(&StdDefaultsCache));
  InvokeAllQuestionCallbacks(efi::BrowserAction::Retrieve);
  for (const FormSetEntry& entry : gFormSetEntries) Describe(entry);
  DebugPrint("survey: %d packages, DynamicPageCount %d\n", packages,
             GetVariableValue<uint64_t>(VariableIndex::DynamicPageCount));
  InvokeAllQuestionCallbacks(efi::BrowserAction::FormClose);
  FreeFormData();

  browser = installed;
  DebugPrint("survey: done\n");
  return Status::Success;
}

}  // namespace qorv::test
