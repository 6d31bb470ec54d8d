#include "tests/gui/recording_widget.h"

namespace qorv::test {
namespace {

using Elements = RecordingTest;

class StackLayout final : public ILayoutManager {
  void DoLayout(CElement& container) override {
    int y = 0;
    for (CElement& child : container.Children()) {
      if (!child.GetVisible()) continue;
      child.SetY(y);
      y += child.GetHeight();
    }
  }
  void ChildAdded(CElement&, CElement& child) override { AppendOrdered(child); }
  void ChildRemoved(CElement& container, CElement&) override { DoLayout(container); }
};

struct Listener final : CEventListener {
  explicit Listener(std::function<void()> reaction) : Reaction(std::move(reaction)) {}
  void HandleEvent() override { Reaction(); }

  std::function<void()> Reaction;
};

TEST_F(Elements, PositionsCountFromTheAnchorAndFollowIt) {
  CElement& parent = AddBox(Content(), {100, 200, 400, 400});
  parent.SetContentAnchor(&AddBox(parent, {30, 40, 50, 50}));
  CElement& child = AddBox(parent, {10, 10, 20, 20});
  parent.SetX(0);
  EXPECT_EQ(child.GetBounds(), kit::Rect::FromSize(40, 250, 10, 10));
}

TEST_F(Elements, AlignmentSurvivesAResizeOfTheParent) {
  CElement& parent = AddBox(Content(), {0, 0, 300, 300});
  CElement& child = AddBox(parent, {0, 0, 50, 50});
  child.SetMarginY(5);
  child.SetHAlign(Alignment::Center);
  child.SetVAlign(Alignment::Far);
  Place(parent, {0, 0, 101, 101});
  EXPECT_EQ(child.GetBounds(), kit::Rect::FromSize(25, 46, 50, 50));
}

TEST_F(Elements, AutoSizingFollowsVisibleChildrenAndKeepsInView) {
  CElement& viewport = AddBox(Content(), {0, 0, 200, 200});
  viewport.SetClipChildren(true);
  CElement& box = AddBox(viewport, {150, 0, 160, 30});
  box.SetAutoWidth(true);
  box.SetKeepInView(true);
  CElement& hidden = box.CreateChild();
  hidden.SetVisible(false);
  Place(hidden, {0, 0, 500, 10});
  AddBox(box, {20, 0, 120, 90});
  EXPECT_EQ(box.GetBounds(), (kit::Rect{80, 0, 200, 30}));
}

TEST_F(Elements, TheLayoutFollowsTheChildrenAndRestoresTheirOrder) {
  CElement& list = AddBox(Content(), {0, 0, 100, 100});
  ILayoutManager& layout = *list.SetLayoutManager(MakeRef<StackLayout>());
  CElement& a = *Add(list, "A", {0, 0, 10, 10}).GetElement();
  CElement& b = *Add(list, "B", {0, 0, 10, 20}).GetElement();
  CElement& c = *Add(list, "C", {0, 0, 10, 30}).GetElement();
  EXPECT_EQ(c.GetY(), 30);
  a.SetVisible(false);
  EXPECT_EQ(c.GetY(), 20);
  a.SetVisible(true);

  a.BringToFront();
  b.RemoveFromParent();
  EXPECT_EQ(a.GetY(), 30);
  layout.ApplyOrder(list);
  EXPECT_EQ(a.GetY(), 0);
  EXPECT_EQ(list.GetLastChild(), &c);
}

TEST_F(Elements, HitTestsHeedOpacityVisibilityAndClipping) {
  CElement& button = *Add(Content(), "Button", {0, 0, 100, 100}).GetElement();
  CElement& panel = AddBox(Content(), {0, 0, 50, 50});
  CElement& overhang = *Add(panel, "Overhang", {40, 40, 80, 80}).GetElement();
  EXPECT_EQ(Content().ElementAt(10, 10, HitTest::Any), &panel);
  EXPECT_EQ(Content().ElementAt(10, 10, HitTest::PointerOpaque), &button);
  EXPECT_EQ(Content().ElementAt(60, 60, HitTest::PointerOpaque), &overhang);
  panel.SetClipChildren(true);
  EXPECT_EQ(Content().ElementAt(60, 60, HitTest::PointerOpaque), &button);
  panel.SetVisible(false);
  EXPECT_EQ(Content().ElementAt(45, 45, HitTest::Any), &button);
  EXPECT_EQ(Content().ElementAt(100, 100, HitTest::PointerOpaque), &Content());
  EXPECT_EQ(Content().ElementAt(-1, 0, HitTest::PointerOpaque), nullptr);
}

TEST_F(Elements, RemovalDestroysAllThatNobodyHolds) {
  CElement& branch = Content().CreateChild();
  const WeakRef<CWidget> dropped = &Add(branch, "Dropped");
  const Ref<CWidget> heldWidget = &Add(branch, "Held");
  const Ref<CElement> heldElement = Add(branch, "Survivor").GetElement();
  branch.RemoveFromParent();
  EXPECT_FALSE(dropped);
  EXPECT_EQ(heldWidget->GetElement(), nullptr);
  EXPECT_EQ(heldElement->GetParent(), nullptr);
  EXPECT_EQ(Content().AddChild(*heldElement).GetOwner()->GetElement(), heldElement.Get());
}

TEST_F(Elements, ListenersRunOncePerFlushNewestFirstUntilAllIsQuiet) {
  CElement& a = Content().CreateChild();
  CElement& b = Content().CreateChild();
  const auto listen = [&](
                          CElement& element, ElementEvents mask, const char* name,
                          std::function<void()> reaction = [] {}) {
    element.AddEventHandler(MakeRef<Listener>([=, this] {
                              log_.push_back(name);
                              reaction();
                            }),
                            mask);
  };
  listen(a, kEventWidth, "width", [&] { b.SetHeight(1); });
  listen(a, kEventX, "x");
  listen(a, kEventHeight, "height");
  listen(b, kEventHeight, "other");
  a.SetWidth(1);
  a.SetWidth(2);
  a.SetX(1);
  EXPECT_EQ(TakeLog(), Log{});
  GetDeferredEventQueue().Flush();
  EXPECT_EQ(TakeLog(), (Log{"x", "width", "other"}));

  // This one destroys itself and the posted listener that would be next.
  listen(b, kEventHeight, "remover", [&] { b.RemoveFromParent(); });
  b.SetHeight(2);
  a.BringToFront();
  GetDeferredEventQueue().Flush();
  EXPECT_EQ(TakeLog(), (Log{"remover", "x"}));
}

}  // namespace
}  // namespace qorv::test
