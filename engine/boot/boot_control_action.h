#pragma once

#include "engine/variables/setup_records.h"

namespace qorv {

// What the text front end contributes to the action of a special control.
class BootActionHost {
 public:
  // A reset was due, so the user was asked to save instead of booting.
  virtual void OnSaveAnswered(bool saved) = 0;
  virtual void OnBootStarting() = 0;
  // The screen style has to be set up again.
  virtual void OnBootReturned() = 0;
  // Runs the entry of the setup application's ExitPageActionTable.
  virtual void RunExitAction(uint16_t action) = 0;

 protected:
  ~BootActionHost() = default;
};

// The text front end's action for a control that stands for a generated item: a boot override, a
// tool, an exit action, a legacy group, a drive or a driver. True when a program ran or setup is to
// end; false when the control is still to be followed as a link.
bool HandleBootControlAction(SetupControlRecord& control, BootActionHost& host);

}  // namespace qorv
