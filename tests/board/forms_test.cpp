// The reference board's forms, as the setup program sees them.

#include <gmock/gmock.h>

#include "board/forms/form_texts.h"
#include "engine/session/defaults.h"
#include "engine/session/exit_actions.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "forms/callbacks.h"
#include "forms/conditions.h"
#include "forms/form_data.h"
#include "forms/options.h"
#include "forms/questions.h"
#include "forms/special_controls.h"
#include "generated/setup_layout.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/block_io.h"
#include "platform/handles.h"
#include "platform/load_option.h"
#include "platform/protocols/image_resource.h"
#include "platform/protocols/sensor.h"
#include "platform/protocols/setup_service.h"
#include "platform/volume_files.h"
#include "tests/firmware/firmware.h"
#include "tests/support/printers.h"

namespace qorv::test {
namespace {

using board::FormString;
using board::Question;
using testing::ElementsAre;

void OpenSetup() {
  StartDriver();
  ASSERT_OK(PrepareSetupSession());
}

std::vector<SetupControlRecord*> BoardControls() {
  std::vector<SetupControlRecord*> controls;
  for (uint32_t id = 1; const SetupPageRecord* page = GetPageRecord(id); ++id) {
    if (page->Handle != board::gFormsHandle) continue;
    for (SetupControlRecord& control : PageControls(*page)) controls.push_back(&control);
  }
  return controls;
}

SetupControlRecord& Control(Question question) {
  for (SetupControlRecord* control : BoardControls()) {
    if (control->QuestionId == ToUnderlying(question)) return *control;
  }
  std::abort();
}

std::u16string Text(FormString slot, std::string_view language = "en-US") {
  return GetHiiString(board::gFormsHandle, static_cast<StringId>(slot), language).value();
}

// Changes a question as the setup does.
template <typename T>
void Change(Question question, T value) {
  const SetupControlRecord& control = Control(question);
  SaveControlValueForCallback(&control);
  ASSERT_OK(SetVariableBytes(control.VariableIndex, GetQuestionVarOffset(control.Opcode),
                             BytesOf(value)));
  if (!control.Has(CONTROL_FLAG_CALLBACK)) return;
  ASSERT_OK(InvokeQuestionCallback(control, control.QuestionId, efi::BrowserAction::Changed));
}

TEST(BoardForms, BindToTheSetupDataAndReadInEveryLanguage) {
  OpenSetup();
  for (const uint16_t tab : {10002, 10003, 10008, 10009, 10012, 10014, 10016, 10017}) {
    const SetupPageRecord* page = FindPageByForm(kMainFormSetGuid, tab);
    ASSERT_NE(page, nullptr) << tab;
    EXPECT_EQ(GetPageRecord(page->ParentPageId)->FormId, 10001) << tab;
  }
  // Only the setup data has access levels, so the form set was bound, not parsed.
  EXPECT_EQ(Control(Question::Profiles).Access(), ControlAccess::GreyedForUser);
  for (const SetupControlRecord* control : BoardControls()) {
    const efi::IfrQuestion* question = AsQuestion(control->Opcode);
    if (question == nullptr) continue;
    EXPECT_EQ(question->QuestionId, control->QuestionId);
    EXPECT_EQ(GetQuestionHelpToken(control->Opcode), control->Help);
  }
  const StringId prompt = GetQuestionPromptToken(Control(Question::SystemDate).Opcode);
  EXPECT_EQ(GetHiiString(board::gFormsHandle, prompt, "de-DE"), u"Systemdatum");
  EXPECT_EQ(Text(FormString::AccessLevel, "ko-KR"), u"관리자");
}

TEST(BoardForms, HaveEveryGeneratedListAndExitAction) {
  OpenSetup();
  constexpr uint32_t kActionList = 2;
  std::vector<uint32_t> lists;
  std::vector<uint16_t> actions;
  for (const SetupControlRecord* control : BoardControls()) {
    const SpecialCondition special = FindSpecialCondition(*control);
    if (!special) continue;
    EXPECT_EQ(EvaluateControlConditions(*control), CONDITION_NONE);
    if (special.Item() == kSpecialTemplate) lists.push_back(special.Entry->VarstoreId);
    if (special.Entry->VarstoreId == kActionList) actions.push_back(special.Item());
  }
  EXPECT_THAT(lists, testing::UnorderedElementsAre(1, 1, 3, 5, 7, 7, 8, 14, 16, 17, 18));
  EXPECT_THAT(actions, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 9, 10, 0x27, 0x28));
}

TEST(BoardForms, ConditionsFollowTheSettings) {
  OpenSetup();
  const auto state = [](Question question) { return EvaluateControlConditions(Control(question)); };
  EXPECT_EQ(state(Question::BaseClock), CONDITION_GRAYOUT);
  EXPECT_EQ(state(Question::CpuFanLowDutyA), CONDITION_SUPPRESS);

  Change<uint8_t>(Question::TuningMode, 1);
  Change<uint8_t>(Question::CpuFanProfile, 3);
  EXPECT_EQ(state(Question::BaseClock), CONDITION_NONE);
  EXPECT_EQ(state(Question::CpuFanLowDutyA), CONDITION_NONE);
  EXPECT_EQ(state(Question::CpuFanLowDutyB), CONDITION_SUPPRESS);

  ASSERT_OK(SetVariableBytes(VariableIndex::SystemAccess, 0, BytesOf(uint8_t{1})));
  EXPECT_EQ(state(Question::CpuFanLowDutyA), CONDITION_GRAYOUT);

  const SetupControlRecord& ratio = Control(Question::CoreRatio4);
  const auto controls = BoardControls();
  const SetupControlRecord& check = **(std::ranges::find(controls, &ratio) + 1);
  EXPECT_EQ(EvaluateControlConditions(check), CONDITION_NONE);
  Change<uint8_t>(Question::CoreRatio4, 50);
  EXPECT_EQ(EvaluateControlConditions(check), CONDITION_NOSUBMIT);
}

TEST(BoardForms, LoadingDefaultsOnAFreshBoardChangesNothing) {
  OpenSetup();
  const Buffer before = GetVariableCacheEntry(VariableIndex::Setup);
  ASSERT_EQ(before.size(), SetupLayout::kSize);
  LoadDefaults(StdDefaultsCache, nullptr);
  EXPECT_TRUE(SameBytes(before.Span(), VariableCache.Bytes(VariableIndex::Setup)));
}

TEST(BoardForms, LiveTextsFollowTheSensors) {
  static int32_t millivolts = 12096;
  const auto read = [](SensorId, int32_t*) EFIAPI { return millivolts; };
  static SensorProtocol sensors{read, read, read};
  ASSERT_OK(InstallOnNewHandle(sensors));
  OpenSetup();
  EXPECT_EQ(Text(FormString::Rail12V), u"12.096 V");

  millivolts = 11904;
  const SetupControlRecord& tick = Control(Question::Rail12V);
  EXPECT_EQ(GetSuppressIfEqIdValue(tick.Condition, tick.Opcode), 11);
  EXPECT_EQ(EvaluateControlConditions(tick), CONDITION_SUPPRESS);
  EXPECT_OK(InvokeRefreshCallback(tick, tick.QuestionId));
  EXPECT_EQ(Text(FormString::Rail12V, "ru-RU"), u"11.904 V");
}

TEST(BoardForms, ListTheDrivesAndShowTheChosenOne) {
  OpenSetup();
  efi::BlockIoMedia media{.MediaPresent = true, .BlockSize = 4096, .LastBlock = 0x100000 - 1};
  efi::BlockIoProtocol blockIo{.Media = &media};
  auto path = AppendDevicePathNode({}, efi::DevicePathKind::Nvme, std::array<uint8_t, 12>{});
  efi::Handle drive = nullptr;
  ASSERT_OK(InstallProtocol(drive, blockIo));
  ASSERT_OK(InstallProtocol(drive, efi::DevicePath::kGuid, path.data()));

  ASSERT_OK(InvokeChangedCallback(board::gFormsHandle, kNotSpecialControl, 0));
  const Buffer entries = GetSetupVariable(VariableIndex::CallbackList);
  ByteReader in(entries.Span());
  EXPECT_EQ(in.Le16(), 1);
  EXPECT_EQ(in.Le64(), reinterpret_cast<uintptr_t>(board::gFormsHandle));
  EXPECT_EQ(Text(in.Read<FormString>(), "de-DE"), u"NVMe-Laufwerk 1");

  ASSERT_OK(InvokeChangedCallback(board::gFormsHandle, 0, 0));
  EXPECT_EQ(Text(FormString::DriveCapacity), u"4096 MB");
}

// The one service of the running setup that the callbacks use.
void InstallCacheService() {
  static SetupServiceProtocol service{};
  service.FindVariableCache = [](const char16_t* name, const Guid*, void** buffer,
                                 size_t* size) EFIAPI {
    const bool isSetup = std::u16string_view(name) == SetupLayout::kName;
    Buffer& entry = VariableCache[isSetup ? VariableIndex::Setup : VariableIndex::BoardStatus];
    *buffer = entry.data();
    *size = entry.size();
    return Status::Success;
  };
  ASSERT_OK(InstallOnNewHandle(service));
}

TEST(BoardForms, TheNetworkStackTakesItsBootPolicyAlong) {
  OpenSetup();
  InstallCacheService();
  for (const auto& [enabled, policy] : {std::pair<uint8_t, uint8_t>{1, 6}, {0, 2}}) {
    Change(Question::NetworkStackEnabled, enabled);
    EXPECT_EQ(GetVariableValue<uint8_t>(VariableIndex::NetworkStack), enabled);
    EXPECT_EQ(GetVariableValue<uint8_t>(VariableIndex::Setup, SetupLayout::kNetworkBootPolicy),
              policy);
  }
}

TEST(BoardForms, OfferTheVisibleOptionsForDeletion) {
  const auto path = AppendDevicePathNode({}, efi::DevicePathKind::Pci, BytesOf(uint16_t{}));
  const auto store = [&](uint16_t number, uint32_t attributes, const char16_t* name) {
    ASSERT_OK(WriteNumberedVariable(u"Driver", number,
                                    SerializeLoadOption({attributes, name, path, {}})));
  };
  store(0, efi::kLoadOptionActive, u"First");
  store(1, efi::kLoadOptionHidden, u"Hidden");
  store(31, 0, u"Last");
  OpenSetup();
  InstallCacheService();
  const auto offered = [] {
    std::vector<std::u16string> names;
    for (const ControlOption& option :
         CollectOneOfOptions(Control(Question::DeleteDriverOptionOption))) {
      names.push_back(Format(u"%x %s", option.Value, HiiText(board::gFormsHandle, option.Text)));
    }
    return names;
  };
  EXPECT_THAT(offered(), ElementsAre(u"ffff Select...", u"0 First", u"1f Last"));
  Change<uint16_t>(Question::DeleteDriverOptionOption, 0);
  EXPECT_THAT(offered(), ElementsAre(u"ffff Select...", u"1f Last"));
}

TEST(BoardImages, AreServedByNumber) {
  StartDriver();
  const auto& images = *LocateProtocol<ImageResourceProtocol>();
  const void* data = nullptr;
  size_t size = 0;
  constexpr uint16_t kPointer = 2560;
  ASSERT_OK(images.GetImage(&kGuiImageFile, kPointer, &data, &size));
  const std::string_view png(static_cast<const char*>(data), size);
  EXPECT_TRUE(png.starts_with("\x89PNG") && png.ends_with("IEND\xAE\x42\x60\x82"));
  EXPECT_EQ(images.GetImage(&kGuiImageFile, 0xFFFF, &data, &size), Status::NotFound);
  EXPECT_EQ(images.LoadSet(&kSetupDataSection), Status::NotFound);
}

}  // namespace
}  // namespace qorv::test
