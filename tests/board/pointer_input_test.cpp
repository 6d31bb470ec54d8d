#include "board/pointer/pointer_input.h"

#include <optional>

#include "board/pointer/pointer_queue.h"
#include "platform/handles.h"
#include "platform/protocols/pointer_input.h"
#include "tests/firmware/usb_pointer_device.h"
#include "tests/support/printers.h"

namespace qorv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum PointerButtonCode;
using Sample = board::PointerSample;

class PointerInputTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_OK(board::InstallPointerInput(gSystemTable->ConsoleInHandle));
    pointer_ = LocateProtocol<PointerInputProtocol>();
    ASSERT_OK(pointer_->SetRange(pointer_, 0, 0, 1920, 1080));
    ASSERT_OK(pointer_->EnableDevices(pointer_, kAllPointerDevices));
  }

  Sample Current() {
    Sample sample;
    EXPECT_OK(pointer_->GetPosition(pointer_, &sample.X, &sample.Y, &sample.Z));
    EXPECT_OK(pointer_->GetButtonCode(pointer_, &sample.Button));
    return sample;
  }

  // What a reader sees that polls until nothing changes.
  std::vector<Sample> Drain() {
    std::vector<Sample> samples;
    for (Sample last = Current();; last = samples.back()) {
      EXPECT_OK(pointer_->Poll(pointer_));
      if (Current() == last) return samples;
      samples.push_back(Current());
    }
  }

  UsbTablet tablet_;  // Plugged in before the driver starts.
  PointerInputProtocol* pointer_;
};

TEST_F(PointerInputTest, ASlowReaderMissesNoClickAndNoNotch) {
  for (int x = 0; x < 500; ++x) tablet_.MoveTo(x, 0);
  tablet_.Click(1919, 1079, HidButton::Secondary);
  tablet_.Drag(0, 0, 30, 40);
  tablet_.TurnWheel(-2);
  EXPECT_TRUE(pointer_->IsBusy(nullptr));
  EXPECT_THAT(Drain(),
              ElementsAre(Sample{1919, 1079}, Sample{1919, 1079, 0, Secondary}, Sample{1919, 1079},
                          Sample{0, 0}, Sample{0, 0, 0, Primary}, Sample{30, 40, 0, Primary},
                          Sample{30, 40}, Sample{30, 40, -1, WheelDown}, Sample{30, 40, -1},
                          Sample{30, 40, -2, WheelDown}, Sample{30, 40, -2}));
  EXPECT_FALSE(pointer_->IsBusy(nullptr));

  for (int i = 0; i < 101; ++i) tablet_.Click(i, i);
  EXPECT_EQ(Drain().back(), (Sample{100, 100, -2})) << "an overflow leaves no button stuck";
}

TEST_F(PointerInputTest, AMouseComesMovesAndGoes) {
  std::optional<UsbMouse> mouse(std::in_place);
  uint32_t kinds = 0;
  EXPECT_OK(pointer_->GetPresentDevices(pointer_, &kinds));
  EXPECT_EQ(kinds, kAllPointerDevices);

  mouse->MoveBy(10, -20);
  EXPECT_THAT(Drain(), ElementsAre(Sample{970, 520}));
  EXPECT_OK(pointer_->SetSpeed(pointer_, 10));
  mouse->MoveBy(127, -127, static_cast<uint8_t>(HidButton::Primary));
  EXPECT_THAT(Drain(), ElementsAre(Sample{1919, 0, 0, Primary}));

  mouse.reset();
  EXPECT_EQ(Current().Button, None);
  EXPECT_OK(pointer_->GetPresentDevices(pointer_, &kinds));
  EXPECT_EQ(kinds, kAbsolutePointerDevices);
}

TEST_F(PointerInputTest, ATabletThatSendsItsReportAgainLeavesTheMouseWhereItMoved) {
  UsbMouse mouse;
  tablet_.MoveTo(100, 100);
  mouse.MoveBy(30, 0);
  tablet_.TurnWheel(0);  // The tablet's last report once more.
  mouse.MoveBy(0, -40);
  EXPECT_EQ(Drain().back(), (Sample{130, 60}));
  tablet_.MoveTo(100, 101);
  EXPECT_THAT(Drain(), ElementsAre(Sample{100, 101}));
}

TEST_F(PointerInputTest, InputIsDroppedWhileThePointerIsOff) {
  const auto expectIgnored = [&](Status off, const auto& on) {
    EXPECT_OK(off);
    tablet_.Click(5, 5);
    EXPECT_OK(on());
    EXPECT_THAT(Drain(), IsEmpty());
  };
  expectIgnored(pointer_->Stop(pointer_), [&] { return pointer_->Start(pointer_); });
  expectIgnored(pointer_->DisableDevices(pointer_),
                [&] { return pointer_->EnableDevices(pointer_, kAllPointerDevices); });
  expectIgnored(pointer_->SetMode(pointer_, PointerMode::Ignored),
                [&] { return pointer_->SetMode(pointer_, PointerMode::PositionOnly); });
  tablet_.Click(6, 6);
  EXPECT_THAT(Drain(), ElementsAre(Sample{6, 6}));
}

TEST_F(PointerInputTest, AStalledDeviceIsRestarted) {
  tablet_.Stall();
  EXPECT_OK(pointer_->Service(pointer_));
  tablet_.MoveTo(7, 8);
  EXPECT_THAT(Drain(), ElementsAre(Sample{7, 8}));
}

}  // namespace
}  // namespace qorv::test
