// The questions that the exit page, the hot keys and the forms' drivers ask. Each only opens its
// popup. forms/upcalls.h declares the three that a driver can ask for.
#pragma once

#include <cstdint>
#include <span>

#include "engine/upcalls.h"
#include "forms/upcalls.h"

namespace qorv {

void AskSaveValues();
void AskSaveAndReset();
void AskDiscardToFrontPage();
void AskLoadPreviousValues();
void AskLoadOptimizedDefaults();
void AskSaveUserDefaults();
void AskRestoreUserDefaults();
void ShowGeneralHelp();

struct ExitPageAction {
  uint8_t Id;
  void (*Handler)();
};
extern const std::span<const ExitPageAction> ExitPageActionTable;

}  // namespace qorv
