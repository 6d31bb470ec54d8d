/*
 * Runs firmware code on a second thread in strict alternation with the test, against a clock that
 * moves only when MoveClock is called. RunFor sets the end of the turn, gives the machine its
 * semaphore and sleeps on the test's own. The machine hands the turn back from MoveClock once the
 * time is used up, or when its code returns or stops. The plain globals are shared without a lock,
 * which works because the two semaphores let one side run at a time.
 */
#include "tests/firmware/machine.h"

#include <semaphore.h>

#include <ctime>
#include <thread>

#include "tests/firmware/internal.h"

namespace qorv::test {
namespace {

constexpr Duration kConditionStep = 10ms;
// How long the machine may overstay its turn at a raised TPL, where the test could call little.
constexpr Duration kRaisedTplGrace = 1s;
constexpr Duration kLongestWaitOfTheTestItself = 1h;

// The right to run, which the test and the machine pass back and forth.
class Turn {
 public:
  Turn() { sem_init(&semaphore_, 0, 0); }
  void Give() { sem_post(&semaphore_); }
  // A signal can interrupt sem_wait, and going on then would let both sides run at once.
  void Await() {
    while (sem_wait(&semaphore_) != 0) continue;
  }

 private:
  sem_t semaphore_;
};

Duration gNow;
Duration gTurnEnds;
Duration gWaitedByTest;
MachineState gState = MachineState::Off;
std::optional<efi::ResetType> gLastReset;
Turn gTestTurn;
Turn gMachineTurn;
// False on the test's thread, and set on the thread that StartMachine creates.
thread_local bool gIsMachine;

// The real-time clock's reading when virtual time began: 2024-03-15 10:30:00.
std::time_t gEpoch = 1710498600;

void EndTurnWhenDue() {
  if (!gIsMachine) return;
  // A loop, because the next turn may be due at once, as after RunFor(0s).
  while (gNow >= gTurnEnds + (RunningTpl() == efi::Tpl::Application ? 0s : kRaisedTplGrace)) {
    gTestTurn.Give();
    gMachineTurn.Await();
  }
}

void MoveClock(Duration time) {
  const Duration end = gNow + time;
  do {
    // Moves in hops, so that each timer fires at its own time. With the clock at 0, a wait of 10
    // ms, a timer at 4 ms and a turn that ends at 6 ms, the stops are 4, 6 and 10 ms. A wait of
    // zero still fires what is due.
    const Duration nextTimer(FireDueTimers(gNow.count()));
    const Duration nextStop = gIsMachine && gTurnEnds > gNow ? std::min(end, gTurnEnds) : end;
    // A timer's callback may itself have moved the clock, which must not go back.
    gNow = std::max(gNow, std::min(nextTimer, nextStop));
    FireDueTimers(gNow.count());
    EndTurnWhenDue();
  } while (gNow < end);
}

std::time_t ElapsedSeconds() { return gNow / 1s; }

Status EFIAPI GetTime(efi::Time* time, void*) {
  const std::time_t now = gEpoch + ElapsedSeconds();
  const std::tm parts = *std::gmtime(&now);
  *time = {.Year = uint16_t(parts.tm_year + 1900),
           .Month = uint8_t(parts.tm_mon + 1),
           .Day = uint8_t(parts.tm_mday),
           .Hour = uint8_t(parts.tm_hour),
           .Minute = uint8_t(parts.tm_min),
           .Second = uint8_t(parts.tm_sec)};
  return Status::Success;
}

Status EFIAPI SetTime(const efi::Time* time) {
  using namespace std::chrono;
  const year_month_day date{year(time->Year), month(time->Month), day(time->Day)};
  if (!date.ok() || time->Year < 1900 || time->Year > 9999 || time->Hour > 23 ||
      time->Minute > 59 || time->Second > 59) {
    return Status::InvalidParameter;
  }
  const auto moment =
      sys_days(date) + hours(time->Hour) + minutes(time->Minute) + seconds(time->Second);
  // Takes off the time already elapsed, which GetTime adds again. Setting 11:00:00 after 90 s
  // stores 10:58:30.
  gEpoch = moment.time_since_epoch().count() - ElapsedSeconds();
  return Status::Success;
}

void EFIAPI ResetMachine(efi::ResetType type, Status, size_t, const void*) {
  gLastReset = type;
  StopMachine(MachineState::Reset);
}

}  // namespace

void AddClockServices(efi::RuntimeServices& services) {
  services.GetTime = GetTime;
  services.SetTime = SetTime;
  services.GetWakeupTime = Answer<Status::Unsupported>;
  services.SetWakeupTime = Answer;
  services.ResetSystem = ResetMachine;
}

Duration Now() { return gNow; }

void PassTime(Duration time) {
  if (!gIsMachine && (gWaitedByTest += time) > kLongestWaitOfTheTestItself) {
    Violation("code on the test's own stack waits for ever; give it to StartMachine");
  }
  MoveClock(time);
}

void StartMachine(std::function<void()> code) {
  if (gState != MachineState::Off && gState != MachineState::Returned) {
    Violation("the machine was started already; use InNewBoot for each boot");
  }
  gState = MachineState::Running;
  std::thread([code = std::move(code)] {
    gIsMachine = true;
    // Nothing of the code runs before the first RunFor.
    gMachineTurn.Await();
    code();
    gState = MachineState::Returned;
    gTestTurn.Give();
  }).detach();
}

void RunFor(Duration time) {
  // With no code to hand the turn to, the clock moves on the caller's stack. After a reset, halt
  // or power cut it stands still.
  if (gState == MachineState::Off || gState == MachineState::Returned) return MoveClock(time);
  if (gState != MachineState::Running) return;
  gTurnEnds = gNow + time;
  gMachineTurn.Give();
  gTestTurn.Await();
}

bool RunUntil(const std::function<bool()>& condition, Duration limit) {
  for (const Duration end = gNow + limit; !condition(); RunFor(kConditionStep)) {
    // Relies on the order of MachineState: the values after Returned are the final stops. The
    // condition is tested before the limit, so it gets a last chance when time is up.
    if (gNow >= end || gState > MachineState::Returned) return false;
  }
  return true;
}

MachineState RunUntilStopped(Duration limit) {
  RunUntil([] { return gState != MachineState::Running; }, limit);
  return gState;
}

MachineState StateOfMachine() { return gState; }

std::optional<efi::ResetType> LastReset() { return gLastReset; }

bool IsMachine() { return gIsMachine; }

void ReplaceTest(std::function<void()> code) {
  // A forked process has just the thread that called fork, so a new one must wait for the test's
  // turn.
  std::thread([code = std::move(code)] {
    gTestTurn.Await();
    code();
  }).detach();
}

void StopMachine(MachineState why) {
  if (!gIsMachine) Violation("code on the test's own stack reset or halted the machine");
  gState = why;
  gTestTurn.Give();
  // The thread stays parked, so no destructor on its stack runs. The loop is needed because pause
  // returns after a handled signal.
  for (;;) pause();
}

}  // namespace qorv::test
