// The forms of an add-in card's driver. An input is the opcodes of its forms package.

#include "engine/session/defaults.h"
#include "engine/variables/form_tables.h"
#include "forms/callbacks.h"
#include "forms/conditions.h"
#include "forms/control_copy.h"
#include "forms/dynamic_pages.h"
#include "forms/form_data.h"
#include "forms/ifr/form_package.h"
#include "forms/page_walk.h"
#include "forms/parser/form_sets.h"
#include "forms/values.h"
#include "tests/fuzz/ifr_seeds.h"
#include "tests/fuzz/setup_session.h"
#include "tests/support/setup_ui.h"

namespace qorv::test {
namespace {

constexpr Guid kFormSet = "0B6C1E52-7A43-4D98-B1F0-5E2C9A7D3F02"_guid;
constexpr uint16_t kOtherDefaultStore = 2;
constexpr int kRowsOfATour = 8;

FormSetDriver* gDriver;

// Runs before Prepare, while gDriver is still null, and so needs a driver of its own. Only the
// opcodes outlive it.
std::vector<Input> Seeds() {
  FormSetDriver driver(kFormSet);
  return MakeFormSets(driver);
}

// An input is bare opcodes whose string numbers mean something only to a driver that holds the
// strings, so they are added here, before any input is installed.
void StartWithDriver() {
  StartDriver();
  gDriver = new FormSetDriver(kFormSet);
  MakeFormSets(*gDriver);  // For their strings.
}

// The variables are remembered last, so that those made while the driver starts count as part of
// the state to return to.
void Prepare() {
  StartWithDriver();
  AgreeToAllPopups();
  RememberVariables();
}

// Needs no driver: it puts a package header before the opcodes and parses the result.
bool IsWellFormed(ByteSpan opcodes) {
  const Input package = ifr::Package(ToUnderlying(efi::HiiPackageType::Forms), opcodes);
  return FormPackage::FromBytes(package).has_value();
}

// False for a damaged package, at which nothing more would look.
bool Install(ByteSpan opcodes) {
  return IsWellFormed(opcodes) &&
         Succeeded(gDriver->InstallOpcodes({{opcodes.begin(), opcodes.end()}}));
}

void Operate(const SetupControlRecord& control) {
  ReadControl(control);
  const ControlCopy copy(control);
  // The copy goes through the same reading as its original, so a bad pointer in it shows up here.
  if (copy) ReadControl(*copy);
  IgnoreStatus(RefreshControlValue(control));
  if (const auto storage = GetQuestionStorage(control)) {
    // Comes before the write, while the old value is still in the variable.
    SaveControlValueForCallback(&control);
    // Parentheses make this Width bytes of 1, not two elements, so a 16-bit question gets 0x0101.
    IgnoreStatus(
        SetVariableBytes(storage->VariableIndex, storage->Offset, Input(storage->Width, 1)));
  }
  if (control.Has(CONTROL_FLAG_CALLBACK))
    IgnoreStatus(InvokeQuestionCallback(control, control.QuestionId, efi::BrowserAction::Changed));
  if (control.Type == CONTROL_TYPE_ACTION) IgnoreStatus(RouteActionQuestionConfig(control));
}

void OperateAllPages() {
  for (const SetupPageRecord* page : gPageList) {
    // Pages of other form sets can be in the list too.
    if (page->Handle != gDriver->Handle) continue;
    for (const SetupControlRecord& control : PageControls(*page)) Operate(control);
    // The page is named through one of its controls, and an empty page has none to give.
    if (page->ControlCount != 0)
      IgnoreStatus(ApplyDefaultStoreToPage(PageControls(*page)[0], kOtherDefaultStore));
    CheckPageInconsistency(*page);
    IgnoreStatus(SubmitPageValues(page->PageId));
    IgnoreStatus(DiscardPageValues(page->PageId));
  }
}

// The forms are there when setup starts; then they are replaced by themselves, and removed.
void Run(ByteSpan opcodes) {
  if (!Install(opcodes)) return;
  gSendFormHandles = {gDriver->Handle};  // The board's own forms would only cost time.
  // If the session fails, the steps after this block still run, so that the forms do not stay for
  // the next input.
  if (Succeeded(PrepareSetupSession())) {
    OperateAllPages();
    LoadDefaultsAndSave();
    IgnoreStatus(gDriver->UpdateOpcodes({{opcodes.begin(), opcodes.end()}}));
    ApplyHiiNotifications();
    // A second round, on the pages as they are after the update's notifications have been applied.
    OperateAllPages();
  }
  IgnoreStatus(gDriver->Remove());
  ApplyHiiNotifications();
  FreeFormData();
  // Comes last, since the work on the pages and the saving above change variables that the next
  // input should find as they were.
  RestoreVariables();
}

void Tour(ByteSpan opcodes) {
  // Turns away a damaged package before the slow start of the machine.
  if (!IsWellFormed(opcodes)) return;
  StartWithDriver();
  if (!Install(opcodes)) return;
  StartMachine([] {
    auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
    IgnoreStatus(browser->SendForm(browser, &gDriver->Handle, 1, nullptr, 0, nullptr, nullptr));
  });
  Settle();
  // Each round changes the value with a plus, opens the row, types a 1, confirms and moves down:
  // eight rounds of five keys, 40 in all.
  for (int row = 0; row < kRowsOfATour; ++row) Strike({u'+', kEnter, u'1', kEnter, ScanCode::Down});
}

const bool kRegistered = RegisterFuzzTarget({.Name = "ifr",
                                             .Seeds = Seeds,
                                             .Prepare = Prepare,
                                             .Run = Run,
                                             .Tour = Tour,
                                             .KeepsMemory = true});

}  // namespace
}  // namespace qorv::test
