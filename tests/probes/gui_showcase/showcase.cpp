#include "tests/probes/gui_showcase/showcase.h"

#include "gui/runtime/application.h"
#include "gui/runtime/cursor.h"
#include "gui/runtime/drag_mover.h"
#include "gui/runtime/focus_manager.h"
#include "platform/status_code.h"
#include "tests/probes/gui_showcase/parts.h"

namespace qorv::test {
namespace showcase {
namespace {

class Button final : public CWidget {
 public:
  Button(CElement& parent, std::u16string_view name, int x) : CWidget(parent), name_(name) {
    CElement& element = Arrange(*GetElement(), x, 640, 160, 48);
    element.SetPointerOpaque(true);
    AddText(element, {0, 0, 160, 48}, name, 18).HAlign = Alignment::Center;
    GetGuiApplication().AddFocusable(element, true);
  }

  void Paint(kit::Canvas& canvas) override {
    const bool focused = GetFocusManager().GetFocusedElement() == GetElement();
    canvas.DrawRoundRect(
        {0, 0, 160, 48}, 10,
        {.Color = focused ? kit::WithAlpha(kAccent, 0x80) : kSurface, .AntiAlias = true});
  }
  void OnFocusIn() override {
    DebugPrint("showcase: focus %s\n", name_);
    GetElement()->MarkLayoutDirty();
  }
  void OnFocusOut() override { GetElement()->MarkLayoutDirty(); }
  void OnClick(const PointerEvent&) override { DebugPrint("showcase: click %s\n", name_); }

 private:
  std::u16string_view name_;
};

class Tile final : public CWidget, IAnimationClient {
 public:
  explicit Tile(CElement& parent) : CWidget(parent) {
    CElement& element = Arrange(*GetElement(), kHomeX, 630, 68, 68);
    element.SetBackgroundColor(kit::WithAlpha(kDanger, 0xC0));
    element.SetPointerOpaque(true);
    drag_.Element = &element;
  }

  void Slide() { slide_.Start(); }

  void OnPointerDown(const PointerEvent&) override { drag_.BeginDrag(); }
  void OnPointerUp(const PointerEvent&) override {
    drag_.EndDrag();
    DebugPrint("showcase: dropped at %d, %d\n", GetElement()->GetX(), GetElement()->GetY());
  }

 private:
  static constexpr int kHomeX = 460;

  void OnAnimationStep(uint32_t, double progress) override {
    GetElement()->SetX(kHomeX + static_cast<int>(1200 * progress * (1 - progress)));
  }
  void OnAnimationFinished(uint32_t) override { DebugPrint("showcase: slid\n"); }

  CDragHandler drag_;
  CAnimation slide_{*this, 600};
};

class Screen final : public CWidget, ITimerClient {
 public:
  explicit Screen(CElement& parent) : CWidget(parent) {
    CElement& element = Arrange(*GetElement(), 0, 0, parent.GetWidth(), parent.GetHeight());
    element.SetBackgroundColor(kBackground);
    AddStillLife(element);
    CreateWidget<Button>(element, u"First", 40);
    CreateWidget<Button>(element, u"Second", 220);
    tile_ = &CreateWidget<Tile>(element);
    timer_.Start(*this, CTimerService::kTicksPerSecond);
  }

  bool OnKey(SetupActionCode action) override {
    if (action == SETUP_ACTION_LEFT) MoveFocus(FocusQuery::PreviousEnabled);
    if (action == SETUP_ACTION_RIGHT) MoveFocus(FocusQuery::NextEnabled);
    if (action == SETUP_ACTION_SPACE) tile_->Slide();
    if (action == SETUP_ACTION_ENTER) RunDialog();
    if (action == SETUP_ACTION_ESCAPE) CloseDialog();
    return true;
  }

 private:
  using CWidget::OnTimer;
  void OnTimer() override { DebugPrint("showcase: second %d\n", ++seconds_); }

  static void MoveFocus(FocusQuery query) {
    GetFocusManager().SetFocus(GetFocusManager().QueryFocusable(query));
  }

  void RunDialog() {
    const int depth = ++depth_;
    CElement& dialog = Arrange(GetElement()->CreateChild(), 280 + 32 * depth, 250, 400, 200);
    dialog.SetBackgroundColor(kit::WithAlpha(kit::kBlack, 0xB0));
    dialog.SetBlurBehind(true);
    AddText(dialog, {0, 0, 400, 200}, u"Blur behind", 32).HAlign = Alignment::Center;

    DebugPrint("showcase: dialog %d open\n", depth);
    // Ending a modal loop ends the loops around it too, unless they carry on.
    while (closeAt_ != depth) GetGuiApplication().RunModal();
    closeAt_ = 0;
    dialog.RemoveFromParent();
    DebugPrint("showcase: dialog %d closed\n", depth_--);
  }

  void CloseDialog() {
    closeAt_ = depth_;
    GetGuiApplication().EndModal();
  }

  Tile* tile_ = nullptr;
  ScopedTimer timer_;
  int seconds_ = 0;
  int depth_ = 0;
  int closeAt_ = 0;
};

}  // namespace
}  // namespace showcase

void BuildShowcase(CElement& content) {
  CreateWidget<showcase::Screen>(content);
  GetGuiApplication().FocusFirst();
  // The pictures show the cursor in the middle, before the pointer has moved as after.
  ShowCursor(true);
  MoveCursor({content.GetWidth() / 2, content.GetHeight() / 2});
}

}  // namespace qorv::test
