#pragma once

#include "forms/upcalls.h"

namespace qorv {

// The upcalls that need a screen. The model makes them through this table, so that it can also be
// run without one.
struct FormFrontEnd {
  Status (*AskSaveAndExit)() = qorv::AskSaveAndExit;
  Status (*AskExitWithoutSaving)() = qorv::AskExitWithoutSaving;
  Status (*AskResetWithoutSaving)() = qorv::AskResetWithoutSaving;
  Status (*ExitCurrentForm)() = qorv::ExitCurrentForm;
  void (*ExcludeFormPageNode)(const SetupPageRecord& page) = qorv::ExcludeFormPageNode;
  void (*RebindFormPageNodes)() = qorv::RebindFormPageNodes;
  void (*BuildFormPages)(uint32_t firstPageId, uint32_t endPageId) = qorv::BuildFormPages;
  void (*ShowFormPage)(uint16_t pageId) = qorv::ShowFormPage;
  Status (*RunFormBrowserSession)() = qorv::RunFormBrowserSession;
};

constinit inline FormFrontEnd gFormFrontEnd;

}  // namespace qorv
