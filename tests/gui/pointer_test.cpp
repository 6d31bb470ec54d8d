/*
 * Checks how pointer events become hover, press, drag and click events, and how dragging, flinging
 * and resizing change an element's bounds. The routing tests feed in positions with button states
 * and compare the shared log of two widgets, P and Q. Each event carries the full button state, so
 * a second press without a release is a move with the button held. The mover tests place one box
 * and compare its position with worked-out numbers, as some of them let time pass for the
 * animation.
 */
#include "gui/runtime/drag_mover.h"
#include "gui/runtime/pointer_router.h"
#include "gui/runtime/resize_tracker.h"
#include "tests/gui/recording_widget.h"

namespace qorv::test {
namespace {

// Each point lies 10 to the right of and 20 below its widget's top left corner.
constexpr kit::Point kOnP{110, 120};
constexpr kit::Point kOnQ{310, 120};

class PointerRouting : public RecordingTest {
 protected:
  RecordingWidget& p_ = Add(Content(), "P", {100, 100, 200, 200});
  RecordingWidget& q_ = Add(Content(), "Q", {300, 100, 400, 200});
};

TEST_F(PointerRouting, AClickMovesTheFocusOnlyWhenSomethingHasIt) {
  Click(kOnP);
  EXPECT_EQ(TakeLog(), (Log{"P hover", "P down", "P up", "P click", "P hover"}));
  // The position is relative to the widget: 110 - 100 and 120 - 100.
  EXPECT_EQ(p_.LastPress, (kit::Point{10, 20}));

  GetGuiApplication().FocusFirst();
  Click(kOnQ);
  // The focus moves after the release but before the click, so Q already has it when its click
  // handler runs.
  EXPECT_EQ(TakeLog(), (Log{"P in", "P leave", "Q hover", "Q down", "P outside", "Q up", "P out",
                            "Q in", "Q click", "Q hover"}));
}

TEST_F(PointerRouting, AClickNeedsAReleaseNearThePressAndNoMove) {
  // Taking the log also empties it, so each call counts only its own clicks.
  const auto clicks = [&](kit::Point press, std::optional<kit::Point> move, kit::Point release) {
    PressAt(press);
    if (move) PressAt(*move);
    ReleaseAt(release);
    return std::ranges::count(TakeLog(), "P click") == 1;
  };
  // A release 20 pixels away in both directions still clicks, while 21 in one direction does not.
  // A move with the button held cancels the click even if the pointer returns to where it was
  // pressed.
  EXPECT_TRUE(clicks(kOnP, {}, {130, 140}));
  EXPECT_FALSE(clicks(kOnP, {}, {131, 120}));
  EXPECT_FALSE(clicks(kOnP, kit::Point{111, 120}, kOnP));

  // Nor is a cancelled click revived in the screen's corner.
  Place(*p_.GetElement(), {0, 0, 50, 50});
  EXPECT_FALSE(clicks({2, 2}, kit::Point{3, 3}, {3, 3}));
}

TEST_F(PointerRouting, ADragStaysWithThePressedElement) {
  MoveTo(kOnP);
  PressAt(kOnP);
  // The button is still held, so this is a drag. P hears it although the pointer is over Q, and Q
  // gets its hover only after the release.
  PressAt(kOnQ);
  ReleaseAt(kOnQ);
  EXPECT_EQ(TakeLog(), (Log{"P hover", "P down", "P leave", "P drag", "P up", "Q hover"}));
}

TEST_F(PointerRouting, OtherButtonsLeaveNoCaptureBehind) {
  Pointer({.X = 110, .Y = 120, .Secondary = true});
  ReleaseAt(kOnP);
  EXPECT_EQ(TakeLog(), (Log{"P hover"}));

  // The primary press outlives the secondary release that follows it.
  Pointer({.X = 110, .Y = 120, .Secondary = true});
  PressAt(kOnP);
  ReleaseAt(kOnP);
  EXPECT_EQ(TakeLog(), (Log{"P down", "P up", "P click", "P hover"}));

  PressAt(kOnP);
  // The primary button is no longer set, which counts as its release. P hears "up" but no click,
  // as the pointer has left it.
  Pointer({.X = 310, .Y = 120, .Secondary = true});
  Pointer({.X = 310, .Y = 120, .Auxiliary = true});
  EXPECT_EQ(TakeLog(), (Log{"P down", "P up", "Q aux"}));
  EXPECT_EQ(GetPointerRouter().GetCapturedElement(), nullptr);
}

TEST_F(PointerRouting, TheWheelIsAnArrowKeyAndLeavesTheCursor) {
  GetGuiApplication().FocusFirst();
  MoveTo(kOnQ);
  // The focused P gets the key although the pointer is over Q. The event's own position is
  // ignored, so the cursor stays at 310.
  Pointer({.X = 5, .Y = 5, .Down = true});
  EXPECT_EQ(p_.LastAction, SETUP_ACTION_DOWN);
  EXPECT_EQ(GetCompositor().CursorElement->GetX(), kOnQ.X);
}

TEST_F(PointerRouting, EventsBubbleFromAPlainWidgetToItsControl) {
  CElement& inner = Place(*CreateWidget<CWidget>(*p_.GetElement()).GetElement(), {5, 5, 50, 50});
  inner.SetPointerOpaque(true);
  Click(kOnP);
  EXPECT_EQ(TakeLog(), (Log{"P hover", "P down", "P up", "P click", "P hover"}));
  // The position is relative to the inner element that was hit, not to P: 110 - 105 and 120 - 105.
  EXPECT_EQ(p_.LastPress, (kit::Point{5, 15}));
}

TEST_F(PointerRouting, ResettingTheListenersReleasesWithoutAClick) {
  Place(*p_.GetElement(), {0, 0, 50, 50});
  CDragHandler drag;
  drag.Element = p_.GetElement();
  PressAt({1, 1});
  drag.BeginDrag();
  // This ends both the capture and the drag: P hears "up" without a click, and the later move to
  // 30, 30 leaves it in place.
  GetGuiApplication().ResetPointerListeners();
  PressAt({30, 30});
  EXPECT_EQ(TakeLog(), (Log{"P down", "P up", "P hover"}));
  EXPECT_EQ(p_.GetElement()->GetX(), 0);
}

// Each round builds a new screen whose widget removes it during one kind of event. The steps after
// that are the same in every round and between them cause all nine events, so the remaining steps
// also run with the screen gone.
TEST_F(PointerRouting, AnyHandlerMayDestroyTheScreenThatItRunsIn) {
  for (const char* trigger :
       {"hover", "down", "up", "in", "click", "key", "outside", "out", "leave"}) {
    SCOPED_TRACE(trigger);
    CElement& screen = AddBox(Content(), {500, 0, 700, 200});
    screen.SetPointerOpaque(true);
    RecordingWidget& victim = Add(screen, "V", {0, 0, 100, 100});
    // The widget and its element die during the round, so only a weak reference can tell
    // afterwards whether the element is gone.
    const WeakRef<CElement> element = victim.GetElement();
    Content().SetActiveChild(element.Get());
    victim.Trigger = trigger;
    victim.Reaction = [&screen] { screen.RemoveFromParent(); };

    // A click moves the focus only if something already has it, so without this V would never hear
    // "in" or "out".
    GetGuiApplication().SetFocus(p_.GetElement());
    Click({550, 50});
    Key(kEnter);
    PressAt(kOnQ);
    ReleaseAt(kOnQ);
    ASSERT_FALSE(element);
    EXPECT_EQ(Content().GetActiveChild(), nullptr);
    EXPECT_EQ(GetPointerRouter().GetHoveredElement(), q_.GetElement());
  }
}

TEST_F(PointerRouting, APointerAtRestHoversWhatComesUnderIt) {
  Settle();
  EXPECT_EQ(TakeLog(), Log{}) << "a pointer that has not moved yet has no place";

  MoveTo(kOnP);
  RecordingWidget& cover = Add(Content(), "C", {100, 100, 200, 200});
  // No pointer event arrives here; settling alone must notice that C now lies over P.
  Settle();
  cover.GetElement()->RemoveFromParent();
  Settle();
  EXPECT_EQ(TakeLog(), (Log{"P hover", "P leave", "C hover", "P hover"}));

  // A press keeps the pointer where it was pressed.
  PressAt(kOnP);
  Add(Content(), "D", {100, 100, 200, 200});
  Settle();
  EXPECT_EQ(TakeLog(), (Log{"P down"}));
}

TEST_F(PointerRouting, AModalLoopStartedByAClickTakesTheNextClickWhole) {
  p_.Trigger = q_.Trigger = "click";
  p_.Reaction = [] {
    // Both events must be queued before the modal loop starts, because RunModal returns only after
    // Q's click has ended it.
    QueuePointer({.X = 310, .Y = 120, .Primary = true});
    QueuePointer(At(kOnQ));
    GetGuiApplication().RunModal();
  };
  q_.Reaction = [] { GetGuiApplication().EndModal(); };
  PressAt(kOnP);
  ReleaseAt(kOnP);
  EXPECT_EQ(TakeLog(),
            (Log{"P down", "P up", "P click", "Q down", "Q up", "Q click", "Q hover", "Q hover"}));
}

class Movers : public GuiFixture {
 protected:
  // Relative to the enclosing box, which itself starts at 100, 100.
  kit::Point Position() const { return {box_.GetX(), box_.GetY()}; }

  // Moves the pointer down by 14 pixels every 50 ms, which is 280 pixels a second.
  void Throw(CDragMover& mover, int moves) {
    MoveTo({150, 150});
    mover.Stop();
    for (int move = 1; move <= moves; ++move) {
      PassTime(50ms);
      mover.OnPointerMove({150, 150 + 14 * move});
    }
    // Off the listeners, the mover does not take the pointer's arrival at the last point for one
    // more move, which would change its speed.
    GetGuiApplication().GetPointerListeners().Remove(mover);
    MoveTo({150, 150 + 14 * moves});
    mover.Fling();
  }

  // The box is 100 wide and 228 high.
  CElement& box_ = AddBox(AddBox(Content(), {100, 100, 900, 700}), {10, 20, 110, 248});
};

TEST_F(Movers, ADragFollowsThePointerWithinItsAxesAndLimits) {
  CDragHandler drag;
  drag.Element = &box_;
  drag.MinX = 0;
  drag.MaxY = 50;
  MoveTo({150, 150});
  drag.BeginDrag();
  MoveTo({155, 157});
  EXPECT_EQ(Position(), (kit::Point{15, 27}));
  MoveTo({0, 700});
  // Unlimited, the box would be at -140, 570. MinX and MaxY hold it at 0, 50.
  EXPECT_EQ(Position(), (kit::Point{0, 50}));

  drag.Mode = MoveAxes::Vertical;
  drag.InverseY = true;
  // The pointer is 40 below the start of the drag. Halved and inverted, that is 20 up from the
  // starting 20, so Y is 0, while X no longer follows.
  MoveTo({400, 190});
  EXPECT_EQ(Position(), (kit::Point{0, 0}));  // Half as far, as the box is half of 456 high.

  drag.EndDrag();
  MoveTo({150, 150});
  EXPECT_EQ(Position(), (kit::Point{0, 0}));
}

TEST_F(Movers, AFlingGlidesItsStoppingDistance) {
  struct Case {
    int Moves, SnapY, MaxY, EndY;
  };
  // Four moves take the box from 20 to 76, where it stays. Five take it to 90, and it glides 28
  // further to 118. A step of 40 turns 118 into 120, the nearest multiple, and a limit of 100 cuts
  // it short.
  for (const Case& c : {Case{4, 0, kNoLimit, 76}, Case{5, 0, kNoLimit, 90 + 28},
                        Case{5, 40, kNoLimit, 120}, Case{5, 0, 100, 100}}) {
    // The cases share one box, so each has to start from the same place.
    box_.SetY(20);
    CDragMover mover(MoveAxes::Vertical);
    mover.Element = mover.FlingElement = &box_;
    mover.SnapY = c.SnapY;
    mover.FlingMaxY = c.MaxY;
    Throw(mover, c.Moves);
    Wait(520ms);
    EXPECT_EQ(box_.GetY(), c.EndY) << c.Moves << " moves, step " << c.SnapY;
    EXPECT_FALSE(mover.Animation.Running);
  }
}

TEST_F(Movers, AResizeKeepsItsLimitsAndADestroyedTrackerHearsNoMore) {
  auto tracker = std::make_unique<CResizeTracker>();
  tracker->Element = &box_;
  tracker->MinWidth = 80;
  MoveTo({200, 200});
  // Sizes are counted from where the pointer is now, so it has to be placed first.
  tracker->Attach();
  // The width would shrink by 100 to 0 but stops at 80, and the height grows by 12 from 228 to
  // 240.
  MoveTo({100, 212});
  tracker.reset();
  MoveTo({300, 300});
  EXPECT_EQ(box_.GetBounds(), kit::Rect::FromSize(110, 120, 80, 240));
}

}  // namespace
}  // namespace qorv::test
