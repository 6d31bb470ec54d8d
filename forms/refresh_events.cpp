#include "forms/refresh_events.h"

#include <algorithm>

#include "forms/callback_value.h"
#include "forms/callbacks.h"
#include "forms/ifr/opcodes.h"
#include "platform/event.h"
#include "platform/scope_exit.h"

namespace qorv {
namespace {

RefreshEventList gRefreshEventList;
volatile bool gRefreshSignalled;

void EFIAPI OnRefreshEvent(efi::EventHandle, void* context) {
  static_cast<RefreshEvent*>(context)->Signalled = true;
  gRefreshSignalled = true;
}

bool TakeSignal(volatile bool& signalled) {
  if (!signalled) return false;
  const RaisedTpl lock(efi::Tpl::Notify);
  return std::exchange(signalled, false);
}

void RefreshQuestion(const SetupControlRecord& control) {
  // A front end may keep a value saved for a callback of its own that is still to come.
  const ScopedValue untouched(gSavedCallbackInput, {});
  IgnoreStatus(RefreshControlValue(control));
  if (!control.Has(CONTROL_FLAG_CALLBACK)) return;
  SaveControlValueForCallback(&control);
  IgnoreStatus(InvokeQuestionCallback(control, control.QuestionId, efi::BrowserAction::Changed));
}

}  // namespace

Status RegisterRefreshEvent(const SetupControlRecord& control) {
  const IfrOpHeader* refreshId =
      control.Opcode ? FindInScope(*control.Opcode, IfrOp::RefreshId) : nullptr;
  if (!refreshId) return Status::NotFound;
  auto event = std::make_unique<RefreshEvent>();
  event->Control = &control;
  event->Notification = Event::InGroup(refreshId->As<efi::IfrGuidOperand>().Guid.Value(),
                                       OnRefreshEvent, event.get());
  if (!event->Notification) return Status::Unsupported;
  gRefreshEventList.push_back(std::move(event));
  return Status::Success;
}

void CloseRefreshEvents(efi::HiiHandle handle) {
  std::erase_if(gRefreshEventList,
                [&](const auto& event) { return event->Control->Handle == handle; });
}

void CloseRefreshEvents() { gRefreshEventList.clear(); }

RefreshEventList TakeRefreshEvents(efi::HiiHandle handle) {
  RefreshEventList taken;
  auto held = gRefreshEventList.begin();
  for (auto& event : gRefreshEventList) {
    if (event->Control->Handle == handle) {
      taken.push_back(std::move(event));
    } else {
      if (&*held != &event) *held = std::move(event);
      ++held;
    }
  }
  gRefreshEventList.erase(held, gRefreshEventList.end());
  return taken;
}

void PutBackRefreshEvents(RefreshEventList events) {
  for (auto& event : events) {
    if (event->Signalled) gRefreshSignalled = true;
    gRefreshEventList.push_back(std::move(event));
  }
}

bool ApplySignalledRefreshes() {
  if (!TakeSignal(gRefreshSignalled)) return false;
  bool refreshed = false;
  // By index, as nothing may assume that a driver's callback leaves the list as it was.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (size_t index = 0; index < gRefreshEventList.size(); ++index) {
    RefreshEvent& event = *gRefreshEventList[index];
    if (!TakeSignal(event.Signalled)) continue;
    RefreshQuestion(*event.Control);
    refreshed = true;
  }
  return refreshed;
}

}  // namespace qorv
