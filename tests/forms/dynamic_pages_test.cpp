#include "forms/dynamic_pages.h"

#include "forms/conditions.h"
#include "forms/refresh_events.h"
#include "platform/event.h"
#include "tests/firmware/faults.h"
#include "tests/forms/forms_fixture.h"

namespace qorv::test {
namespace {

using DynamicPages = FormsTest;

TEST_F(DynamicPages, ANewFormSetIsAppendedWithItsStoredValuesAndDefaults) {
  FormSetDriver other(kOtherGuid);
  ASSERT_OK(other.Install(Form(1, Checkbox({1}))));
  Enter();
  const auto before = gPageList;
  gDynamicFormSetListPageId = 2;

  device.Stored[0] = 9;
  ASSERT_OK(
      device.Install(EfiVarstore(5, kDeviceGuid, 1, "NotStoredYet") +
                     Form(1, Numeric({1}, Default(0, 3)) + Numeric({2, 0, 0, 5}, Default(0, 4)))));
  EXPECT_EQ(gPageList.size(), before.size()) << "nothing changes under a running driver";
  ApplyHiiNotifications();

  EXPECT_TRUE(std::equal(before.begin() + 1, before.end(), gPageList.begin() + 1));
  EXPECT_EQ(Page(1).PageId, before.size());
  EXPECT_EQ(Page(1).ParentPageId, 2);
  EXPECT_EQ(Value(1), 9);
  EXPECT_EQ(StdDefaultsCache.Bytes(Control(1).VariableIndex)[0], 3);
  EXPECT_EQ(Value(2), 4);
  EXPECT_EQ(DynamicPageCount(), 2);
  EXPECT_THAT(gFrontEndCalls, ElementsAre("Build 1"));
}

TEST_F(DynamicPages, AnUpdateKeepsPageIdsAndUnsavedValuesAndAppendsNewForms) {
  const Ifr named = Numeric(device.Named(9, u"A", u"1"));
  EnterWith(device.NamedStore() + Form(1, Ref(2) + Ref(3) + named) + Form(2, Numeric({1})) +
            Form(3, Numeric({2, 1})));
  const uint16_t first = Page(1).PageId;
  const size_t variableCount = gVariableList.size();
  const SetupPageRecord& oldPage = Page(3);
  const SetupControlRecord& oldControl = Control(2);
  gCurrentPageId = Page(2).PageId;
  Set(1, 5);
  Set(9, 6);

  ASSERT_OK(device.Update(Form(7)));
  ASSERT_OK(device.Update(device.NamedStore() + Form(1, Ref(4) + Ref(2) + named) + Form(4) +
                          Form(2, String({3, 2}, 2, Default(0, 1)) + Numeric({1}, Default(0, 1)))));
  ApplyHiiNotifications();

  EXPECT_THAT(gFrontEndCalls, ElementsAre("Exclude 1", "Exclude 2", "Exclude 3", "Build 1",
                                          "Build 2", "Build 4", "Show 2"));
  EXPECT_THAT((std::vector{Page(1).PageId, Page(2).PageId, Page(4).PageId}),
              ElementsAre(first, first + 1, first + 3));
  EXPECT_EQ(PageControls(Page(1))[0].TargetPageId, Page(4).PageId);
  EXPECT_EQ(Page(2).ParentPageId, first);
  EXPECT_EQ(Control(1).PageId, Page(2).PageId);
  EXPECT_EQ(Value(1), 5);
  EXPECT_EQ(Value(9), 6);
  EXPECT_EQ(gVariableList.size(), variableCount);
  EXPECT_EQ(DynamicPageCount(), 1);

  // Rows may still point at what has gone.
  EXPECT_EQ(oldPage.Handle, nullptr);
  EXPECT_EQ(oldControl.Handle, nullptr);
  EXPECT_EQ(GetQuestionWidth(oldControl.Opcode), 0);
  EXPECT_EQ(EvaluateControlConditions(oldControl), CONDITION_NONE);
}

TEST_F(DynamicPages, RepeatedUpdatesDoNotGrowTheTablesOrTheRefreshEvents) {
  const Ifr forms =
      Form(1, Numeric({1, 0, kCallback}, Op(IfrOp::RefreshId, kOtherGuid)) + Checkbox({2, 1}, 1));
  EnterWith(forms);
  const auto pages = gPageList;
  const auto controls = gControlData;
  for (int i = 0; i < 3; ++i) {
    ASSERT_OK(device.Update(forms));
    ApplyHiiNotifications();
  }
  EXPECT_EQ(gPageList, pages);
  EXPECT_EQ(gControlData, controls);

  int changes = 0;
  device.OnCallback = [&](const auto& call) {
    changes += call.Action == BrowserAction::Changed;
    return Status::Success;
  };
  ASSERT_OK(SignalEventGroup(kOtherGuid));
  EXPECT_TRUE(ApplySignalledRefreshes());
  EXPECT_EQ(changes, 1);
}

TEST_F(DynamicPages, RemovingTheCurrentPageShowsTheListAndLeavesNothingToSave) {
  EnterWith(Form(1, Numeric({1})));
  const uint32_t variable = Control(1).VariableIndex;
  gCurrentPageId = Page(1).PageId;
  gDynamicFormSetListPageId = 2;
  ASSERT_OK(device.Remove());
  ApplyHiiNotifications();

  EXPECT_EQ(gPageList[gCurrentPageId]->Handle, nullptr);
  EXPECT_EQ(DynamicPageCount(), 0);
  EXPECT_THAT(gFrontEndCalls,
              ElementsAre("Exclude 1", "Show " + std::to_string(gPageList[2]->FormId)));
  EXPECT_OK(SetSetupVariable(variable, device.Stored));
}

TEST_F(DynamicPages, OnlyTheOutcomeOfOnePassCounts) {
  Enter();
  ASSERT_OK(device.Install(Form(1)));
  ASSERT_OK(device.Remove());
  ApplyHiiNotifications();
  EXPECT_THAT(gFrontEndCalls, IsEmpty());

  ASSERT_OK(device.Install(Form(1)));
  ASSERT_OK(device.Update(Form(2)));
  ApplyHiiNotifications();
  EXPECT_THAT(gFrontEndCalls, ElementsAre("Build 2"));
  EXPECT_EQ(DynamicPageCount(), 1);
}

TEST_F(DynamicPages, AnUpdateThatFailsKeepsTheFormsThatAreThere) {
  EnterWith(Form(1, Numeric({1})));
  Set(1, 5);
  const struct {
    const char* Name;
    std::function<Status()> Change;
  } failures[] = {
      {"damaged",
       [&] {
         return device.Update(Form(2, {{0x03, 0x00}}));
       }},
      {"out of memory",
       [&] {
         gAllocationFault.FailAlways();
         return device.Update(Form(2));
       }},
  };
  for (const auto& [name, change] : failures) {
    SCOPED_TRACE(name);
    ASSERT_OK(change());
    ApplyHiiNotifications();
    gAllocationFault.Mend();
    EXPECT_THAT(gFrontEndCalls, IsEmpty());
    EXPECT_EQ(FindPageByForm(kDeviceGuid, 2), nullptr);
    EXPECT_EQ(Value(1), 5);
    EXPECT_EQ(DynamicPageCount(), 1);
  }

  ASSERT_OK(device.Remove());
  ApplyHiiNotifications();
  EXPECT_EQ(FindPageByForm(kDeviceGuid, 1), nullptr);
  EXPECT_EQ(DynamicPageCount(), 0);
}

// The package is exported when the driver announces it; here memory runs out later, at each point
// of putting the new forms in the tables in turn.
TEST_F(DynamicPages, AnUpdateThatRunsOutOfMemoryWhileItIsParsedKeepsTheOldPages) {
  constexpr size_t kMostAllocations = 100;
  const Ifr refreshed = Numeric({1}, Op(IfrOp::RefreshId, kOtherGuid));
  EnterWith(Form(1, refreshed));
  const uint16_t pageId = Page(1).PageId;
  bool applied = false;
  for (size_t successes = 0; !applied && successes < kMostAllocations; ++successes) {
    SCOPED_TRACE(successes);
    gFrontEndCalls.clear();
    Set(1, 5);
    ASSERT_OK(device.Update(Form(1, refreshed + Numeric({2, 1})) + Form(2, Numeric({3, 2}))));
    gAllocationFault.FailAlways(successes);
    ApplyHiiNotifications();
    gAllocationFault.Mend();

    applied = FindPageByForm(kDeviceGuid, 2) != nullptr;
    EXPECT_EQ(Page(1).PageId, pageId);
    EXPECT_EQ(Page(1).ControlCount, applied ? 2 : 1);
    EXPECT_EQ(FindQuestion(pageId, 2) != nullptr, applied);
    EXPECT_NE(Control(1).Opcode, nullptr);
    EXPECT_EQ(Value(1), 5);
    EXPECT_EQ(DynamicPageCount(), 1);
    ASSERT_OK(SignalEventGroup(kOtherGuid));
    EXPECT_TRUE(ApplySignalledRefreshes()) << "the question is still read again";
  }
  EXPECT_TRUE(applied);
  EXPECT_THAT(gFrontEndCalls, ElementsAre("Exclude 1", "Build 1", "Build 2"));
}

// Form sets that are not offered in setup's lists may still leave pages: the health form set,
// which has its own entrance, and one that comes before a form set of a foreign class.
TEST_F(DynamicPages, AnUpdateOfPagesOutsideTheListsThatRunsOutOfMemoryKeepsTheOldPages) {
  constexpr size_t kMostAllocations = 100;
  const Ifr oldForms = Form(1, Numeric({1}) + Numeric({2, 1}));
  const Ifr newForms = Form(1, Numeric({3, 2}) + Numeric({1}) + Numeric({2, 1}));
  const Ifr foreign = FormSet(kOtherGuid, Form(1), {}, kOtherGuid);
  FormSetDriver health(efi::kDriverHealthFormSetGuid);
  const struct {
    const char* Name;
    FormSetDriver& Driver;
    Ifr Behind;
  } cases[] = {{"health", health, {}}, {"before a foreign class", device, foreign}};
  for (const auto& [name, driver, behind] : cases)
    ASSERT_OK(driver.InstallOpcodes(driver.FormSet(oldForms) + behind));
  Enter();

  for (const auto& [name, driver, behind] : cases) {
    bool applied = false;
    for (size_t successes = 0; !applied && successes < kMostAllocations; ++successes) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(successes));
      ASSERT_OK(driver.UpdateOpcodes(driver.FormSet(newForms) + behind));
      gAllocationFault.FailAlways(successes);
      ApplyHiiNotifications();
      gAllocationFault.Mend();

      const uint16_t pageId = Page(1, driver.FormSetGuid).PageId;
      applied = FindQuestion(pageId, 3) != nullptr;
      EXPECT_NE(FindQuestion(pageId, 1), nullptr);
      EXPECT_NE(FindQuestion(pageId, 2), nullptr);
    }
    EXPECT_TRUE(applied) << name;
  }
}

}  // namespace
}  // namespace qorv::test
