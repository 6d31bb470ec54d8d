#include "forms/refresh_events.h"

#include <memory>
#include <vector>

#include "forms/callback_value.h"
#include "forms/callbacks.h"
#include "forms/ifr/opcodes.h"
#include "platform/event.h"
#include "platform/scope_exit.h"

namespace qorv {
namespace {

struct RefreshEvent {
  const SetupControlRecord* Control;
  bool Missed = false;  // It was signalled during a hold.
  Event Notification;
};

std::vector<std::unique_ptr<RefreshEvent>> gRefreshEventList;
volatile int gRefreshHolds;

void EFIAPI OnRefreshEvent(efi::EventHandle, void* context) {
  auto& event = *static_cast<RefreshEvent*>(context);
  event.Missed = gRefreshHolds != 0;
  if (event.Missed) return;

  // The signal may arrive between the front end's saving a value and its callback.
  const ScopedValue interrupted(gSavedCallbackInput, {});
  const SetupControlRecord& control = *event.Control;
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

RefreshHold::RefreshHold() { gRefreshHolds = gRefreshHolds + 1; }

RefreshHold::~RefreshHold() {
  gRefreshHolds = gRefreshHolds - 1;
  for (const auto& event : gRefreshEventList) {
    if (event->Missed) OnRefreshEvent(nullptr, event.get());
  }
}

}  // namespace qorv
