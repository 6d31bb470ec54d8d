#include "tests/forms/forms_fixture.h"

#include "engine/session/defaults.h"
#include "engine/variables/setup_data.h"
#include "forms/callbacks.h"
#include "forms/form_browser.h"
#include "forms/front_end.h"
#include "forms/values.h"
#include "platform/assert.h"
#include "platform/protocols/post_manager.h"
#include "platform/variable.h"
#include "tests/firmware/firmware.h"

namespace qorv::test {

std::vector<std::string> gFrontEndCalls;
std::function<Status()> gSetupSession;
std::vector<std::string> gPopups;
uint8_t gPopupChoice = kChoiceYes;

namespace {

Status Note(std::string call) {
  gFrontEndCalls.push_back(std::move(call));
  return Status::Success;
}

Status EFIAPI NoteMessage(const char16_t* title, const char16_t* message, MessageBoxType,
                          uint8_t* choice) {
  gPopups.push_back(Narrow(ViewOf(title)) + ": " + Narrow(ViewOf(message)));
  if (choice) *choice = gPopupChoice;
  return Status::Success;
}

Status EFIAPI NoteInfo(const char16_t* title, const char16_t* message, uint64_t,
                       efi::EventHandle*) {
  return NoteMessage(title, message, MessageBoxType::NoButtons, nullptr);
}

void NotePage(const std::string& call, const SetupPageRecord& page) {
  gFrontEndCalls.push_back(call + " " + std::to_string(page.FormId));
}

constexpr FormFrontEnd kNotingFrontEnd{
    .AskSaveAndExit = [] { return Note("AskSaveAndExit"); },
    .AskExitWithoutSaving = [] { return Note("AskExitWithoutSaving"); },
    .AskResetWithoutSaving = [] { return Note("AskResetWithoutSaving"); },
    .ExitCurrentForm = [] { return Note("ExitCurrentForm"); },
    .ExcludeFormPageNode = [](const SetupPageRecord& page) { NotePage("Exclude", page); },
    .RebindFormPageNodes = [] {},
    .BuildFormPages = [](uint32_t pageId, uint32_t) { NotePage("Build", *gPageList[pageId]); },
    .ShowFormPage = [](uint16_t pageId) { NotePage("Show", *gPageList[pageId]); },
    .RunFormBrowserSession = [] { return gSetupSession(); },
};

PostManagerProtocol gNotingPopups{.OpenPostMessageBox = NoteMessage, .OpenPostInfoBox = NoteInfo};

}  // namespace

FormsTest::FormsTest() : setupData_(ReadHostFile(BuildPath("generated/board/setup_data.bin"))) {
  const Bytes strings = ReadHostFile(BuildPath("generated/setup_strings.hii"));
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  EXPECT_OK(database->NewPackageList(database,
                                     reinterpret_cast<const efi::HiiPackageList*>(strings.data()),
                                     nullptr, &gSetupHiiHandle));
  EXPECT_OK(ParseSetupDataHeader(setupData_));
  gFormFrontEnd = kNotingFrontEnd;
  EXPECT_OK(InstallOnNewHandle(gNotingPopups));
  EXPECT_OK(InstallOnNewHandle(SetupFormBrowser2));
}

void FormsTest::Enter() {
  ASSERT_OK(ParseAllFormSets());
  ASSERT_OK(LoadSetupDefaults());
  ASSERT_OK(BuildVariableCache(&StdDefaultsCache));
}

void FormsTest::EnterWith(const Ifr& forms) {
  ASSERT_OK(device.Install(forms));
  Enter();
}

SetupPageRecord& FormsTest::Page(uint16_t formId, const Guid& formSet) {
  SetupPageRecord* page = FindPageByForm(formSet, formId);
  QORV_ASSERT(page);
  return *page;
}

const SetupControlRecord& FormsTest::Control(uint16_t questionId) {
  const SetupControlRecord* control = FindQuestion(Page(1).PageId, questionId);
  QORV_ASSERT(control);
  return *control;
}

uint64_t FormsTest::Value(uint16_t questionId) {
  const QuestionStorage storage = GetQuestionStorage(Control(questionId)).value();
  uint64_t value = 0;
  EXPECT_OK(GetVariableBytes(storage.VariableIndex, storage.Offset,
                             MutableBytesOf(value).first(storage.Width)));
  return value;
}

void FormsTest::Set(uint16_t questionId, uint64_t value) {
  const QuestionStorage storage = GetQuestionStorage(Control(questionId)).value();
  EXPECT_OK(
      SetVariableBytes(storage.VariableIndex, storage.Offset, BytesOf(value).first(storage.Width)));
}

Status FormsTest::Change(uint16_t questionId, uint64_t value) {
  SaveControlValueForCallback(&Control(questionId));
  Set(questionId, value);
  return InvokeQuestionCallback(Control(questionId), questionId, BrowserAction::Changed);
}

uint64_t FormsTest::DynamicPageCount() {
  return Variable{u"DynamicPageCount", "B63BF800-F267-4F55-9217-E97FB3B69846"_guid}
      .ReadAs<uint64_t>()
      .value();
}

}  // namespace qorv::test
