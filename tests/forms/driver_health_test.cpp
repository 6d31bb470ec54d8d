#include "forms/driver_health.h"

#include "forms/controller_names.h"
#include "platform/protocols/post_manager.h"
#include "platform/variable.h"
#include "tests/firmware/machine.h"
#include "tests/forms/forms_fixture.h"
#include "tests/support/ailing_driver.h"

namespace qorv::test {
namespace {

using enum efi::DriverHealthStatus;
using testing::MatchesRegex;

class DriverHealth : public FormsTest {
 protected:
  DriverHealth() {
    const StringId message = device.Text(u"Cable loose");
    EnterWith(Form(1));
    driver.Message = {device.Handle, message};
    EXPECT_OK(driver.InstallHealth());
  }

  static efi::Handle NewDevice() {
    static int marker;
    efi::Handle handle = nullptr;
    EXPECT_OK(InstallProtocol(handle, kOtherGuid, &marker));
    return handle;
  }

  static void Open(efi::Handle handle, const Guid& protocol, efi::Handle agent,
                   efi::Handle controller, uint32_t attributes) {
    void* instance = nullptr;
    EXPECT_OK(
        gBootServices->OpenProtocol(handle, &protocol, &instance, agent, controller, attributes));
  }

  void Select(efi::DriverHealthStatus health) {
    driver.Devices = {{controller, nullptr, health}, {controller, child, RepairRequired}};
    RefreshDriverHealthList(0);
    RunDriverHealthRepair(row, 0);
  }

  AilingDriver driver;
  const efi::Handle controller = NewDevice();
  const efi::Handle child = NewDevice();
  SetupControlRecord row{.PageId = 3};
};

TEST_F(DriverHealth, ListsADriversControllersAndChildrenByNameOrHandle) {
  driver.Devices = {{controller, child, RepairRequired},
                    {controller, nullptr, Healthy, u"Host adapter"}};
  EXPECT_THAT(Narrow(BuildDriverHealthLine(0).value()),
              MatchesRegex("Driver At Handle [0-9a-f]+     Failed"));
  ASSERT_OK(driver.InstallNames());
  EXPECT_EQ(BuildDriverHealthLine(0), u"Ailing storage driver     Failed");
  EXPECT_EQ(BuildDriverHealthLine(1), std::nullopt);

  RefreshDriverHealthList(0);
  EXPECT_EQ((Variable{u"DrvHealthCtrlCnt", "58279C2D-FB19-466E-B42E-CD437016DC25"_guid}
                 .ReadAs<uint64_t>()),
            2);
  EXPECT_EQ(BuildDriverHealthControllerLine(gDriverHealthList[0]), u"Host adapter     Healthy");
  EXPECT_THAT(Narrow(BuildDriverHealthControllerLine(gDriverHealthList[1]).value()),
              MatchesRegex("Controller [0-9a-f]+ Child [0-9a-f]+     Repair Required"));
  driver.Devices[1].Health = efi::DriverHealthStatus{99};
  EXPECT_EQ(BuildDriverHealthControllerLine(gDriverHealthList[0]), u"Host adapter");
  RunDriverHealthRepair(row, 2);
  EXPECT_THAT(gPopups, IsEmpty());
}

TEST_F(DriverHealth, SelectingALineRepairsItOrLeadsToItsForm) {
  Select(RepairRequired);
  EXPECT_EQ(driver.Devices[0].Health, Healthy);
  EXPECT_THAT(gPopups, ElementsAre("Driver Health: Cable loose\n"));

  driver.Form = device.Handle;
  Select(ConfigurationRequired);
  EXPECT_EQ(row.TargetPageId, Page(1).PageId);
  EXPECT_EQ(Page(1).ParentPageId, row.PageId);
  EXPECT_FALSE(Page(1).Flags & PAGE_FLAG_UNLISTED);
}

TEST_F(DriverHealth, ARebootNeedsConsentAndRepairsTheRestFirst) {
  gPopupChoice = kChoiceNo;
  Select(ReconnectRequired);
  Select(RebootRequired);
  EXPECT_THAT(gPopups, ElementsAre("Driver Health: Proceed with Reconnecting the Controller",
                                   "Driver Health: Proceed with Sytem Reboot"));
  gPopupChoice = kChoiceYes;
  StartMachine([&] { Select(RebootRequired); });
  EXPECT_EQ(RunUntilStopped(), MachineState::Reset);
  EXPECT_EQ(LastReset(), efi::ResetType::Cold);
  EXPECT_EQ(driver.Devices[1].Health, Healthy);
}

TEST_F(DriverHealth, RepairsABootDeviceAndStopsAtDriversThatUseEachOther) {
  AilingDriver disk;
  disk.Handle = device.Driver;
  disk.Devices = {{device.Driver, nullptr, RepairRequired}};
  ASSERT_OK(disk.InstallHealth());
  Open(driver.Handle, efi::DriverHealthProtocol::kGuid, controller, child, efi::kOpenByDriver);
  Open(controller, kOtherGuid, driver.Handle, child, efi::kOpenByDriver);
  const ByteSpan path = DevicePathOf(device.Driver);
  EXPECT_EQ(RepairBootDeviceHealth(path), Status::Unsupported);

  Open(device.Driver, efi::DevicePath::kGuid, controller, device.Driver, efi::kOpenByDriver);
  EXPECT_OK(RepairBootDeviceHealth(path));
  EXPECT_EQ(RepairBootDeviceHealth(path), Status::Unsupported) << "it needs no repair any more";
}

TEST_F(DriverHealth, AControllerIsNamedByTheDriverThatManagesIt) {
  driver.Devices = {{controller, nullptr, Healthy, u"Host adapter"},
                    {controller, child, Healthy, u"Disk"}};
  ASSERT_OK(driver.InstallNames());
  EXPECT_EQ(GetControllerName(controller, nullptr), std::nullopt);
  Open(controller, kOtherGuid, driver.Handle, controller, efi::kOpenByDriver);
  Open(controller, kOtherGuid, driver.Handle, child, efi::kOpenByChildController);
  bool found = false;
  EXPECT_EQ(GetControllerName(controller, nullptr), u"Host adapter");
  EXPECT_EQ(GetControllerName(controller, child, &found), u"Disk");
  EXPECT_TRUE(found);
  EXPECT_EQ(GetControllerName(controller, device.Driver, &found), std::nullopt);
  EXPECT_FALSE(found);
}

}  // namespace
}  // namespace qorv::test
