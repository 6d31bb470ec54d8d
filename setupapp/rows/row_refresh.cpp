#include "setupapp/rows/row_refresh.h"

#include <algorithm>

#include "forms/callbacks.h"
#include "forms/main_form_ids.h"
#include "forms/questions.h"
#include "forms/values.h"
#include "gui/controls/containers/page_container.h"
#include "setupapp/main_screen/form_pages.h"
#include "setupapp/model/event_handler.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/pointer_device.h"

namespace qorv {
namespace {

constexpr uint8_t kLiveValueTicks = 3;

// An ACTION that is hidden by a comparison with this value exists only for its periodic callback.
constexpr int16_t kPeriodicCallbackMark = 11;

uint8_t TicksBetweenRefreshes(const SetupControlRecord& control) {
  constexpr int kClockDivisor = 5;
  constexpr int kValueDivisor = 10;
  const int interval = control.RefreshInterval();
  if (interval == 0 || control.Type == CONTROL_TYPE_ACTION) return static_cast<uint8_t>(interval);
  const bool isClock = control.Type == CONTROL_TYPE_DATE || control.Type == CONTROL_TYPE_TIME;
  return static_cast<uint8_t>(std::max(1, interval / (isClock ? kClockDivisor : kValueDivisor)));
}

bool IsPeriodicCallback(const SetupControlRecord& control) {
  return control.Type == CONTROL_TYPE_ACTION &&
         GetSuppressIfEqIdValue(control.Condition, control.Opcode) == kPeriodicCallbackMark;
}

bool IsDue(RowQuestion& question) {
  if (question.RefreshCountdown == 0) return false;
  if (--question.RefreshCountdown != 0) return false;
  question.RefreshCountdown = question.RefreshReload;
  return true;
}

void RereadQuestion(const RowQuestion& question) {
  const SetupControlRecord& control = *question.Control;
  if (IsPeriodicCallback(control)) {
    if (control.Has(CONTROL_FLAG_CALLBACK))
      IgnoreStatus(InvokeRefreshCallback(control, control.QuestionId));
  } else if (!question.IsLiveValue) {
    IgnoreStatus(RefreshControlValue(control));
  } else if (!IsPointerBusy()) {
    SaveControlValueForCallback(&control);
    IgnoreStatus(InvokeQuestionCallback(control, control.QuestionId, efi::BrowserAction::Changed));
  }
}

void MarkIndicators(GuiNodeRecord& page) {
  if (IsPointerBusy()) return;
  ForEachNode(page, [](GuiNodeRecord& node) {
    if (node.Item.Type == GuiItemType::RowIndicator) MarkNodeTreeForUpdate(node);
  });
}

}  // namespace

void RefreshCurrentScreen() {
  if (gCurrentFormPage) {
    RefreshNodeTree(*gCurrentFormPage);
    // Reading a ONE_OF may have repaired its value, which other rows can depend on.
    RefreshNodeTree(*gCurrentFormPage);
  }
  EnsureUsableFocus();
}

void ScheduleTimedRefresh(RowQuestion& question, uint16_t formId) {
  const SetupControlRecord& control = *question.Control;
  question.IsLiveValue = control.RefreshInterval() == 0 && control.Type == CONTROL_TYPE_ONE_OF &&
                         control.Has(CONTROL_FLAG_CALLBACK) &&
                         (formId == kMonitorFormId || formId == kFanMonitorFormId);
  question.RefreshReload = question.IsLiveValue ? kLiveValueTicks : TicksBetweenRefreshes(control);
  question.RefreshCountdown = question.RefreshReload;
}

void RefreshControlOnTimer(GuiNodeRecord& page) {
  // Not under an open list or editor, nor while a page slides.
  if (!gPageClockRunning || !gPageTransitionIdle) return;

  // Collected first, because a callback may rebuild the rows.
  std::vector<GuiNodeRecord*> dueRows;
  ForEachNode(page, [&dueRows](GuiNodeRecord& node) {
    if (node.Item.Type == GuiItemType::QuestionRow && IsDue(*node.Item.Question))
      dueRows.push_back(&node);
  });
  bool driverWasCalled = false;
  for (GuiNodeRecord* row : dueRows) {
    RereadQuestion(*row->Item.Question);
    MarkNodeTreeForUpdate(*row);
    driverWasCalled |= row->Item.Question->Control->Has(CONTROL_FLAG_CALLBACK);
  }
  // A driver may have changed any text or value of its form.
  if (driverWasCalled) MarkNodeTreeForUpdate(page);
  MarkIndicators(page);
  ApplyNodeStates(page);
  EnsureUsableFocus();
}

}  // namespace qorv
