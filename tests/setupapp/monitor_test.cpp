// The monitor's values, the fan records, and the capsule of a boot-time update.
#include "platform/handles.h"
#include "platform/protocols/sensor.h"
#include "setupapp/monitor/capsule_hob.h"
#include "setupapp/monitor/monitor_tables.h"
#include "setupapp/monitor/system_info.h"
#include "tests/firmware/hardware.h"
#include "tests/setupapp/setup_test_support.h"

namespace qorv::test {
namespace {

using Points = FanDutyCurve::Points;

// Feeds chosen readings through a sensor protocol of its own and compares the finished texts,
// including the escape sequence that marks a value outside its range.
TEST(SystemInfo, ValuesHaveTheirUnitsAndAreMarkedOutsideTheirRange) {
  // Static, because a lambda that serves as a plain function pointer cannot capture a local.
  static int32_t reading;
  const auto read = [](SensorId, int32_t*) EFIAPI { return reading; };
  static SensorProtocol sensors{read, read, read};
  ASSERT_OK(InstallOnNewHandle(sensors));
  // The second lowest byte holds the ratio: 0x2A is 42, which is the "42x" expected below.
  SetMsr(0x198, 0x1234'2A56);
  BootIntoSetup();
  // Would give a ratio of 8. The text still has to say 42x, so the ratio comes from the boot and
  // not from a fresh read.
  SetMsr(0x198, 0x0800);

  using enum SystemInfoItem;
  const std::string mark = "\x1B[;42;m";
  // Voltages come in millivolts and temperatures in tenths of a degree, cut and not rounded, so
  // 749 reads 74°C. The pairs sit on either side of a limit: 1550 is still in range and 1551 is
  // marked. The base clock and ratio ignore the sensor's value.
  const std::tuple<SystemInfoItem, int32_t, std::string> cases[] = {
      {CoreVoltage, 1550, "1.550 V"},   {CoreVoltage, 1551, mark + "1.551 V"},
      {CpuTemperature, 749, "74°C"},    {CpuTemperature, 750, mark + "75°C"},
      {Rail12V, 13200, "13.200 V"},     {Rail12V, 10799, mark + "10.799 V"},
      {Rail5V, -50, mark + "-0.050 V"}, {MemoryVoltage, 9005, "9.005 V"},
      {BaseClock, 0, "100.0 MHz"},      {CoreRatio, 0, "42x"}};
  for (const auto& [item, value, expected] : cases) {
    reading = value;
    std::u16string text;
    EXPECT_TRUE(BuildSystemInfoTexts(item, text));
    EXPECT_EQ(Utf8(text), expected);
  }
}

TEST(SystemInfo, ARatioThatNoProcessorRunsAtGivesWayToTheClocks) {
  // The ratio byte is 3 here, which is refused, so the ratio has to agree with the measured
  // frequency at 100 MHz for each step.
  SetMsr(0x198, 0x03E8);
  BootIntoSetup();
  EXPECT_EQ(GetSystemInfoValue(SystemInfoValue::CoreRatio) * 100,
            GetSystemInfoValue(SystemInfoValue::CpuFrequency));
}

TEST(FanTables, CurvePointsComeIntoRangeAndOrder) {
  // The upper limits of the second to fifth points show as 65, 70, 75 and 75. In the first case 10
  // rises to 20, 90 falls to 70, and 80 and 95 both become 75. All zeros become the lowest curve,
  // 20, 20, 25, 30, 35.
  const std::pair<Points, Points> cases[] = {{{20, 10, 90, 80, 95}, {20, 20, 70, 75, 75}},
                                             {{20, 80, 85, 90, 75}, {20, 65, 70, 75, 75}},
                                             {{0, 0, 0, 0, 0}, {20, 20, 25, 30, 35}}};
  // The points are copied, since FillFanCurvePoints changes its argument in place.
  for (auto [points, expected] : cases) {
    FillFanCurvePoints(points);
    EXPECT_EQ(points, expected);
  }
}

// Writes each setting as one byte and then rebuilds the tables. Settings that are not listed keep
// their earlier values, so successive calls within a test build on each other. An empty list just
// rebuilds.
void LoadFans(std::initializer_list<std::pair<uint32_t, uint8_t>> settings) {
  for (const auto& [offset, value] : settings) {
    ASSERT_OK(SetVariableBytes(VariableIndex::Setup, offset, BytesOf(value)));
  }
  LoadHardwareMonitorTables();
}

int32_t SpeedOf(SensorId fan) {
  return LocateProtocol<SensorProtocol>()->ReadFanSpeed(fan, nullptr);
}

TEST(FanTables, TheSettingsChooseAndFillTheRecords) {
  BootIntoSetup();
  // These refer to the installed records themselves, so each later LoadFans shows through them
  // without another lookup.
  const auto& [cpu, chassis] = *LocateProtocol<HardwareMonitorProtocol>();
  LoadFans({{4129, 3},
            {4130, 3},
            {4147, 50},
            {4143, 60},
            {4139, 70},
            {4149, 40},
            {4145, 60},
            {4141, 80}});
  EXPECT_EQ(cpu.UserCurve.Temperatures, (Points{20, 50, 60, 70, 75}));
  // Duties are set in percent and stored out of 255: 40% is 102, 60% is 153 and 80% is 204. The
  // outer points, 51 and 255, are not among the settings written here.
  EXPECT_EQ(cpu.UserCurve.Duties, (Points{51, 102, 153, 204, 255}));

  // The choice is left to a variable that is missing, and then there.
  LoadFans({{4129, 1}, {4154, 3}});
  EXPECT_EQ(cpu.Fan, FanNumber::None);
  EXPECT_EQ(chassis.Drive, FanDrive::Pwm);
  const Variable features{u"SetupHWMFeatures", "69FC7103-285C-4D8B-9A08-7B53EF90765C"_guid};
  ASSERT_OK(features.WriteAs(std::array<uint8_t, 7>{0, 0, 1}, efi::kVolatileBoot));
  LoadFans({});
  EXPECT_EQ(cpu.MinimumDuty, 51);
  EXPECT_EQ(chassis.MinimumDuty, 153);

  LoadFans({{4129, 0}});
  EXPECT_EQ(cpu.Profile, FanProfile::FullSpeed);
  EXPECT_EQ(cpu.Drive, FanDrive::Dc);
}

TEST(FanTables, TheBoardsFansFollowThem) {
  using S = SetupLayout;
  BootIntoSetup();
  int32_t slower = 0;
  // The profiles run from slowest to fastest, and each has to beat the one before by more than
  // 100, the first one starting from 0.
  for (const FanProfile profile : {FanProfile::Silent, FanProfile::Turbo, FanProfile::FullSpeed}) {
    LoadFans({{S::kCpuFanProfile, ToUnderlying(profile)}});
    EXPECT_GT(SpeedOf(SensorId::CpuFan), slower + 100);
    slower = SpeedOf(SensorId::CpuFan);
  }
  LoadFans({{S::kChassisFanMode, 1}});
  EXPECT_GT(SpeedOf(SensorId::ChassisFan), 0);
  // The mode stays as it was set above, so the stop comes from this switch alone.
  LoadFans({{S::kChassisFanAllowStop, 1}});
  EXPECT_EQ(SpeedOf(SensorId::ChassisFan), 0);
}

// 28 bytes without padding: a 16 byte GUID and three 32-bit fields. Two headers in a row therefore
// take 56 bytes.
struct Header {
  Guid Kind;
  uint32_t HeaderSize;
  uint32_t Flags;
  uint32_t ImageSize;
};
constexpr Guid kWrapper = "77A5FBC0-35EF-5D5E-A7F2-CDF7A206239E"_guid;
constexpr Guid kCapsule = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

// Walks a hand-made block list in which just the fifth entry is whole. The first has another type.
// The second claims a header of 57 bytes and the third an image of 57, one more than their 56. The
// fourth is given as 55 bytes, so its inner capsule, bytes 28 to 56, is cut short.
TEST(CapsuleHob, FindsTheFirstWholeCapsuleAndStopsAtABrokenBlock) {
  const Header wrapperTooLong[] = {{kWrapper, 57}, {kCapsule, 28, 0, 28}};
  const Header imageTooLong[] = {{kCapsule, 28, 0, 57}, {}};
  const Header wrapped[] = {{kWrapper, 28}, {kCapsule, 28, 0, 28}};
  struct Block {
    uint16_t Type;
    uint16_t Length;
    const void* Base;
    uint64_t Size;
  } blocks[] = {{1, 24},
                {11, 24, wrapperTooLong, 56},
                {11, 24, imageTooLong, 56},
                {11, 24, wrapped, 55},
                {11, 24, wrapped, 56},
                {0xFFFF, 8}};
  ASSERT_OK(gBootServices->InstallConfigurationTable(&efi::kHobListTable, blocks));
  // Compares addresses as well as sizes: the result points at the inner capsule in place, past the
  // wrapper's 28 bytes.
  EXPECT_EQ(GetCapsuleImageFromHob().data(), BytesOf(wrapped[1]).data());
  EXPECT_EQ(GetCapsuleImageFromHob().size(), 28);

  // The table still refers to this array. A length of 0 would never lead on to the next block, so
  // the search has to give up, even though a whole capsule follows.
  blocks[2].Length = 0;
  EXPECT_THAT(GetCapsuleImageFromHob(), IsEmpty());
}

}  // namespace
}  // namespace qorv::test
