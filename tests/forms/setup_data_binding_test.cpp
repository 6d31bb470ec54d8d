#include <random>

#include "engine/security/passwords.h"
#include "engine/util/config_hex.h"
#include "forms/callbacks.h"
#include "forms/conditions.h"
#include "forms/control_copy.h"
#include "forms/ifr/form_package.h"
#include "forms/options.h"
#include "forms/page_walk.h"
#include "forms/special_controls.h"
#include "forms/values.h"
#include "generated/setup_layout.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/firmware.h"
#include "tests/forms/forms_fixture.h"

namespace qorv::test {
namespace {

constexpr uint16_t kMainForm = 10003;

class Binding : public FormsTest {
 protected:
  // The opcodes that the setup data was compiled from.
  static Ifr BoardOpcodes() {
    auto package =
        FormPackage::FromPackageList(ReadHostFile(BuildPath("generated/board/forms.hii")));
    return {
        {static_cast<const uint8_t*>(package.value().FormSet().Bytes()), package->End()->Bytes()}};
  }

  static std::vector<SetupControlRecord*> LiveControls() {
    std::vector<SetupControlRecord*> controls;
    for (const SetupPageRecord* page : gPageList) {
      if (!page->IsLive()) continue;
      for (SetupControlRecord& control : PageControls(*page)) controls.push_back(&control);
    }
    return controls;
  }

  // All that the generator and the parser must agree on.
  static std::vector<std::string> DescribeControls() {
    std::vector<std::string> lines;
    for (const SetupControlRecord* control : LiveControls()) {
      const auto conditionDistance = control->Opcode && control->Condition
                                         ? control->Opcode->Bytes() - control->Condition->Bytes()
                                         : 0;
      const SetupPageRecord* target = GetPageRecord(control->TargetPageId);
      lines.push_back(Narrow(Format(
          u"form %d question %d type %d prompt %d flags %x condition %d target %d variable %d "
          u"default %s",
          gPageList[control->PageId]->FormId, control->QuestionId, control->Type, control->Prompt,
          control->Flags & ~CONTROL_FLAG_ACCESS_LEVEL, conditionDistance,
          target ? target->FormId : 0, GetQuestionStorage(*control) ? control->VariableIndex : 0,
          BufferToConfigHexString(control->StandardDefault()))));
    }
    return lines;
  }

  FormSetDriver board{kMainFormSetGuid};
};

TEST_F(Binding, AnUnchangedFormSetKeepsTheCompiledPagesInEverySession) {
  ASSERT_OK(board.InstallOpcodes(BoardOpcodes()));
  for (int session = 0; session < 2; ++session) {
    Enter();
    ASSERT_EQ(gPageList.size(), gSetupDataTables.Pages.size());
    EXPECT_EQ(gPageList[kRootPageId]->Handle, nullptr);
    for (size_t id = 1; id < gPageList.size(); ++id) EXPECT_EQ(gPageList[id]->Handle, board.Handle);
    EXPECT_EQ(DynamicPageCount(), 0);

    size_t rootLinks = 0;
    for (const SetupControlRecord& link : PageControls(*gPageList[kRootPageId])) {
      if (link.Has(CONTROL_FLAG_VISIBLE) && link.Opcode) {
        EXPECT_EQ(GetQuestionPromptToken(link.Opcode), gPageList[link.TargetPageId]->Title);
        ++rootLinks;
      }
    }
    EXPECT_EQ(rootLinks, RootLinkTable.size());
  }
  FreeFormData();
  EXPECT_EQ(gPageList, gSetupDataTables.Pages);
  EXPECT_EQ(PageControls(*gPageList.back()).size(), 0);
}

TEST_F(Binding, AChangedFormSetIsParsedToTheSameControlsBehindTheCompiledPages) {
  ASSERT_OK(board.InstallOpcodes(BoardOpcodes()));
  Enter();
  const auto compiled = DescribeControls();
  const size_t pageCount = gPageList.size();

  ASSERT_OK(board.Remove());
  ASSERT_OK(board.InstallOpcodes(BoardOpcodes() + Op(IfrOp::Image, uint16_t{0})));
  Enter();
  for (size_t id = 0; id < gPageList.size(); ++id) {
    EXPECT_EQ(gPageList[id]->PageId, id);
    EXPECT_EQ(gPageList[id]->IsLive(), id >= pageCount);
    EXPECT_FALSE(gPageList[id]->Flags & PAGE_FLAG_DYNAMIC);
  }
  EXPECT_THAT(DescribeControls(), testing::ElementsAreArray(compiled));
  EXPECT_EQ(DynamicPageCount(), 0);
}

TEST_F(Binding, APackageOfTheSameLengthWithMovedOpcodesIsNotTrusted) {
  Ifr moved = board.FormSet(Form(kMainForm, Checkbox({1})));
  const size_t length = BoardOpcodes().size();
  if ((length - moved.size()) % 2 != 0) moved += Op(IfrOp::Image, uint8_t{0});
  while (moved.size() < length) moved += Op(IfrOp::Image);
  ASSERT_OK(board.InstallOpcodes(moved));
  gSetupDataTables.FormSetKeys.back().Class = gSetupDataTables.FormSetKeys.back().Subclass = 0;
  Enter();
  EXPECT_EQ(Page(kMainForm, kMainFormSetGuid).PageId, gSetupDataTables.Pages.size());
}

TEST_F(Binding, AnAccessLevelOverridesTheConditions) {
  EnterWith(Form(1, SuppressIf(Truth(true), Checkbox({1}))));
  const struct {
    uint32_t Level;
    AccessLevel Who;
    ConditionResult Result;
  } cases[] = {{0, AccessLevel::Administrator, CONDITION_SUPPRESS},
               {1, AccessLevel::User, CONDITION_NONE},
               {2, AccessLevel::User, CONDITION_GRAYOUT},
               {3, AccessLevel::User, CONDITION_SUPPRESS},
               {3, AccessLevel::Administrator, CONDITION_NONE}};
  for (const auto& [level, who, result] : cases) {
    SetupControlRecord control = Control(1);
    control.Flags |= level << 1;
    gSystemAccessLevel = who;
    EXPECT_EQ(EvaluateControlConditions(control), result) << level;
  }
}

TEST_F(Binding, ACopyOfATemplateStandsForOneItemAndTakesNewOptions) {
  ASSERT_OK(board.InstallOpcodes(BoardOpcodes()));
  Enter();
  const auto controls = LiveControls();
  const SetupControlRecord& bootOrder = **std::ranges::find_if(controls, [](const auto* control) {
    return control->VariableIndex == ToUnderlying(VariableIndex::BootOrder) &&
           control->Type == CONTROL_TYPE_ONE_OF;
  });
  EXPECT_EQ(GetSpecialControlValue(*controls.front()), kNotSpecialControl);
  EXPECT_EQ(GetConditionQuestionVarIndex(bootOrder), ToUnderlying(VariableIndex::BootManager));

  const ControlCopy copy(bootOrder);
  FindSpecialCondition(*copy).SetItem(3);
  uint8_t* options = ReserveOneOfOptions(2, *copy)->Next()->Bytes();
  std::ranges::copy(Option<uint16_t>(7) + Option<uint16_t>(8) + Op(IfrOp::End), options);
  EXPECT_EQ(GetSpecialControlValue(*copy), 3);
  EXPECT_EQ(CollectOneOfOptions(*copy).size(), 2);
  EXPECT_EQ(GetSpecialControlValue(bootOrder), kSpecialTemplate);
}

TEST_F(Binding, DamagedFormsAreSkippedOrWork) {
  const Ifr sound = BoardOpcodes();
  std::mt19937 random(1);
  size_t accepted = 0;
  for (int round = 0; round < 150; ++round) {
    Ifr damaged = sound;
    for (int i = 0; i < 3; ++i) damaged[random() % damaged.size()] = random() % 0x64;
    // Every other one is too long to be bound, so the parser gets it.
    ASSERT_OK(board.InstallOpcodes(round % 2 ? damaged : damaged + Op(IfrOp::Image)));
    Enter();
    const auto controls = LiveControls();
    accepted += !controls.empty();
    for (const SetupControlRecord* control : controls) {
      EvaluateControlConditions(*control);
      GetControlOptions(*control);
      GetSpecialControlValue(*control);
      GetQuestionStep(ControlCopy(*control) ? control->Opcode : nullptr);
    }
    InvokeAllQuestionCallbacks(BrowserAction::Retrieve);
    if (!controls.empty()) IgnoreStatus(DiscardPageValues(controls.back()->PageId));
    ASSERT_OK(board.Remove());
  }
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, 150);
}

TEST_F(Binding, SurvivesRunningOutOfMemoryAnywhere) {
  ASSERT_OK(
      device.Install(Form(1, Ref(2) + Numeric({1}, Default(0, 1))) + Form(2, Checkbox({2, 1}))));
  Enter();
  for (size_t successes = 0;; ++successes) {
    const size_t failures = gAllocationFault.Failures();
    gAllocationFault.FailOnce(successes);
    IgnoreStatus(ParseAllFormSets());
    gAllocationFault.Mend();
    for (const SetupControlRecord* control : LiveControls()) EvaluateControlConditions(*control);
    if (gAllocationFault.Failures() == failures) break;
  }
  EXPECT_EQ(LiveControls().size(), 3);
}

}  // namespace
}  // namespace qorv::test
