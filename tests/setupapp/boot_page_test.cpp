// The generated lists of the Boot tab.
#include "engine/boot/boot_order.h"
#include "engine/post/post_state.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/images.h"
#include "tests/setupapp/setup_test_support.h"

namespace qorv::test {
namespace {

// Two sticks, the first with a loader that counts its starts and returns.
class BootPage : public testing::Test {
 protected:
  // The loaders have to be on the sticks before setup starts and lists them. The names of the two
  // options are read from the page, so the tests do not depend on which stick comes first.
  BootPage() {
    WriteHostFile(stick_.Folder / "EFI/BOOT/BOOTX64.EFI", HostImage("loader", [this](efi::Handle) {
                    ++starts_;
                    return Status::Success;
                  }));
    // A file of one zero byte is enough to be listed as an option; no test here starts it.
    WriteHostFile(other_.Folder / "EFI/BOOT/BOOTX64.EFI", {0});
    BootIntoSetup();
    OpenTab("Boot");
    first_ = ValueOf("Boot Option #1");
    second_ = ValueOf("Boot Option #2");
  }

  AttachedVolume stick_ = AttachVolume("stick");
  AttachedVolume other_ = AttachVolume("other", {.Label = u"OTHER"});
  int starts_ = 0;
  std::string first_;
  std::string second_;
};

TEST_F(BootPage, ChoosingAnOptionForAPlaceRearrangesAndSavesTheOrder) {
  // Read before the change, so that swapping its first two entries gives the order expected after
  // the save.
  auto order = StoredBootOrder();
  Choose("Boot Option #1", second_);
  EXPECT_EQ(ValueOf("Boot Option #2"), first_);
  RunExitAction("Save Changes");
  std::swap(order[0], order[1]);
  EXPECT_EQ(StoredBootOrder(), order);
}

TEST_F(BootPage, ADeletedOptionLosesItsRowsUntilChangesAreDiscarded) {
  Activate("Boot Maintenance");
  Choose("Delete Boot Option", "UEFI: OTHER");
  Answer("Ok");
  Press(kEscape);
  EXPECT_FALSE(Shows(second_));
  // F2 and Ok discard the deletion, which has not been saved, and the row returns.
  Press(ScanCode::F2);
  Answer("Ok");
  EXPECT_EQ(ValueOf("Boot Option #2"), second_);
}

TEST_F(BootPage, AnOverrideBootsAndReturnsUnlessSomethingForbidsIt) {
  Activate(first_);
  EXPECT_EQ(starts_, 1);
  Settle();
  EXPECT_EQ(FocusedRow(), first_);

  // Each flag is set alone for one Enter on the same row. The count, checked after both, is still
  // 1 from the first start.
  gStayInSetup = true;
  Press(kEnter);
  gStayInSetup = false;
  gResetAfterSetup = true;
  Press(kEnter);
  EXPECT_TRUE(Shows("Save configuration and reset?"));
  EXPECT_EQ(starts_, 1);
}

}  // namespace
}  // namespace qorv::test
