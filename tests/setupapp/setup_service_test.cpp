#include "platform/protocols/setup_service.h"

#include "platform/handles.h"
#include "setupapp/service/setup_service.h"
#include "tests/setupapp/setup_test_support.h"

namespace qorv::test {
namespace {

const SetupServiceProtocol& Service() { return *LocateProtocol<SetupServiceProtocol>(); }

TEST(SetupService, HandsOutTheWorkingAndTheStoredValues) {
  BootIntoSetup();
  void* working = nullptr;
  size_t size = 0;
  EXPECT_EQ(Service().FindVariableCache(u"Setup", &efi::kGlobalVariable, &working, &size),
            Status::NotFound);
  ASSERT_OK(Service().FindVariableCache(u"Setup", &SetupLayout::kGuid, &working, &size));
  static_cast<uint8_t*>(working)[SetupLayout::kTuningMode] = 1;
  OpenTab("Tuning");
  EXPECT_EQ(ValueOf("Tuning Mode"), "Manual");

  const uint32_t index = ToUnderlying(VariableIndex::Setup);
  SetupServiceProtocol::CacheTables tables{};
  ASSERT_OK(Service().GetVariableCacheTables(&tables));
  const auto entry = static_cast<SetupServiceProtocol::CacheEntry*>(tables.VariableCache)[index];
  EXPECT_EQ(std::pair(entry.Buffer, entry.Size), std::pair(working, size));

  const PoolPtr<uint8_t> stored(static_cast<uint8_t*>(Service().GetSetupVariable(index, &size)));
  EXPECT_EQ(stored.get()[SetupLayout::kTuningMode], 0);
  EXPECT_EQ(Service().GetSetupVariable(9999, &size), nullptr);
  EXPECT_EQ(Service().SetSetupVariable(9999, working, entry.Size), Status::InvalidParameter);
  ASSERT_OK(Service().SetSetupVariable(index, working, entry.Size));
  EXPECT_EQ(Stored(SetupLayout::kTuningMode), 1);
}

TEST(SetupService, RefusesTheProfilePageWithoutAStick) {
  BootIntoSetup();
  Status status = Status::Success;
  CallInSetup([&status] {
    status = Service().LaunchOcProfilePage([](ProfileLoaderMode, size_t*, void**)
                                               EFIAPI { return Status::Success; });
  });
  EXPECT_TRUE(Shows("Unable to launch O.C. Profile"));
  Answer("Ok");
  EXPECT_EQ(status, Status::LoadError);
  EXPECT_EQ(FocusedRow(), "System Language");
}

TEST(SetupService, ShowsNoInputBoxWhileThereAreNoScreens) {
  StartDriver();
  InstallSetupServiceProtocol();
  char16_t text[4] = {};
  EXPECT_EQ(Service().ShowInputBox(nullptr, {}, {}, text, sizeof text), Status::NotReady);
}

}  // namespace
}  // namespace qorv::test
