#include "engine/boot/boot_order.h"

#include "engine/boot/boot_keys.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/delete_options.h"
#include "engine/boot/order_places.h"
#include "engine/boot/order_questions.h"
#include "engine/post/post_state.h"
#include "engine/session/exit_actions.h"
#include "engine/strings/hii_strings.h"
#include "forms/control_copy.h"
#include "forms/options.h"
#include "forms/questions.h"
#include "tests/boot/boot_support.h"
#include "tests/firmware/faults.h"

namespace qorv::test {
namespace {

using VariableIndex::BootManager, VariableIndex::BootOrder, VariableIndex::LegacyDevOrder,
    VariableIndex::PlatformLang;

void StartWithOptions(std::initializer_list<uint32_t> attributes) {
  Order order;
  for (const uint32_t bits : attributes) {
    order.push_back(order.size() + 1);
    StoreOption(order.back(), bits);
  }
  StoreOrder(order);
  StartSession();
}

std::u16string ChoicesOf(const SetupControlRecord& control) {
  std::u16string list;
  for (const auto& [text, value] : CollectOneOfOptions(control))
    list += Format(u"%s=%x ", HiiText(control.Handle, text), value);
  return list;
}

TEST(BootOptions, TheOrderBecomesCanonicalAndBadVariablesAreSkipped) {
  StartDriver();
  StoreOption(1, kInactive);
  StoreOption(2);
  StoreOption(3);
  StoreOption(4, kHidden);
  StoreOption(0xFFFF, kInactive);
  StoreOption(0xFFFE, kInactive);
  StoreOption(7, kActive, FileNode(u"\\driver.efi"), {}, u"Driver");
  const Buffer good = ReadNumberedVariable(u"Boot", 2);
  Bytes endless = Copy(good);
  endless[endless.size() - 4] = 1;
  ASSERT_OK(WriteNumberedVariable(u"Boot", 5, good.Span().first(good.size() - 1)));
  ASSERT_OK(WriteNumberedVariable(u"Boot", 6, endless));
  for (const Variable other : {Variable{u"Boot0002", Guid{1}},
                               {u"boot0002", efi::kGlobalVariable},
                               {u"Boot00002", efi::kGlobalVariable}}) {
    ASSERT_OK(other.Write(good, efi::kStoredRuntime));
  }
  StoreOrder({4, 3, 9, 1, 3, 5});

  ASSERT_OK(EnumerateLoadOptions());
  EXPECT_EQ(StoredBootOrder(), (Order{3, 2, 1, 0xFFFF, 0xFFFE, 4}));
  EXPECT_EQ(ParseOrder(kDriverOrderVariable.Value()), Order{7});
  EXPECT_EQ(kStored<BootManagerLayout>.ReadAs<uint16_t>(), 6);
  EXPECT_EQ(kStored<DriverManagerLayout>.ReadAs<uint16_t>(), 1);
  ASSERT_OK(BuildVariableCache());
  EXPECT_EQ(CachedOrder(), (Order{3, 2, 0xFFFD, 0xFFFD, 0xFFFD, 4}));

  const size_t writes = gVariableWriteFault.Attempts();
  ASSERT_OK(EnumerateLoadOptions());
  EXPECT_EQ(gVariableWriteFault.Attempts(), writes) << "an unchanged order wears the flash";
}

TEST(BootOptions, ANameInLowerCaseCountsAndIsSavedAsItIsSpelled) {
  constexpr Variable kLowerCase{u"Boot000a", efi::kGlobalVariable};
  StoreOption(1);
  ASSERT_OK(kLowerCase.Write(ReadNumberedVariable(u"Boot", 1), efi::kStoredRuntime));
  StoreOrder({0xA, 1});
  StartSession();
  EXPECT_EQ(CachedOrder(), (Order{0xA, 1}));

  ASSERT_OK(Choose(BootOrder, 0, kOff));
  ASSERT_OK(SaveAllSetupValues());
  EXPECT_EQ(ParseLoadOption(kLowerCase.Value()).value().Attributes, kInactive);
  EXPECT_FALSE(ReadNumberedVariable(u"Boot", 0xA));
}

TEST(BootOrder, ADefaultOrderFillsEveryPlaceAndShowsNoHiddenOption) {
  StartWithOptions({kHidden, kActive, kActive});
  ReplaceCachedOrder(BootOrder, BytesOfRange(Order{1, 9, 3}));
  EXPECT_EQ(CachedOrder(), (Order{3, kOff, 1}));
}

TEST(BootOptions, AFastBootLoadsOnlyTheFirstOptionAndKeepsTheOrder) {
  StoreOption(1);
  StoreOption(2);
  StoreOrder({2, 1});
  StartDriver();
  ASSERT_OK(WriteBootFlow(BootFlowCondition::FastBoot));
  ASSERT_OK(EnumerateLoadOptions());
  ASSERT_EQ(gBootOptions.size(), 1);
  EXPECT_EQ(gBootOptions[0].Number, 2);
  EXPECT_EQ(StoredBootOrder(), (Order{2, 1}));
}

TEST(BootKeys, OnlyWellFormedKeysOfUnchangedOptionsCount) {
  StartDriver();
  StoreOption(1);
  const Buffer option = ReadNumberedVariable(u"Boot", 1);
  uint32_t crc = 0;
  ASSERT_OK(gBootServices->CalculateCrc32(option.data(), option.size(), &crc));
  uint16_t number = 0;
  const auto addKey = [&](efi::KeyOption record, const Bytes& keys) {
    ASSERT_OK(
        WriteNumberedVariable(u"Key", number++, ByteWriter().Write(record).Bytes(keys).Span()));
  };
  constexpr uint32_t kOneKey = 1 << 30;
  addKey({kOneKey | efi::KeyOption::kControl, crc, 1}, {0, 0, 'b', 0});
  addKey({kOneKey, crc, 1}, {0, 0, 0x0F, 0, 0, 0});  // padded
  addKey({kOneKey, crc + 1, 1}, {0, 0, 'c', 0});
  addKey({kOneKey, crc, 2}, {0, 0, 'd', 0});
  addKey({3 * kOneKey, crc, 1}, {0, 0, 'e', 0});

  LoadBootKeyOptions();
  ASSERT_EQ(gBootHotKeys.size(), 2);
  EXPECT_EQ(gBootHotKeys[0].Key, (efi::InputKey{efi::ScanCode::None, u'b'}));
  EXPECT_EQ(gBootHotKeys[0].ShiftState, 0x8000000C);
  EXPECT_EQ(gBootHotKeys[1].Key, efi::InputKey{efi::ScanCode::F5});
  EXPECT_EQ(kBootOptionSupportVariable.ReadAs<uint32_t>(), 1);
}

TEST(OrderPlaces, AChoiceNeverLeavesAGap) {
  const struct {
    Order Before;
    size_t Place;
    uint16_t Value;
    Order After;
  } cases[] = {
      {{1, 2, 3}, 0, 3, {3, 2, 1}},
      {{1, 2, 3}, 1, 2, {1, 2, 3}},
      {{1, 2, kOff}, 0, 3, {3, 2, kOff}},
      {{1, 2, 3}, 0, kOff, {2, 3, kOff}},
      {{1, 2, kOff, kOff}, 0, kOff, {2, kOff, kOff, kOff}},
      {{2, kOff, kOff}, 2, 1, {2, 1, kOff}},
      {{1, 2, 3, kOff}, 3, 1, {2, 3, 1, kOff}},
  };
  for (auto [order, place, value, expected] : cases) {
    ChooseOrderPlace(order, place, value, kOff);
    EXPECT_EQ(order, expected);
  }
}

TEST(BootOrder, SavingActivatesWhatIsListedAndKeepsHiddenOptions) {
  StartWithOptions({kActive, kActive, kInactive, kHidden});
  Journal journal;
  journal.Watch(NOTIFY_BOOT_ORDER_CHANGED, "changed");
  ASSERT_OK(SaveAllSetupValues());
  EXPECT_TRUE(journal.Entries.empty());

  ASSERT_OK(Choose(BootOrder, 2, 3));
  ASSERT_OK(Choose(BootOrder, 0, kOff));
  EXPECT_EQ(CachedOrder(), (Order{2, 3, kOff, kOff}));
  EXPECT_TRUE(IsBootMenuItemDisabled(2, ItemOrder::BootOrder, DisabledBy::CachedOrder));
  EXPECT_EQ(GetBootOptionName(2, ItemOrder::BootOrder), u"Option 1");
  EXPECT_EQ(GetBootOptionName(3, ItemOrder::BootOrder), std::nullopt);

  ASSERT_OK(SaveAllSetupValues());
  EXPECT_EQ(StoredBootOrder(), (Order{2, 3, 1, 4}));
  EXPECT_EQ(
      (std::vector{IsStoredActive(1), IsStoredActive(2), IsStoredActive(3), IsStoredActive(4)}),
      (std::vector{false, true, true, true}));
  EXPECT_EQ(journal.Entries.size(), 1);
}

TEST(BootOrder, AWriteThatCannotBeMadeChangesNothing) {
  StartWithOptions({kActive, kActive});
  EXPECT_TRUE(Failed(Choose(BootOrder, 2, 1)));
  EXPECT_TRUE(Failed(Choose(LegacyDevOrder, 3, 1)));
  for (size_t successes = 0; successes < 2; ++successes) {
    gAllocationFault.FailAlways(successes);
    EXPECT_TRUE(Failed(Choose(BootOrder, 0, 2)));
    gAllocationFault.Mend();
    EXPECT_EQ(CachedOrder(), (Order{1, 2}));
  }
  VariableCache[BootOrder] = {};
  EXPECT_OK(SaveAllSetupValues());
  EXPECT_TRUE(IsStoredActive(1));
}

TEST(DeletedOption, StaysOffAtTheNextPost) {
  InNewBoot([] {
    StoreOption(5, kActive, FileNode(u"\\driver.efi"), {}, u"Driver");
    StartWithOptions({kActive, kActive, kActive});
    const auto& messages = RecordMessageBoxes();
    DeleteBootOption(9);
    DeleteBootOption(2);
    DeleteDriverOption(5);
    EXPECT_EQ(messages, (std::vector<std::u16string>{u"Boot Option Deleted Successfully",
                                                     u"Driver Deleted Successfully"}));
    LoadDefaults(StdDefaultsCache, nullptr);
    EXPECT_EQ(CachedOrder(), (Order{1, 3}));
    ASSERT_OK(SaveAllSetupValues());
    EXPECT_EQ(StoredBootOrder(), (Order{1, 3}));
    EXPECT_FALSE(kDriverOrderVariable.Exists());
    EXPECT_EQ(GetVariableValue<uint16_t>(BootManager), 2);
  });
  StartSession();
  EXPECT_EQ(CachedOrder(), (Order{1, 3, kOff}));
  EXPECT_FALSE(IsStoredActive(5, u"Driver"));
}

TEST(DeletedOption, ComesBackWithADiscard) {
  StartWithOptions({kActive, kInactive, kActive, kHidden});
  RecordMessageBoxes();
  DeleteBootOption(2);
  EXPECT_EQ(CachedOrder(), (Order{1, 3, 4}));
  DeleteBootOption(1);
  DiscardChanges();
  EXPECT_EQ(GetBootOptionName(1, ItemOrder::TableOrder), u"Option 2");
  ASSERT_OK(SaveAllSetupValues());
  EXPECT_EQ(StoredBootOrder(), (Order{1, 3, 2, 4}));
  EXPECT_TRUE(IsStoredActive(1));
}

TEST(OrderQuestions, OfferTheVisibleOptionsUnderTheirPresentNames) {
  StartWithOptions({kActive, kHidden, kInactive});
  const auto build = [] {
    ControlCopy copy(ControlOf(BootOrder));
    BuildBootOrderOptions(*copy, 2);
    return copy;
  };
  const ControlCopy first = build();
  EXPECT_EQ(ChoicesOf(*first), u"Option 1=1 Option 3=3 Disabled=ffff ");
  EXPECT_EQ(first->Opcode->Next()->Next()->As<efi::IfrOneOfOption>().Flags, 0x11);

  gSetupValueChanged = false;
  gBootOptions[0].Description = u"Renamed";
  build();
  EXPECT_EQ(ChoicesOf(*first), u"Renamed=1 Option 3=3 Disabled=ffff ");
  gSetupValueChanged = true;
  gBootOptions[0].Description = u"Again";
  EXPECT_EQ(ChoicesOf(*build()), u"Again=1 Option 3=3 Disabled=ffff ");
  EXPECT_EQ(ChoicesOf(*first), u"Renamed=1 Option 3=3 Disabled=ffff ");
}

TEST(OrderQuestions, TheLanguageQuestionKeepsItsTranslatedPrompt) {
  StartSession();
  const SetupControlRecord& original = ControlOf(PlatformLang);
  const ControlCopy copy(original);
  BuildOneOfOptionList(*copy);
  EXPECT_TRUE(ChoicesOf(*copy).starts_with(u"English=0 Français=1 "));
  EXPECT_EQ(GetHiiString(copy->Handle, GetQuestionPromptToken(copy->Opcode), "de-DE"),
            GetHiiString(original.Handle, GetQuestionPromptToken(original.Opcode), "de-DE"));
}

}  // namespace
}  // namespace qorv::test
