/*
 * Opens a display mode, fills pages with controls and gives their reported values back to them.
 * Open has to succeed before a page is built, since it sets the scale factors behind the lengths
 * and opens the desktop that NewPage fills. Controls made through Add pass through Bind, whose
 * handler leads their events to HandleEvent and from there to OnEvent. ShowGalleryPage joins the
 * steps for one page: it holds the clock, clears the page and runs a builder from kPages.
 */
#include "tests/probes/gallery/gallery.h"

#include "gui/controls/widgets/keyboard_window.h"
#include "gui/controls/widgets/text_label.h"
#include "gui/runtime/application.h"
#include "gui/runtime/compositor.h"
#include "gui/runtime/cursor.h"
#include "gui/runtime/desktop.h"
#include "gui/runtime/font_table.h"
#include "gui/runtime/scale.h"
#include "platform/pool.h"
#include "platform/services.h"
#include "tests/probes/gallery/looks.h"

namespace qorv::test {
namespace {

constexpr GalleryPage kPages[] = {
    {"states", BuildStatesPage},
    {"editors", BuildEditorsPage},
    {"containers", BuildContainersPage},
};

constexpr efi::Time kGalleryTime{
    .Year = 2024, .Month = 3, .Day = 5, .Hour = 9, .Minute = 7, .Second = 30};

// Modes are numbered by the firmware, so the size has to be searched for. The first match wins, a
// mode that cannot be queried is passed over, and Unsupported means that none matched.
Status SetMode(efi::GraphicsOutputProtocol& output, ScreenSize size) {
  for (uint32_t mode = 0; mode < output.Mode->MaxMode; ++mode) {
    PoolPtr<efi::GraphicsModeInfo> info;
    size_t infoSize = 0;
    if (Failed(output.QueryMode(&output, mode, &infoSize, OutPtr(info)))) continue;
    if (info->HorizontalResolution == size.Width && info->VerticalResolution == size.Height) {
      return output.SetMode(&output, mode);
    }
  }
  return Status::Unsupported;
}

}  // namespace

// Appends without removing duplicates, so an attribute given in both looks appears twice, with the
// one from second later.
Look operator+(Look first, const Look& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

Binding TextBinding(std::u16string_view text) { return {ValueKind::String, std::u16string(text)}; }

// The texts count from 1, but selected is stored as given and is not checked against count.
Binding OptionBinding(int count, uint64_t selected) {
  OptionList options;
  for (int i = 1; i <= count; ++i) options.Texts.push_back(u"Option " + IntToDecimalText(i));
  return {ValueKind::OneOf, selected, options};
}

Binding NumberBinding(ValueKind kind, int64_t value, const NumberRange& range) {
  // A negative value keeps its two's complement bits: -45 becomes 0xFFFFFFFFFFFFFFD3.
  return {kind, static_cast<uint64_t>(value), range};
}

Binding TimeBinding(ValueKind kind) { return {kind, kGalleryTime}; }

Status Gallery::Open(efi::GraphicsOutputProtocol& output, ScreenSize size) {
  RETURN_IF_ERROR(SetMode(output, size));
  // The scales are set before anything is loaded or built, as looks and places are turned into
  // screen pixels when they are made and do not follow a later change.
  gGuiScaleX = static_cast<float>(size.Width) / kGuiDesignWidth;
  gGuiScaleY = static_cast<float>(size.Height) / kGuiDesignHeight;
  LoadGuiResourceFiles();
  RETURN_IF_ERROR(GetDesktop().Open(output));
  ShowCursor(false);  // The pictures do not follow the pointer.
  NewPage();
  return Status::Success;
}

void Gallery::Close() {
  GetDesktop().Close();
  ClearFontTable();
}

void Gallery::NewPage() {
  gOnScreenKeyboard = nullptr;  // A page may hold the keyboard's window.
  // The page goes first, so that nothing on it answers the loss of the focus.
  if (page_ && page_->GetElement() != nullptr) Page().RemoveFromParent();
  // The observer is put aside while the focus and listeners are cleared, so it hears nothing of
  // the teardown.
  const Observer observer = std::exchange(OnEvent, nullptr);
  GetGuiApplication().ResetPointerListeners();
  GetGuiApplication().ClearFocusables();
  OnEvent = observer;

  page_ = &Add<CPageContainer>(*GetDesktop().GetContentElement(),
                               {0, 0, kGuiDesignWidth, kGuiDesignHeight},
                               {{Id::BackgroundColor, kBackground}});
  GetCompositor().KeyTargetElement = &Page();
}

void Gallery::AddHeading(Place place, std::u16string_view text) {
  Add<CTextLabel>(place, {{Id::FontSize, ScaleY(13)}, {Id::TextColor, kMuted}}, TextBinding(text));
}

// The look follows the geometry, which lets a caller override a width or height from the place.
// Registration comes last, when attributes and state are set.
void Gallery::Bind(CControl& control, Place place, const Look& look, const Binding& binding) {
  const Look geometry = {{Id::X, ScaleX(place.X)},
                         {Id::Y, ScaleY(place.Y)},
                         {Id::Width, ScaleX(place.Width)},
                         {Id::Height, ScaleY(place.Height)}};
  // Controls never look inside their item, so any address will do.
  control.SetItem(reinterpret_cast<GuiItemRecord*>(&control));
  control.SetAttributes(geometry + look);
  // The handler keeps this and the control by reference, so the gallery must stay in place for as
  // long as its controls can raise events.
  control.SetEventHandler(
      [this, &control](GuiItemRecord*, ControlEventCode code, const ControlEventValue& value) {
        HandleEvent(control, code, value);
        return false;
      });
  control.SetValue(binding.Value);
  control.SetValueKind(binding.Kind);
  control.SetData(binding.Data);
  control.SetState(ControlState::Normal);
  control.RegisterFocusable();
}

void Gallery::HandleEvent(CControl& control, ControlEventCode code,
                          const ControlEventValue& value) {
  // A password is not written back, so the control's data stays as bound. Text arrives as a view
  // and is copied into a string that the data can own.
  if (code == CONTROL_EVENT_SELECT && control.GetValueKind() != ValueKind::Password) {
    if (const auto* number = std::get_if<uint64_t>(&value)) control.SetData(*number);
    if (const auto* time = std::get_if<efi::Time>(&value)) control.SetData(*time);
    if (const auto* text = std::get_if<std::u16string_view>(&value)) {
      control.SetData(std::u16string(*text));
    }
  }
  // Calls a copy, because the observer may replace the page or OnEvent itself while it runs. The
  // control may be gone afterwards, so nothing touches it after this call.
  if (const Observer observer = OnEvent) observer(control, code, value);
}

void ShowInState(CControl& control, VisualState state) {
  // A grayed control gets neither flag; HoveredFocused gets both. Registering again lets the new
  // state count, since Bind registered the control as Normal.
  control.Focused = state == VisualState::Focused || state == VisualState::HoveredFocused;
  control.Hovered = state == VisualState::Hovered || state == VisualState::HoveredFocused;
  control.SetState(state == VisualState::Grayed ? ControlState::Grayed : ControlState::Normal);
  control.RegisterFocusable();
}

std::span<const GalleryPage> GalleryPages() { return kPages; }

void HoldGalleryClock() {
  // If the clock cannot be read, now stays zeroed, differs from the gallery's time and leads to an
  // attempt to set it.
  efi::Time now{};
  IgnoreStatus(gRuntimeServices->GetTime(&now, nullptr));
  for (const ValueKind shown : {ValueKind::Date, ValueKind::ShortTime}) {
    if (FormatItemValue(now, shown) == FormatItemValue(kGalleryTime, shown)) continue;
    // Once now holds the gallery's time, the second comparison matches, so one call sets the clock
    // at most once. Seconds start at 0 to give a full minute before the next reset.
    now = kGalleryTime;
    now.Second = 0;
    IgnoreStatus(gRuntimeServices->SetTime(&now));
  }
}

void ShowGalleryPage(Gallery& gallery, const GalleryPage& page) {
  // The clock is held before building, so a control that reads it while being built finds the
  // right minute.
  HoldGalleryClock();
  gallery.NewPage();
  page.Build(gallery);
}

}  // namespace qorv::test
