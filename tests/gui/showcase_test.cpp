#include "tests/probes/gui_showcase/showcase.h"

#include "tests/firmware/faults.h"
#include "tests/firmware/file_systems.h"
#include "tests/gui/sample_images.h"
#include "tests/support/gui_fixture.h"

namespace qorv::test {
namespace {

// The machine tests hold QEMU's screen to the same pictures.
constexpr char kPicture[] = "tests/gui/pictures/showcase.png";
constexpr char kDialogPicture[] = "tests/gui/pictures/showcase_dialog.png";

class Showcase : public GuiFixture {
  void SetUp() override {
    ASSERT_TRUE(WriteSampleImages("showcase", AttachVolume("stick").Folder));
    BuildShowcase(Content());
  }
};

TEST_F(Showcase, LooksAsItShouldAlsoAfterThingsHaveMovedAcrossIt) {
  ASSERT_TRUE(Shows(kPicture));
  for (int x = 0; x < 1024; x += 23) MoveTo({x, 200 + x % 90});
  Drag({490, 660}, {760, 230});
  Drag({760, 230}, {490, 660});
  Keys({ScanCode::Right, ScanCode::Left, u' '});
  Wait(700ms);
  MoveTo({512, 384});
  EXPECT_TRUE(Shows(kPicture));
}

TEST_F(Showcase, ADialogBlursWhatIsBehindItOnceHoweverOftenItIsRedrawn) {
  StartMachine([] { GetGuiApplication().Run(); });
  QueueKey(kEnter);
  RunFor(50ms);
  QueuePointer(At({100, 100}));
  QueuePointer(At({512, 384}));
  RunFor(50ms);
  EXPECT_TRUE(ScreenMatches(kDialogPicture));
  Press(kEscape);
  EXPECT_TRUE(ScreenMatches(kPicture));
}

TEST_F(Showcase, WorkIsSkippedWhileMemoryIsShort) {
  for (size_t successes = 0; successes < 400; successes += 37) {
    Content().SetVisible(false);
    Pass();
    kit::Typeface::PurgeGlyphCaches();
    Content().SetVisible(true);
    gAllocationFault.FailAlways(successes);
    Pass();
    gAllocationFault.Mend();
  }
  EXPECT_GT(gAllocationFault.Failures(), 0U);

  Content().SetVisible(false);
  Pass();
  Content().SetVisible(true);
  EXPECT_TRUE(Shows(kPicture));
}

}  // namespace
}  // namespace qorv::test
