#include "forms/ifr/form_package.h"
#include "forms/options.h"
#include "tests/forms/forms_fixture.h"

namespace qorv::test {
namespace {

using Parser = FormsTest;

constexpr uint8_t kFormsPackage = 2;

std::vector<ControlType> TypesOf(const SetupPageRecord& page) {
  std::vector<ControlType> types;
  for (const SetupControlRecord& control : PageControls(page)) types.push_back(control.Type);
  return types;
}

TEST_F(Parser, MakesAControlOfEachStatementAndOfEachCheck) {
  const Ifr checks =
      Check(IfrOp::InconsistentIf, Truth(false)) + Check(IfrOp::NoSubmitIf, Truth(false));
  const Ifr special = Op(IfrOp::Guid, "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid);
  EnterWith(Form(
      1,
      Scope(Op(IfrOp::Subtitle, device.Title, kNoString, uint8_t{0}), Checkbox({1, 0, kCallback})) +
          Numeric<uint16_t>({2, 2, efi::IfrQuestion::kResetRequired}, checks, 5, 300, 7) +
          Checkbox({3}, 0, special) + Op(IfrOp::ModalTag) + Op(IfrOp::Locked) +
          Password({4, 4}, 20)));

  EXPECT_THAT(TypesOf(Page(1)),
              ElementsAre(CONTROL_TYPE_SUBTITLE, CONTROL_TYPE_CHECKBOX, CONTROL_TYPE_NUMERIC,
                          CONTROL_TYPE_INCONSISTENT, CONTROL_TYPE_NOSUBMIT,
                          CONTROL_TYPE_SPECIAL_CHECKBOX, CONTROL_TYPE_NONE, CONTROL_TYPE_PASSWORD));
  EXPECT_EQ(Page(1).Flags, PAGE_FLAG_UNLISTED | PAGE_FLAG_DYNAMIC | PAGE_FLAG_MODAL);
  EXPECT_EQ(Page(1).Title, device.Title);
  EXPECT_EQ(PageControls(Page(1))[0].Flags, CONTROL_FLAG_VISIBLE);
  EXPECT_EQ(Control(1).Flags, CONTROL_FLAG_VISIBLE | CONTROL_FLAG_CALLBACK);
  EXPECT_EQ(Control(2).Flags, CONTROL_FLAG_VISIBLE | CONTROL_FLAG_RESET_REQUIRED);
  EXPECT_EQ(Control(4).Flags, CONTROL_FLAG_VISIBLE | CONTROL_FLAG_READ_ONLY);
  EXPECT_EQ(Control(3).StatementKey, 6);
  const auto* numeric = Control(2).Opcode;
  EXPECT_THAT((std::vector{GetQuestionMinimum(numeric), GetQuestionMaximum(numeric),
                           GetQuestionStep(numeric)}),
              ElementsAre(5, 300, 7));
  EXPECT_EQ(GetQuestionWidth(Control(4).Opcode), 40);
  EXPECT_EQ(DynamicPageCount(), 1);
}

TEST_F(Parser, CollectsDefaultsAtTheQuestionsOwnWidth) {
  constexpr uint16_t kManufacturing = 0x20;
  const auto list = [](const Ifr& inside) {
    return Scope(Ask(IfrOp::OrderedList, {}, uint8_t{2}, uint8_t{0}), inside);
  };
  const struct {
    const char* Name;
    Ifr Question;
    Bytes Tail;  // manufacturing, standard, then {store, value}
    uint32_t Flags = 0;
  } cases[] = {
      {"no default", Numeric({}), {}},
      {"both checkbox flags", Checkbox({}, 3), {1, 1}},
      {"no checkbox flag", Checkbox({}, 0), {}},
      {"option flags", OneOf({}, Option(4, 0x10) + Option(9, 0x20)), {9, 4}},
      {"narrow default", OneOf<uint16_t>({}, Default(0, 7)), {0, 0, 7, 0, 0, 0, 7, 0}},
      {"store 1 is only an entry",
       Numeric({}, Default(1, 7) + Default(kManufacturing, 8)),
       {8, 0, 1, 0, 7, 0x20, 0, 8}},
      {"leading constant",
       Numeric({}, ComputedDefault(Op(IfrOp::Uint16, uint16_t{5}) + Op(IfrOp::Dup))),
       {0, 5, 0, 0, 5}},
      {"expression",
       Numeric({}, ComputedDefault(Op(IfrOp::This))),
       {0, 0},
       CONTROL_FLAG_DEFAULT_EXPRESSION},
      {"text",
       String({}, 2, Op(IfrOp::Default, uint16_t{0}, IfrType::String, device.Text(u"hi!"))),
       {0, 0, 0, 0, 'h', 0, 'i', 0, 0, 0, 'h', 0, 'i', 0}},
      {"list of wide items",
       list(Option<uint16_t>(1) +
            Op(IfrOp::Default, uint16_t{0}, IfrType::Buffer, uint32_t{0x10002})),
       {0, 0, 0, 0, 2, 0, 1, 0, 0, 0, 2, 0, 1, 0}},
      {"slow refresh", Numeric({}, Op(IfrOp::Refresh, uint8_t{60})), {}, 0xFF00},
      {"clock", Ask(IfrOp::Time, {}, efi::IfrDateTime::kStorageClock), {}, 0x0500},
      {"periodic action", SuppressIf(Is(9, 11), Ask(IfrOp::Action, {})), {}, 0x0100},
  };
  Ifr questions;
  for (const auto& entry : cases) questions += entry.Question;
  EnterWith(Form(1, questions));

  for (size_t i = 0; const auto& entry : cases) {
    const SetupControlRecord& control = PageControls(Page(1))[i++];
    EXPECT_EQ(ToBytes(control.Bytes().subspan(sizeof control)), entry.Tail) << entry.Name;
    EXPECT_EQ(control.Flags, entry.Flags | CONTROL_FLAG_VISIBLE) << entry.Name;
  }
}

TEST_F(Parser, GivesEachQuestionItsOwnStorageOrNone) {
  constexpr uint16_t kNone = efi::IfrQuestion::kNoOffset;
  device.Stored[3] = 0x33;
  EnterWith(device.NamedStore() + Varstore(3, kDeviceGuid, 1, std::string(60, 'n')) +
            Form(1, Numeric({1, 3}) + Numeric<uint32_t>(device.Named(2, u"A", u"00000012")) +
                        Numeric(device.Named(3, u"B", u"7")) + Numeric({4, 0, 0, 99}) +
                        Numeric({5, kNone, 0, 0}) + Numeric({6, kNone, 0, 0}) +
                        Numeric({7, 0, 0, 3}) + Numeric({8, 0, 0, 0})));
  const auto variable = [&](uint16_t id) { return *gVariableList[Control(id).VariableIndex]; };

  EXPECT_EQ(Narrow(variable(1).Name), FormSetDriver::kStoreName);
  EXPECT_EQ(Value(1), 0x33);
  EXPECT_EQ(Narrow(variable(2).Name), "A");
  EXPECT_EQ(variable(2).Size, 4);
  EXPECT_EQ(GetQuestionVarOffset(Control(2).Opcode), 0);
  EXPECT_EQ(Value(2), 0x12);
  EXPECT_EQ(Value(3), 7);
  EXPECT_EQ(Control(4).VariableIndex, kNoVariable);
  Set(5, 50);
  Set(6, 60);
  Set(8, 80);
  EXPECT_EQ(Value(5), 50);
  EXPECT_EQ(VariableCache.Bytes(Control(5).VariableIndex).size(), 3);
  EXPECT_EQ(Narrow(variable(7).Name), std::string(39, 'n'));
}

TEST_F(Parser, EveryChainOfParentsEndsAtTheFirstForm) {
  EnterWith(Form(1, Ref(2) + Ref(77)) + Form(2, Ref(3) + Ref(1)) + Form(3, Ref(4) + Ref(3)) +
            Form(4) + Form(5, Ref(6)) + Form(6, Ref(5)) + Form(7));
  const auto parent = [&](uint16_t form) { return gPageList[Page(form).ParentPageId]->FormId; };
  EXPECT_THAT((std::vector{parent(2), parent(3), parent(4), parent(5), parent(6), parent(7)}),
              ElementsAre(1, 2, 3, 1, 5, 1));
  EXPECT_EQ(PageControls(Page(1))[0].TargetPageId, Page(2).PageId);
  EXPECT_EQ(PageControls(Page(1))[1].TargetPageId, kRootPageId);
}

TEST_F(Parser, ResolvesLinksIntoOtherFormSets) {
  FormSetDriver other(kOtherGuid, kPciDevicePath);
  ASSERT_OK(other.Install(Form(8, Ref(1, uint16_t{0}, kDeviceGuid)) + Form(9, Numeric({42}))));
  const StringId otherPath = device.Text(kPciDevicePathText);
  efi::HiiRef dynamic{42, 9};
  CopyBytes(dynamic.FormSetGuid.Bytes, BytesOf(kOtherGuid));
  EnterWith(Form(1, Ref(8, uint16_t{3}, kOtherGuid) + Ref(2, uint16_t{0}, Guid{}) +
                        Ref(2, uint16_t{0}, Guid{}, otherPath) +
                        Ref(2, uint16_t{0}, Guid{}, device.Text(u"nowhere")) +
                        Scope(Ask(IfrOp::Ref, {}),
                              Op(IfrOp::Default, uint16_t{0}, IfrType::Ref, dynamic))) +
            Form(2));

  std::vector<uint16_t> targets;
  for (const SetupControlRecord& link : PageControls(Page(1)))
    targets.push_back(gPageList[link.TargetPageId]->FormId);
  EXPECT_THAT(targets, ElementsAre(8, 2, 8, 1, 9));
  EXPECT_EQ(PageControls(Page(1))[0].TargetQuestionId, 3);
  EXPECT_EQ(PageControls(Page(1))[4].TargetQuestionId, 42);
  EXPECT_EQ(PageControls(Page(1))[4].VariableIndex, kNoVariable);
  // The two form sets link to each other, but only one may become the other's parent.
  EXPECT_EQ(Page(1).ParentPageId, Page(8, kOtherGuid).PageId);
  EXPECT_EQ(Page(8, kOtherGuid).ParentPageId, kRootPageId);
}

TEST_F(Parser, SkipsAForeignClassAndDoesNotCountTheHealthFormSet) {
  FormSetDriver health(efi::kDriverHealthFormSetGuid);
  ASSERT_OK(health.Install(Form(1)));
  ASSERT_OK(device.InstallOpcodes(Scope(Op(IfrOp::FormSet, kDeviceGuid, uint32_t{0}, uint8_t{2},
                                           kOtherGuid, efi::kPlatformSetupFormSetGuid),
                                        Form(1))));
  Enter();
  EXPECT_EQ(FindPageByForm(kDeviceGuid, 1), nullptr);
  EXPECT_EQ(Page(1, efi::kDriverHealthFormSetGuid).Flags, PAGE_FLAG_UNLISTED);
  EXPECT_EQ(DynamicPageCount(), 0);
}

TEST_F(Parser, TheVariableLimitOnlyWarns) {
  Ifr stores;
  const size_t wanted = 300 - gVariableList.size() - 2;
  for (size_t i = 0; i < wanted; ++i)
    stores += EfiVarstore(10 + i, kDeviceGuid, 1, "V" + std::to_string(i));
  EnterWith(stores + Form(1));
  EXPECT_EQ(gVariableList.size(), 300);
  EXPECT_THAT(gPopups,
              ElementsAre(" Unrecoverable Error: Reached MURO Maximum supported variables"));
  EXPECT_NE(FindPageByForm(kDeviceGuid, 1), nullptr);
}

TEST_F(Parser, RefusesDamagedPackages) {
  const auto inForm = [&](const Ifr& inside) { return device.FormSet(Form(1, inside)); };
  const Ifr sound = inForm({});
  const std::pair<const char*, Ifr> cases[] = {
      {"no opcodes", {}},
      {"no form set", Form(1)},
      {"opcode of length 0", inForm({{0x03, 0x00}})},
      {"opcode past the end", sound + Ifr{{0x03, 0x20}}},
      {"half a header", sound + Ifr{{0x03}}},
      {"open scope", {{sound.begin(), sound.end() - 2}}},
      {"extra END", sound + Op(IfrOp::End)},
      {"short question", inForm(Op(IfrOp::Checkbox, uint32_t{0}))},
      {"numeric without its limits", inForm(Ask(IfrOp::Numeric, {}, uint8_t{3}, uint64_t{0}))},
      {"option without its value",
       inForm(OneOf({}, Op(IfrOp::OneOfOption, kNoString, uint8_t{0}, IfrType::Uint32)))},
      {"list longer than its opcode",
       inForm(SuppressIf(Op(IfrOp::EqIdValList, uint16_t{1}, uint16_t{9}), {}))},
      {"condition without a scope", inForm(Op(IfrOp::SuppressIf))},
      {"form in a form", inForm(Form(2))},
      {"form map without a method", device.FormSet(Scope(Op(IfrOp::FormMap, uint16_t{1}), {}))},
  };
  EXPECT_TRUE(FormPackage::FromBytes(Package(kFormsPackage, sound)));
  EXPECT_FALSE(FormPackage::FromBytes(ByteSpan(Package(kFormsPackage, sound)).first(sound.size())));
  for (const auto& [name, opcodes] : cases)
    EXPECT_FALSE(FormPackage::FromBytes(Package(kFormsPackage, opcodes))) << name;

  FormSetDriver other(kOtherGuid);
  ASSERT_OK(other.InstallOpcodes(cases[2].second));
  EnterWith(Form(1));
  EXPECT_EQ(DynamicPageCount(), 1);
}

TEST_F(Parser, LeavesOutSuppressedOptions) {
  EnterWith(
      Form(1, OneOf<uint16_t>({1}, Option<uint16_t>(1) + SuppressIf(Is(2, 1), Option<uint16_t>(2)) +
                                       Option<uint16_t>(0x300)) +
                  Checkbox({2, 2})));
  const auto values = [&] {
    std::vector<uint64_t> found;
    for (const ControlOption& option : GetControlOptions(Control(1)).Options)
      found.push_back(option.Value);
    return found;
  };
  EXPECT_THAT(values(), ElementsAre(1, 2, 0x300));
  Set(2, 1);
  EXPECT_THAT(values(), ElementsAre(1, 0x300));
  const ControlOptions toggle = GetControlOptions(Control(2));
  EXPECT_EQ(HiiText(toggle.Handle, toggle.Options.at(1).Text), u"Enabled");
}

}  // namespace
}  // namespace qorv::test
