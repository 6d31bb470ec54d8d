// Takes the workbench along a road and fails an operation at each point of it in turn.
#pragma once

#include <functional>

#include "tests/firmware/faults.h"
#include "tests/system/pilot.h"

namespace qorv::test {

struct Road {
  // Boots that come before, without faults.
  std::function<void()> Prepare = [] {};
  Script Steps;
  // Nothing fails during so many first steps, which another road covers.
  size_t SharedSteps = 0;
  // Nothing fails either until this holds.
  std::function<bool()> Reached = [] { return true; };
  // Whether the road has led to its goal, as it must when nothing fails.
  std::function<bool(const Pilot&)> Arrived;
  // Expects what must hold at the end whatever has failed.
  std::function<void(const Pilot&)> Judge = [](const Pilot&) {};
  // What the owner types at the prompt in later boots.
  std::u16string Password;
};

enum class Failing { Once, FromThenOn };

// The machine forks at each point, and the copy suffers the failure and goes on to the end. Then
// each distinct variable store that was left behind must reach setup, and must boot.
//
// About `share` points are taken, evenly spaced and offset by QORV_SEED. QORV_FAULT_STRIDE sets the
// spacing instead, and QORV_FAULT_POINT takes one point only.
void Sweep(const Road& road, Fault& fault, Failing failing, size_t share);

}  // namespace qorv::test
