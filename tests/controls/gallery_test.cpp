/*
 * Shows the gallery's pages and tests them in three ways: against stored pictures at each screen
 * size, by replacing pages under a resting pointer, and with long runs of random input. The random
 * runs draw keys, clicks, drags and button states from one seeded generator, and their event
 * handler now and then rebuilds the page in the middle of an event. Two rounds are played on a
 * page, and the memory still in use after the second is held against the first.
 */
#include <random>

#include "gui/runtime/cursor.h"
#include "platform/handles.h"
#include "setupapp/session/pointer_device.h"
#include "tests/controls/controls_fixture.h"
#include "tests/firmware/usb_pointer_device.h"

// The address sanitizer's count, which covers the pool and `new` alike.
extern "C" size_t __sanitizer_get_current_allocated_bytes();

namespace qorv::test {
namespace {

using GalleryPictures = ControlsTest;

// tests/machine/test_gallery.py holds the real machine to the same pictures.
TEST_F(GalleryPictures, ShowEveryClassAtBothScreenSizes) {
  for (const ScreenSize size : kGallerySizes) {
    ASSERT_EQ(gallery_.Open(*LocateProtocol<efi::GraphicsOutputProtocol>(), size), Status::Success);
    for (const GalleryPage& page : GalleryPages()) {
      ShowGalleryPage(gallery_, page);
      Wait(1s);
      EXPECT_TRUE(Shows("tests/controls/pictures/" + std::string(page.Name) + "_" +
                        std::to_string(size.Width) + ".png"));
    }
  }
}

// A base class of its own because bases are built in order: named before ControlsTest, it has the
// tablet there before the fixture starts and until after the fixture is gone.
struct PluggedTablet {
  UsbTablet Tablet;  // Before the driver starts.
};

// The gallery as the probe shows it, but with the board's pointer and its cursor.
class GalleryUnderThePointer : public PluggedTablet, public ControlsTest {
 protected:
  GalleryUnderThePointer() {
    // EXPECT is used because a failing ASSERT returns from its function, which does not compile in
    // a constructor.
    EXPECT_EQ(gallery_.Open(*LocateProtocol<efi::GraphicsOutputProtocol>(), kGallerySizes[0]),
              Status::Success);
    EXPECT_EQ(OpenPointerDevice(kGallerySizes[0].Width, kGallerySizes[0].Height), Status::Success);
    ShowCursor(true);
  }
  // Runs before the bases are destroyed, so the device is closed while the tablet still exists.
  ~GalleryUnderThePointer() override { ClosePointerDevice(); }
};

TEST_F(GalleryUnderThePointer, PagesReplaceEachOtherUnderAPointerAtRest) {
  // A spot where no page has a control, so what lies under the pointer must be the page itself.
  constexpr kit::Point kNothingThere = {1010, 270};
  Tablet.MoveTo(kNothingThere.X, kNothingThere.Y);
  for (const GalleryPage& page : GalleryPages()) {
    ShowGalleryPage(gallery_, page);
    Wait(1s);
    EXPECT_EQ(Content().ElementAt(kNothingThere.X, kNothingThere.Y, HitTest::PointerOpaque),
              &gallery_.Page())
        << page.Name;
  }
}

// Crashes, hangs and leaks are what these look for; the parameter picks the page.
class RandomInput : public ControlsTest, public testing::WithParamInterface<size_t> {
 protected:
  // Gives 0 up to limit - 1, so the limit must not be 0.
  int Below(size_t limit) { return static_cast<int>(random_() % limit); }

  void PressRandomKey() {
    using enum ScanCode;
    constexpr Keystroke kKeys[] = {
        Up,     Down,     Left,    Right,      Home,   End,
        PageUp, PageDown, Delete,  F4,         kEnter, kEnter,
        kEnter, kTab,     kEscape, kBackspace, u'+',   u'-',
        u' ',   u'0',     u'7',    u'f',       u'W',   Keystroke(efi::kCharTab, efi::kLeftShift)};
    QueueKey(kKeys[Below(std::size(kKeys))]);
    Pass();
  }

  // Mostly near the last one, so that what a click has opened gets used.
  kit::Point RandomPoint() {
    constexpr int kReach = 80;
    // Half of the points come from the whole screen, the others from 80 pixels before to 79 after
    // the last one in each direction, cut to the screen.
    if (Below(2) == 0) return point_ = {Below(kGuiDesignWidth), Below(kGuiDesignHeight)};
    return point_ = {std::clamp(point_.X + Below(2 * kReach) - kReach, 0, kGuiDesignWidth - 1),
                     std::clamp(point_.Y + Below(2 * kReach) - kReach, 0, kGuiDesignHeight - 1)};
  }

  void UseRandomButton() {
    PointerState state = At(RandomPoint());
    // A button set here can stay down into the next input.
    state.Primary = Below(2) == 0;
    state.Secondary = Below(4) == 0;
    state.Auxiliary = Below(4) == 0;
    Pointer(state);
  }

  void GiveRandomInput() {
    switch (Below(10)) {
      case 0:
      case 1: return Click(RandomPoint());
      case 2: {
        // Drawn in a statement of its own, so that the end of the drag can fall near its start.
        const kit::Point from = RandomPoint();
        return Drag(from, RandomPoint(), 1 + Below(6));
      }
      case 3: return UseRandomButton();
      default: return PressRandomKey();
    }
  }

  void ShowPage() {
    // The observer is put away because showing a page or focusing its first control may raise
    // events, and each could start another rebuild inside this one.
    const auto observer = std::exchange(gallery_.OnEvent, nullptr);
    ShowGalleryPage(gallery_, GalleryPages()[GetParam()]);
    GetGuiApplication().FocusFirst();
    gallery_.OnEvent = observer;
  }

  size_t MemoryUseOfAnEmptyPage() {
    gallery_.OnEvent = nullptr;
    gallery_.NewPage();
    Settle();
    // Assigning a new vector gives back the old one's storage, which clear() would keep and the
    // count would include.
    gFieldMessages = std::vector<std::string>();
    return __sanitizer_get_current_allocated_bytes();
  }

  std::mt19937 random_;
  kit::Point point_;
};

TEST_P(RandomInput, DoesNoHarmEvenWhenHandlersRebuildThePage) {
  constexpr int kInputs = 2000;
  constexpr int kEventsPerRebuild = 20;
  const auto play = [&] {
    random_.seed(1);
    gallery_.OnEvent = [&](CControl&, ControlEventCode, const ControlEventValue&) {
      if (Below(kEventsPerRebuild) == 0) ShowPage();
    };
    ShowPage();
    for (int input = 0; input < kInputs; ++input) GiveRandomInput();
    // Lets go of a button that the last input may have left down.
    ReleaseAt({0, 0});
    return MemoryUseOfAnEmptyPage();
  };
  // The first round fills the caches of images and glyphs, and the second repeats its input.
  constexpr size_t kCacheGrowth = 2 << 10;
  // The first round is a statement of its own, because the order of evaluation inside the
  // comparison is not fixed.
  const size_t afterFirstRound = play();
  EXPECT_LE(play(), afterFirstRound + kCacheGrowth);
}

INSTANTIATE_TEST_SUITE_P(Gallery, RandomInput, testing::Range(size_t{0}, GalleryPages().size()),
                         [](const auto& test) {
                           // Google Test wants these names unique and made of letters, digits and
                           // underscores, so the page names have to keep to that.
                           return std::string(GalleryPages()[test.param].Name);
                         });

}  // namespace
}  // namespace qorv::test
