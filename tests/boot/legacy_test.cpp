#include "engine/boot/boot_menu.h"
#include "engine/boot/boot_order.h"
#include "engine/boot/delete_options.h"
#include "engine/boot/launch.h"
#include "engine/boot/legacy_order.h"
#include "engine/boot/order_questions.h"
#include "engine/session/defaults.h"
#include "engine/session/exit_actions.h"
#include "forms/control_copy.h"
#include "forms/questions.h"
#include "platform/hardware.h"
#include "tests/boot/fake_devices.h"

namespace qorv::test {
namespace {

constexpr uint16_t kDisks = 2;
constexpr uint16_t kNetwork = 6;
constexpr uint16_t kNever = efi::kBbsDoNotBoot;
constexpr uint16_t kIgnored = efi::kBbsIgnore;
constexpr uint16_t kUnranked = efi::kBbsUnprioritized;
constexpr Variable kDisabledDevs{u"DisabledDevs", BootManagerLayout::kGuid};

// As 16-bit words, a record is its type, 0, its length and its places.
Order StoredGroups() { return ParseOrder(kLegacyDevOrderVariable.Value()); }

// Boot0001 is the hard disks, Boot0002 a UEFI option and Boot0003 the network card.
class LegacyBoot : public testing::Test {
 protected:
  void Start(const Order& groups, const Order& order = {1, 2, 3}) {
    StoreOption(1, kActive, FakeLegacyBios::OptionPath(efi::BbsDeviceType::HardDisk));
    StoreOption(2);
    StoreOption(3, kActive, FakeLegacyBios::OptionPath(efi::BbsDeviceType::EmbeddedNetwork));
    StoreOrder(order);
    StoreOrder(groups, kLegacyDevOrderVariable);
    StartSession();
  }

  FakeLegacyBios bios_;
};

TEST_F(LegacyBoot, GroupsFollowTheBootOrderAndOnlyListedDevicesStayDisabled) {
  ASSERT_OK(kDisabledDevs.Write(ByteWriter().Bytes(bios_.Paths[4]).Bytes(bios_.Paths[3]).Span(),
                                efi::kStoredBoot));
  bios_.Devices[1].DescriptionSegment = 0xC000;
  bios_.Devices[1].DescriptionOffset = 0x10;
  WritePhysical32(0xC0010, 'R' | 'O' << 8 | 'M' << 16);
  Start({kNetwork, 0, 4, 0xFF04, kDisks, 0, 10, 0xFF03, 0xFF02, 0x77, 1});

  EXPECT_EQ(StoredGroups(), (Order{kDisks, 0, 8, 2, 1, 0xFF03, kNetwork, 0, 4, 4}));
  EXPECT_EQ(CachedOrder(VariableIndex::LegacyDevOrder)[5], kOff);
  EXPECT_EQ(kStored<LegacyDevLayout>.ReadAs<uint16_t>(), 2);
  std::u16string items;
  for (size_t item = 0; item < CountBootMenuItems(); ++item) {
    const bool disabled =
        IsBootMenuItemDisabled(item, ItemOrder::BootOrder, DisabledBy::CachedOrder);
    items +=
        GetBootOptionName(item, ItemOrder::BootOrder).value() + (disabled ? u" (off), " : u", ");
  }
  EXPECT_EQ(items, u"USB 2 HDD, ROM, USB 3 HDD (off), Option 2, USB 4 Embedded Network, ");

  DeleteBootOption(1);
  EXPECT_EQ(gBootOptions.size(), 3);
}

TEST_F(LegacyBoot, AnOptionWithoutAGroupLeavesTheOrder) {
  Start({kDisks, 0, 4, 1});
  EXPECT_EQ(StoredBootOrder(), (Order{1, 2}));
}

TEST_F(LegacyBoot, ADamagedVariableIsLeftAloneAndBootsNothing) {
  Start({kDisks, 0, 4, 1});
  for (const Order& damaged :
       {Order{kDisks, 0, 0, 1}, Order{kDisks, 0, 6, 1}, Order{kDisks, 0, 3, 1}, Order{kDisks}}) {
    StoreOrder(damaged, kLegacyDevOrderVariable);
    ASSERT_OK(EnumerateLoadOptions());
    ASSERT_OK(BuildVariableCache());
    EXPECT_OK(SaveAllSetupValues());
    EXPECT_EQ(StoredGroups(), damaged);
    EXPECT_EQ(StoredBootOrder(), (Order{1, 2, 3}));
    EXPECT_FALSE(IsLegacyGroupBootable(*FindBootOption(1)));
  }
}

TEST_F(LegacyBoot, EditsAreSavedInTheNewBootOrder) {
  Start({kNetwork, 0, 4, 4, kDisks, 0, 8, 1, 2, 3}, {3, 2, 1});
  SelectLegacyBootOption(0);
  const ControlCopy question(ControlOf(VariableIndex::LegacyDevOrder));
  BuildLegacyGroupOrderOptions(*question, 0);
  const uint32_t first = GetQuestionVarOffset(question->Opcode);
  EXPECT_EQ(StepLegacyDevOrderValue(first, OrderStep::TowardsFront), 1);
  EXPECT_EQ(StepLegacyDevOrderValue(first, OrderStep::TowardsBack), 2);
  ASSERT_OK(Choose(VariableIndex::LegacyDevOrder, first / 2, 3));
  ASSERT_OK(Choose(VariableIndex::LegacyDevOrder, first / 2 + 1, kOff));
  EXPECT_EQ(StepLegacyDevOrderValue(first + 2, OrderStep::TowardsBack), 1);
  EXPECT_TRUE(Failed(Choose(VariableIndex::LegacyDevOrder, first / 2 - 1, 3)));
  EXPECT_EQ(GetBootOptionDisplayName(*gCurrentBootOption), u"USB 3 HDD");
  ASSERT_OK(Choose(VariableIndex::BootOrder, 0, 1));

  ASSERT_OK(SaveAllSetupValues());
  EXPECT_EQ(StoredGroups(), (Order{kDisks, 0, 8, 3, 1, 0xFF02, kNetwork, 0, 4, 4}));
  EXPECT_EQ(Copy(kDisabledDevs.Value()), bios_.Paths[2]);

  ASSERT_OK(Choose(VariableIndex::LegacyDevOrder, 3, kOff));
  ASSERT_OK(Choose(VariableIndex::LegacyDevOrder, 3, kOff));
  EXPECT_EQ(GetBootOptionDisplayName(*gCurrentBootOption), u"Disabled in BBS Order");
  ASSERT_OK(SaveAllSetupValues());
  EXPECT_FALSE(IsLegacyGroupBootable(*FindBootOption(1)));
  EXPECT_TRUE(IsLegacyGroupBootable(*FindBootOption(3)));
}

TEST_F(LegacyBoot, DefaultsRestoreTheDevicesOfEachGroup) {
  StoreOrder({kNetwork, 0, 4, 4, kDisks, 0, 8, 1, 2, 3}, kDefaultLegacyDevOrderVariable);
  Start({kDisks, 0, 8, 3, 2, 1, kNetwork, 0, 4, 4});
  LoadDefaults(StdDefaultsCache, nullptr);
  EXPECT_EQ(CachedOrder(VariableIndex::LegacyDevOrder),
            (Order{kDisks, 0, 8, 1, 2, 3, kNetwork, 0, 4, 4}));
  EXPECT_FALSE(GetLegacyDevOrderDefault(BytesOfRange(Order{kDisks, 0, 4, 1})));
}

TEST_F(LegacyBoot, PrioritiesTellTheBiosWhatToTry) {
  ASSERT_OK(kDisabledDevs.Write(bios_.Paths[1], efi::kStoredBoot));
  Start({kDisks, 0, 8, 3, 2, 0xFF01, kNetwork, 0, 4, 4});
  EXPECT_EQ(BootOptionByNumber(3), Status::DeviceError);
  EXPECT_EQ(BootOptionByNumber(1, Order{1, 2, 3}), Status::DeviceError);
  EXPECT_EQ(BootMenuItem(1), Status::DeviceError);
  EXPECT_EQ(bios_.Boots, (std::vector<Order>{{kIgnored, kUnranked, kUnranked, kUnranked, 0},
                                             {kIgnored, kNever, 1, 0, 2},
                                             {kIgnored, kNever, 0, 1, 2}}));

  constexpr uint16_t kLowest = 0xFFFD;
  bios_.Devices[4].BootPriority = kLowest;
  EXPECT_EQ(BootMenuItem(1), Status::DeviceError);
  EXPECT_EQ(bios_.Boots.back()[4], kLowest);
  EXPECT_EQ(BootOptionByNumber(3), Status::DeviceError);
  EXPECT_EQ(bios_.Boots.back()[4], 0);
}

}  // namespace
}  // namespace qorv::test
