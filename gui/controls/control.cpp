#include "gui/controls/control.h"

#include "gui/runtime/cursor.h"
#include "gui/runtime/focus_manager.h"

namespace qorv {

WeakRef<CElement> gLastFocusedElement;

namespace {

constexpr WidgetClassInfo kControlClassInfo{u"CControl"};
constexpr int kControlShadowSize = 3;
constexpr uint32_t kSlideMs = 100;

struct NavigationKey {
  SetupActionCode Action;
  NavCommand Navigation;
};
constexpr NavigationKey kNavigationKeys[] = {
    {SETUP_ACTION_LEFT, NAV_LEFT},       {SETUP_ACTION_RIGHT, NAV_RIGHT},
    {SETUP_ACTION_UP, NAV_UP},           {SETUP_ACTION_DOWN, NAV_DOWN},
    {SETUP_ACTION_PAGE_UP, NAV_PAGE_UP}, {SETUP_ACTION_PAGE_DOWN, NAV_PAGE_DOWN},
    {SETUP_ACTION_TAB, NAV_TAB},         {SETUP_ACTION_HOME, NAV_HOME},
    {SETUP_ACTION_END, NAV_END},
};

// Where `content` must stand along the axis.
int PositionNear(const CElement& content, const CElement& child, const CElement& viewport,
                 int margin, Axis axis, ViewportEdge edge) {
  const int distance = edge == ViewportEdge::Near
                           ? AbsStartAlong(viewport, axis) + margin - AbsStartAlong(child, axis)
                           : AbsEndAlong(viewport, axis) - margin - AbsEndAlong(child, axis);
  return PositionAlong(content, axis) + distance;
}

bool IsInClosedSlideOut(const CElement& element) {
  for (const CElement* above = element.GetParent(); above; above = above->GetParent()) {
    if (above->GetSlideOutMarker() && !above->GetVisible()) return true;
  }
  return false;
}

}  // namespace

CControl::CControl(CElement& parent)
    : CPanelWidget(parent), slideAnimation_(*this, kSlideMs, EaseCubic) {
  InsetX = InsetY = 0;
  FillColor = BorderColor = kit::kTransparent;
  CornerRadius = 0;
  ShadowSize = kControlShadowSize;
  MoveTo(InnerElement(), {0, 0});

  CElement& element = *GetElement();
  element.SetPointerOpaque(true);
  element.SetFillEnabled(false);
  element.SetBorderEnabled(false);
}

void CControl::OnPointerHover(const PointerEvent&) {
  if (Hovered) return;
  Hovered = true;
  PassOn(CHILD_POINTER_ENTER);
  if (IsClickable()) SetCursorShape(CursorShape::Clickable);
}

void CControl::OnPointerLeave(const PointerEvent&) {
  Hovered = false;
  PassOn(CHILD_POINTER_LEAVE);
  if (IsClickable()) SetCursorShape(CursorShape::Arrow);
}

void CControl::OnFocusIn() {
  Focused = true;
  gLastFocusedElement = GetElement();
  PassOn(CHILD_FOCUS_IN);
}

void CControl::OnFocusOut() {
  Focused = false;
  PassOn(CHILD_FOCUS_OUT);
}

void CControl::OnSelectedChanged() { Selected = GetElement()->GetSelected(); }

bool CControl::OnKey(SetupActionCode action) {
  for (const NavigationKey& key : kNavigationKeys) {
    if (key.Action != action) continue;
    PassOn(key.Navigation);
    return true;
  }
  return false;
}

void CControl::OnCommand(Command command) {
  if (command == NAV_SHOW_FOCUSED || command == CHILD_FOCUS_IN || command == CHILD_FOCUS_OUT) {
    PassOn(command);
  }
}

bool CControl::IsKindOf(const WidgetClassInfo& info) const {
  return &info == &kControlClassInfo || CPanelWidget::IsKindOf(info);
}

void CControl::SetData(ControlData data) { data_ = std::move(data); }

void CControl::SetValue(ControlValue value) { value_ = std::move(value); }

void CControl::SetState(ControlState state) {
  state_ = state;
  GetElement()->SetVisible(state != ControlState::Hidden);
  GetElement()->SetEnabled(state == ControlState::Normal);
}

void CControl::SetFocusable(bool focusable) { GetElement()->SetFocusable(focusable); }

void CControl::RegisterFocusable() {
  CElement& element = *GetElement();
  if (!element.GetFocusable()) return;
  GetGuiApplication().AddFocusable(element, AcceptsInput() && !IsInClosedSlideOut(element));
}

void CControl::UpdateVisualState() {
  const auto take = [this](kit::Color& shown, kit::Color wanted) {
    if (wanted == 0 || wanted == shown) return;
    shown = wanted;
    GetElement()->MarkLayoutDirty();
  };
  take(BorderColor, Style.BorderColorFor(GetVisualState()));
  take(FillColor, Style.FillColorFor(GetVisualState()));
}

VisualState CControl::GetVisualState() const {
  if (state_ == ControlState::Grayed) return VisualState::Grayed;
  if (Hovered) return Focused ? VisualState::HoveredFocused : VisualState::Hovered;
  return Focused ? VisualState::Focused : VisualState::Normal;
}

bool CControl::IsClickable() const {
  return HasEventHandler() && item_ != nullptr && GetElement()->GetFocusable();
}

char16_t CControl::GetKeyChar() { return GetGuiApplication().GetKeyRecord().UnicodeChar; }

efi::ScanCode CControl::GetKeyScanCode() { return GetGuiApplication().GetKeyRecord().ScanCode; }

const SetupKeyRecord* CControl::GetKeyData(bool extended) {
  const CGuiApplication& application = GetGuiApplication();
  return extended && !application.HasKeyCodeInput() ? nullptr : &application.GetKeyRecord();
}

CElement* CControl::QueryFocusable(FocusQuery query) {
  return GetFocusManager().QueryFocusable(query);
}

void CControl::ReorderFocusables(std::span<CElement* const> elements) {
  GetFocusManager().ReorderFocusables(elements);
}

void CControl::InsertFocusablesAfter(CElement* anchor, std::span<CElement* const> elements) {
  GetFocusManager().InsertFocusablesAfter(anchor, elements);
}

void CControl::RemoveFocusables(CElement* anchor, std::span<CElement* const> elements) {
  GetFocusManager().RemoveFocusables(anchor, elements);
}

bool CControl::Report(ControlEventCode code, const ControlEventValue& value) {
  if (!handler_) return false;
  const auto hold = KeepAlive();
  const ControlEventHandler handler = handler_;  // It may bind this control anew.
  return handler(item_, code, value);
}

void CControl::PassOn(Command command) { GetElement()->SendCommandToAncestor(command); }

void CControl::PlaceNear(CElement& content, const CElement& child, const CElement& viewport,
                         int margin, Axis axis, ViewportEdge edge) {
  slideElement_ = &content;
  slidePath_ = {PositionOf(content), PositionOf(content)};
  (axis == Axis::Vertical ? slidePath_.To.Y : slidePath_.To.X) =
      PositionNear(content, child, viewport, margin, axis, edge);
  slideAnimation_.Start();
}

void CControl::PlaceNearImmediate(CElement& content, const CElement& child,
                                  const CElement& viewport, int margin, ViewportEdge edge) {
  slideAnimation_.Stop();
  content.SetY(PositionNear(content, child, viewport, margin, Axis::Vertical, edge));
}

void CControl::FinishSlide() {
  if (!slideAnimation_.Running) return;
  slideAnimation_.Stop();
  if (slideElement_) MoveTo(*slideElement_, slidePath_.To);
}

kit::Point CControl::RestingPlaceOf(const CElement& element) const {
  const bool sliding = slideAnimation_.Running && slideElement_.Get() == &element;
  return sliding ? slidePath_.To : PositionOf(element);
}

void CControl::RedirectSlide(CElement& element, kit::Point to) {
  if (slideAnimation_.Running && slideElement_.Get() == &element) {
    slidePath_.To = to;
  } else {
    MoveTo(element, to);
  }
}

void CControl::OnAnimationStep(uint32_t, double progress) {
  if (slideElement_) MoveTo(*slideElement_, slidePath_.At(progress));
}

CControl* ControlOf(const CElement& element) {
  CWidget* owner = element.GetOwner();
  return owner && owner->IsKindOf(kControlClassInfo) ? static_cast<CControl*>(owner) : nullptr;
}

std::optional<SetupActionCode> ActionOfCommand(Command command) {
  for (const NavigationKey& key : kNavigationKeys) {
    if (key.Navigation == command) return key.Action;
  }
  return std::nullopt;
}

}  // namespace qorv
