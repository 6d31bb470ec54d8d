/*
 * Checks that an event's notification waits for the priority level to fall, and that machine code
 * blocked on an event or a stall advances as RunUntilStopped lets time pass.
 */
#include "platform/event.h"
#include "tests/firmware/keyboard.h"
#include "tests/firmware/machine.h"
#include "tests/support/printers.h"

namespace qorv::test {
namespace {

TEST(HostFirmware, ANotificationWaitsUntilThePriorityFalls) {
  volatile bool fired = false;
  const Event timer = Event::Timer(SetFlagOnEvent, const_cast<bool*>(&fired));
  ASSERT_OK(timer.StartOnce(5ms));
  {
    // The 5 ms timer expires within the 10 ms stall, yet its notification stays pending until this
    // scope ends.
    const RaisedTpl raised(efi::Tpl::Callback);
    Stall(10'000);
    EXPECT_FALSE(fired);
    const Event idle = Event::Timer();
    const efi::EventHandle handle = idle.Get();
    size_t index = 0;
    EXPECT_EQ(gBootServices->WaitForEvent(1, &handle, &index), Status::Unsupported);
  }
  EXPECT_TRUE(fired);
}

TEST(HostFirmware, BlockingCodeRunsInStepWithTheTest) {
  StartMachine([] {
    size_t index = 0;
    IgnoreStatus(gBootServices->WaitForEvent(1, &gSystemTable->ConIn->WaitForKey, &index));
    Stall(2'000'000);
    ResetSystem(efi::ResetType::Warm);
  });
  EXPECT_EQ(RunUntilStopped(60s), MachineState::Running);
  QueueKey(kEnter);
  // The stall lasts 2 s from the key, so 1900 ms fall short of its end and 200 ms more pass it.
  EXPECT_EQ(RunUntilStopped(1900ms), MachineState::Running);
  EXPECT_EQ(RunUntilStopped(200ms), MachineState::Reset);
  EXPECT_EQ(LastReset(), efi::ResetType::Warm);
}

}  // namespace
}  // namespace qorv::test
