#include "gui/runtime/animation_manager.h"
#include "gui/runtime/clock.h"
#include "platform/services.h"
#include "tests/gui/recording_widget.h"

namespace qorv::test {
namespace {

struct CountingClient final : ITimerClient {
  void OnTimer() override {
    ++Calls;
    if (Reaction) Reaction();
  }

  int Calls = 0;
  std::function<void()> Reaction;
};

class Timers : public RecordingTest {
 protected:
  static void Poll(Duration later) {
    PassTime(later);
    GetGuiApplication().PollTimers();
  }

  CountingClient client_;
};

TEST(Clock, AnInterruptionWhileItsRateIsMeasuredDoesNotSlowIt) {
  static bool interrupted;
  gBootServices->Stall = [](size_t microseconds) EFIAPI {
    PassTime(std::chrono::microseconds(microseconds));
    if (!std::exchange(interrupted, true)) PassTime(20ms);
    return Status::Success;
  };
  const uint64_t start = GetGuiMilliseconds();
  PassTime(1s);
  EXPECT_TRUE(interrupted);
  EXPECT_EQ(GetGuiMilliseconds() - start, 1000U);
}

TEST_F(Timers, TheClockDoesNotOverflow) {
  const uint64_t rate = GetTscTicksPerSecond();
  EXPECT_EQ(TscToMilliseconds(3 * rate), 3000U);
  EXPECT_EQ(TscToMilliseconds(UINT64_MAX), UINT64_MAX / (rate / 1000));
}

TEST_F(Timers, ALatePollDeliversEveryMissedPeriodAndStaysOnTheGrid) {
  GetGuiApplication().AddTimer(client_, 100);
  Poll(250ms);
  EXPECT_EQ(client_.Calls, 2);
  Poll(50ms);
  EXPECT_EQ(client_.Calls, 3);
}

TEST_F(Timers, AHandlerThatPollsAgainIsNotCalledTwiceForOnePeriod) {
  client_.Reaction = [&] { Poll(client_.Calls == 1 ? 300ms : 0ms); };
  GetTimerService().AddTimerClient(client_, 3);
  Poll(300ms);
  EXPECT_EQ(client_.Calls, 2);
  Poll(200ms);
  EXPECT_EQ(client_.Calls, 2);
}

TEST_F(Timers, EntriesEndWithTheirHoldersAndRunOut) {
  CElement& element = *Add(Content(), "E").GetElement();
  GetTimerService().AddElementTimer(element, 2, 7);
  {
    ScopedTimer timer;
    timer.Start(client_, 1);
    Poll(400ms);
  }
  element.RemoveFromParent();
  Poll(400ms);
  EXPECT_EQ(TakeLog(), (Log{"E timer 7", "E timer 7"}));
  EXPECT_EQ(client_.Calls, 4);

  for (uint32_t index = 0; index < CTimerService::kEntryCount; ++index) {
    ASSERT_EQ(GetTimerService().AddTimerClient(client_, 1), 0x80000000 + index);
  }
  EXPECT_EQ(GetTimerService().AddTimerClient(client_, 1), kTimersExhausted);
  GetTimerService().Cancel(kTimersExhausted);
  Poll(100ms);
  EXPECT_EQ(client_.Calls, 4 + 64);
}

class Animations : public GuiFixture, public IAnimationClient {
 protected:
  static constexpr int kFinished = -1;
  using Steps = std::vector<int>;  // In percent.

  void OnAnimationStep(uint32_t, double progress) override {
    steps_.push_back(static_cast<int>(progress * 100));
    if (onStep_) onStep_();
  }
  void OnAnimationFinished(uint32_t) override {
    steps_.push_back(kFinished);
    if (onFinish_) std::exchange(onFinish_, nullptr)();
  }

  Steps Tick(std::initializer_list<Duration> intervals) {
    for (const Duration interval : intervals) {
      PassTime(interval);
      GetGuiApplication().Notify(GUI_NOTIFY_ANIMATION);
    }
    return std::exchange(steps_, {});
  }

  Steps steps_;
  std::function<void()> onStep_;
  std::function<void()> onFinish_;
};

TEST_F(Animations, ProgressFollowsTheClock) {
  struct Case {
    EasingFunction Easing;
    bool Reversed, AutoReverse, Loop;
    Steps Expected;
  };
  const Case cases[] = {
      {EaseLinear, false, false, false, {25, 50, 100, kFinished}},
      {EaseLinear, true, false, false, {75, 50, 0, kFinished}},
      {EaseLinear, false, true, false, {25, 50, 100, kFinished, 75}},
      {EaseLinear, false, false, true, {25, 50, 100, kFinished, 25}},
      {EaseOutQuad, false, false, false, {43, 75, 100, kFinished}},
      {EaseCubic, false, false, false, {1, 12, 100, kFinished}},
  };
  for (const Case& c : cases) {
    CAnimation animation(*this, 400, c.Easing);
    animation.Reversed = c.Reversed;
    animation.AutoReverse = c.AutoReverse;
    animation.Loop = c.Loop;
    animation.Start();
    EXPECT_EQ(Tick({100ms, 100ms, 250ms, 100ms}), c.Expected);
  }
}

TEST_F(Animations, APauseIsLeftOutAndTheLoopRestsWhenNothingRuns) {
  CAnimation animation(*this, 400);
  animation.Start();
  animation.Stop();
  EXPECT_EQ(Tick({100ms, 1000ms}), Steps{});
  animation.Running = true;
  EXPECT_EQ(Tick({0ms, 100ms}), (Steps{25, 50}));
  Wait(250ms);
  EXPECT_EQ(steps_.back(), kFinished);
  EXPECT_FALSE(GetGuiApplication().IsRequested(GUI_NOTIFY_ANIMATION));
}

TEST_F(Animations, ARestartTakesNoSecondSlotEvenWhenAnEarlierOneIsFree) {
  auto earlier = std::make_unique<CAnimation>();
  earlier->Start();
  CAnimation animation(*this, 400);
  animation.Start();
  earlier.reset();
  animation.Start();
  EXPECT_EQ(Tick({100ms}), (Steps{25}));

  std::vector<CAnimation> crowd(CAnimationManager::kSlotCount);
  for (CAnimation& other : crowd) other.Start();
  EXPECT_EQ(crowd.back().SlotIndex, kNoSlot);
  crowd.clear();
  EXPECT_EQ(Tick({100ms}), (Steps{50}));
}

TEST_F(Animations, AHandlerMayRestartOrDestroyItsAnimationOrRunAModalLoop) {
  auto animation = std::make_unique<CAnimation>(*this, 400);
  animation->Start();
  onFinish_ = [&] {
    GetGuiApplication().Notify(GUI_NOTIFY_ANIMATION);
    animation->Start();
  };
  EXPECT_EQ(Tick({400ms, 100ms}), (Steps{100, kFinished, 25}));
  onStep_ = [&] { animation.reset(); };
  EXPECT_EQ(Tick({400ms, 100ms}), (Steps{100}));
}

}  // namespace
}  // namespace qorv::test
