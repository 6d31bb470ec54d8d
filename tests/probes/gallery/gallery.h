// Pages that show every control class in its states. The host tests and the probe both use them.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "gui/controls/containers/page_container.h"
#include "platform/efi/graphics_output.h"

namespace qorv::test {

using Id = ControlAttributeId;

// Design pixels.
struct Place {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

// Attributes with their lengths in screen pixels. Looks are joined with +.
using Look = std::vector<ControlAttribute>;
Look operator+(Look first, const Look& second);

// What a screen would give a control after its attributes.
struct Binding {
  ValueKind Kind = ValueKind::None;
  ControlData Data = {};
  ControlValue Value = {};
};
Binding TextBinding(std::u16string_view text);
// "Option 1", "Option 2" and so on.
Binding OptionBinding(int count, uint64_t selected);
Binding NumberBinding(ValueKind kind, int64_t value, const NumberRange& range);
// 5 March 2024, 09:07:30.
Binding TimeBinding(ValueKind kind);

struct ScreenSize {
  uint32_t Width;
  uint32_t Height;
};
inline constexpr ScreenSize kGallerySizes[] = {{1024, 768}, {1920, 1080}};

// Stands in for the setup application: it opens the desktop, binds controls as that does, and
// answers a reported value by giving it back to the control as data.
class Gallery {
 public:
  using Observer = std::function<void(CControl&, ControlEventCode, const ControlEventValue&)>;

  // Switches the display to that size.
  Status Open(efi::GraphicsOutputProtocol& output, ScreenSize size);
  void Close();

  // Replaces whatever is shown with an empty page.
  void NewPage();
  CElement& Page() const { return *page_->GetElement(); }

  template <class Control>
  Control& Add(CElement& parent, Place place, const Look& look = {}, const Binding& binding = {}) {
    auto& control = CreateWidget<Control>(parent);
    Bind(control, place, look, binding);
    return control;
  }
  template <class Control>
  Control& Add(Place place, const Look& look = {}, const Binding& binding = {}) {
    return Add<Control>(Page(), place, look, binding);
  }
  void AddHeading(Place place, std::u16string_view text);

  // Hears every event, after the gallery has answered it. It may replace the page.
  Observer OnEvent;

 private:
  void Bind(CControl& control, Place place, const Look& look, const Binding& binding);
  void HandleEvent(CControl& control, ControlEventCode code, const ControlEventValue& value);

  WeakRef<CPageContainer> page_;
};

// Gives a control the look of a state, whatever the focus and the pointer do.
void ShowInState(CControl& control, VisualState state);

struct GalleryPage {
  std::string_view Name;
  void (*Build)(Gallery& gallery);
};
std::span<const GalleryPage> GalleryPages();
// Sets the real-time clock back whenever it has left the minute that the pictures show.
void HoldGalleryClock();
void ShowGalleryPage(Gallery& gallery, const GalleryPage& page);

void BuildStatesPage(Gallery& gallery);
void BuildEditorsPage(Gallery& gallery);
void BuildContainersPage(Gallery& gallery);

}  // namespace qorv::test
