// Works the screen with the pointer, by its texts.
#pragma once

#include "tests/firmware/usb_pointer_device.h"
#include "tests/setupapp/setup_test_support.h"

namespace qorv::test {

inline kit::Point CentreOf(const kit::Rect& area) {
  return {area.Left + area.Width() / 2, area.Top + area.Height() / 2};
}

inline kit::Point PlaceOf(const std::string& text, std::optional<TextRole> role = {}) {
  const auto seen = FindText(text, role);
  EXPECT_TRUE(seen) << text << " is not among " << testing::PrintToString(ScreenTexts());
  return seen ? CentreOf(seen->Bounds) : kit::Point{};
}

// Has to be there before the machine is switched on.
class Hand {
 public:
  void Click(kit::Point place) {
    tablet_.Click(place.X, place.Y);
    Settle();
  }
  void Click(const std::string& text) { Click(PlaceOf(text)); }
  void MoveTo(kit::Point place) {
    tablet_.MoveTo(place.X, place.Y);
    Settle();
  }

  void Drag(kit::Point from, kit::Point to) {
    tablet_.Drag(from.X, from.Y, to.X, to.Y);
    Settle();
  }
  void DragButton(const std::string& caption, const std::string& onto) {
    Drag(PlaceOf(caption, TextRole::Button), PlaceOf(onto, TextRole::Button));
  }

 private:
  UsbTablet tablet_;
};

// The buttons' captions by where they lie, which dragging changes.
inline Texts ButtonsInPlaceOrder() {
  Texts captions = ScreenTexts(TextRole::Button);
  std::ranges::sort(captions, {}, [](const std::string& caption) {
    const kit::Point place = PlaceOf(caption, TextRole::Button);
    return std::pair(place.Y, place.X);
  });
  return captions;
}

}  // namespace qorv::test
