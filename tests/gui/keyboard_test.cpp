/*
 * Checks which element has the keyboard focus, how the focus moves, and which widgets hear a key.
 * Three recording widgets share one log, and taking the log empties it, so each comparison covers
 * just the events since the last one. The focus tests call the focus manager directly, while the
 * main loop tests queue keys and let the application fetch them. One test polls the keyboard
 * without the fixture.
 */
#include "gui/runtime/pointer_router.h"
#include "tests/gui/recording_widget.h"

namespace qorv::test {
namespace {

class Focus : public RecordingTest {
 protected:
  using Elements = std::vector<CElement*>;

  // Walks the focus through all enabled elements.
  Elements Order() {
    // The next element is sought from the focused one, so each must get the focus before the
    // following query, or the loop would not advance. The walk therefore also writes focus events
    // into the log.
    Elements order;
    for (CElement* next = focus_.QueryFocusable(FocusQuery::FirstEnabled); next;
         next = focus_.QueryFocusable(FocusQuery::NextEnabled)) {
      focus_.SetFocus(next);
      order.push_back(next);
    }
    // The last element keeps the focus, and the test of removed runs relies on that.
    return order;
  }

  // The cast is unchecked, so the element must be one that Add created.
  static RecordingWidget& OwnerOf(CElement* element) {
    return *static_cast<RecordingWidget*>(element->GetOwner());
  }

  CFocusManager& focus_ = GetFocusManager();
  // Add registers each element as enabled, so the focus order begins as P, Q, R. None of them has
  // the focus yet.
  CElement* p_ = Add(Content(), "P").GetElement();
  CElement* q_ = Add(Content(), "Q").GetElement();
  CElement* r_ = Add(Content(), "R").GetElement();
};

TEST_F(Focus, QueriesSkipDisabledElements) {
  using enum FocusQuery;
  // Without a focused element there is no place from which to go on.
  EXPECT_EQ(focus_.QueryFocusable(NextEnabled), nullptr);
  focus_.AddFocusable(*p_, false);
  // P is disabled, so the focus lands on Q, and P hears nothing of it.
  focus_.SetFocus(p_);
  EXPECT_EQ(focus_.GetFocusNode()->Element, q_);
  focus_.AddFocusable(*r_, false);
  // P and R are disabled here and Q has the focus. First and Last still count disabled elements,
  // while the other queries see only Q.
  const std::pair<FocusQuery, CElement*> cases[] = {
      {PreviousEnabled, nullptr}, {NextEnabled, nullptr}, {First, p_},  {Last, r_},
      {LastEnabled, q_},          {FirstEnabled, q_},     {Focused, q_}};
  for (const auto& [query, element] : cases) {
    EXPECT_EQ(focus_.QueryFocusable(query), element) << static_cast<int>(query);
  }
  focus_.AddFocusable(*p_, true);
  EXPECT_EQ(focus_.QueryFocusable(PreviousEnabled), p_);
  EXPECT_EQ(TakeLog(), (Log{"Q in"}));
}

TEST_F(Focus, RunsAreInsertedReorderedAndRemoved) {
  CElement* x = &Content().CreateChild();
  CElement* y = &Content().CreateChild();
  focus_.InsertFocusablesAfter(p_, Elements{x, y});
  EXPECT_EQ(Order(), (Elements{p_, x, y, q_, r_}));
  // The named elements share out the places they already held: P, x, y, Q, R becomes P, x, R, y,
  // Q.
  focus_.ReorderFocusables(Elements{r_, y, q_});
  EXPECT_EQ(Order(), (Elements{p_, x, r_, y, q_}));
  // The walk above left the focus on Q, so removing Q leaves nothing focused.
  focus_.RemoveFocusables(r_, Elements{y, q_});
  EXPECT_EQ(focus_.GetFocusedElement(), nullptr);
  // Leaving the element tree also takes x out of the focus order.
  x->RemoveFromParent();
  EXPECT_EQ(Order(), (Elements{p_, r_}));
}

TEST_F(Focus, AKeyBubblesUntilItIsHandled) {
  // With nothing focused, the key goes to this element. Target does not handle it, yet its parent
  // R hears nothing.
  GetCompositor().KeyTargetElement = Add(*r_, "Target").GetElement();
  Key(kEnter);
  EXPECT_EQ(TakeLog(), (Log{"Target key"}));

  RecordingWidget& child = Add(*q_, "Child");
  RecordingWidget& leaf = Add(*child.GetElement(), "Leaf");
  focus_.SetFocus(leaf.GetElement());
  Key(kEnter);
  // The first key climbed from Leaf past Child to Q. Now Child handles it, so the second stops
  // there.
  child.HandlesKeys = true;
  Key(kEnter);
  EXPECT_EQ(TakeLog(), (Log{"Leaf in", "Leaf key", "Child key", "Q key", "Leaf key", "Child key"}));
  EXPECT_EQ(leaf.LastAction, SETUP_ACTION_ENTER);

  focus_.SetFocus(p_);
  // P has the focus but passes the key on without hearing it itself.
  p_->SetForwardKeysToNext(true);
  Key(kEnter);
  EXPECT_EQ(TakeLog(), (Log{"Leaf out", "P in", "Q key"}));
}

TEST_F(Focus, AHandlerThatMovesTheFocusLeavesOneElementFocused) {
  focus_.SetFocus(p_);
  OwnerOf(p_).Trigger = "out";
  // This runs inside the change from P to R. Q gets the focus for a moment and must lose it
  // properly before R gets it.
  OwnerOf(p_).Reaction = [&] { focus_.SetFocus(q_); };
  focus_.SetFocus(r_);
  EXPECT_EQ(TakeLog(), (Log{"P in", "P out", "Q in", "Q out", "R in"}));
}

TEST_F(Focus, ClearingSaysGoodbyeUnlessTheApplicationQuits) {
  focus_.SetFocus(p_);
  focus_.ClearFocusables();
  focus_.AddFocusable(*q_, true);
  focus_.FocusFirst();
  // After this, clearing drops Q without an "out" event.
  GetGuiApplication().Quit();
  focus_.ClearFocusables();
  EXPECT_EQ(TakeLog(), (Log{"P in", "P out", "Q in"}));
}

TEST_F(Focus, TheSearchPrefersActiveChildrenAndSkipsHiddenOnes) {
  CElement& group = Content().CreateChild();
  CElement* first = Add(group, "First").GetElement();
  CElement* last = Add(group, "Last").GetElement();
  EXPECT_EQ(CElement::FindFocusableForward(&group), first);
  EXPECT_EQ(CElement::FindFocusableBackward(&group), last);
  group.SetActiveChild(last);
  EXPECT_EQ(CElement::FindFocusableForward(&group), last);
  // The backward search now has to pass the hidden group and the disabled R before it finds Q.
  group.SetVisible(false);
  r_->SetEnabled(false);
  EXPECT_EQ(CElement::FindFocusableBackward(&group), q_);
}

TEST_F(Focus, TheSelectionMovesToTheEndOfTheActiveChain) {
  Content().SetTracksSelection(true);
  Content().SetActiveChild(p_);
  Content().UpdateSelectedChild();
  // P now has an active child of its own, so the selection moves one level down, and P is switched
  // off before Item is switched on.
  p_->SetActiveChild(Add(*p_, "Item").GetElement());
  Content().UpdateSelectedChild();
  EXPECT_EQ(TakeLog(), (Log{"P on", "P off", "Item on"}));
}

using MainLoop = Focus;

TEST_F(MainLoop, KeysQueuedBehindTheFirstAreDropped) {
  focus_.SetFocus(p_);
  QueueKey(ScanCode::Left);
  QueueKey(ScanCode::Right);
  Pass(3);
  EXPECT_EQ(TakeLog(), (Log{"P in", "P key"}));
  EXPECT_EQ(OwnerOf(p_).LastAction, SETUP_ACTION_LEFT);
}

// Without the board, there is only the firmware's own keyboard.
TEST(PlainKeyboard, KeysWaitTheirTurnAndKeepTheirModifiers) {
  CGuiApplication& application = GetGuiApplication();
  QueueKey(ScanCode::Left);
  QueueKey({u'a', efi::kLeftControl});
  EXPECT_TRUE(application.PollKeyboard());
  EXPECT_EQ(application.GetKeyRecord().ScanCode, ScanCode::Left);
  EXPECT_TRUE(application.PollKeyboard());
  // An empty poll leaves the last record in place, which the checks below still read.
  EXPECT_FALSE(application.PollKeyboard());
  EXPECT_EQ(application.GetKeyRecord().UnicodeChar, u'a');
  EXPECT_EQ(application.GetKeyRecord().KeyShiftState, efi::kShiftStateValid | efi::kLeftControl);
}

TEST_F(MainLoop, QuittingEndsNoModalLoopAndAnExitRequestEndsAllOfThem) {
  CGuiApplication& application = GetGuiApplication();
  int depth = 0;
  focus_.SetFocus(p_);
  OwnerOf(p_).Trigger = "key";
  // The depth counts modal loops that have not returned. A key handled inside such a loop starts
  // another one within it.
  OwnerOf(p_).Reaction = [&] {
    ++depth;
    application.RunModal();
    --depth;
  };
  StartMachine([&] { application.Run(); });
  PressKeys({kEnter, kEnter});
  // Both nested loops end, but the outer Run goes on, so the machine is still running.
  ModalLoopExitRequest = true;
  RunFor(50ms);
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(StateOfMachine(), MachineState::Running);

  // Cleared so that the next modal loop can last.
  ModalLoopExitRequest = false;
  Press(kEnter);
  // Quitting alone leaves the modal loop open with depth 1. Run returns only once EndModal has
  // closed it.
  application.Quit();
  RunFor(50ms);
  EXPECT_EQ(depth, 1);
  application.EndModal();
  EXPECT_EQ(RunUntilStopped(), MachineState::Returned);
}

}  // namespace
}  // namespace qorv::test
