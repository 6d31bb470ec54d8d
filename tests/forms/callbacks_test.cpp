#include "forms/callbacks.h"

#include "engine/post/post_state.h"
#include "engine/security/passwords.h"
#include "forms/dynamic_pages.h"
#include "forms/form_browser.h"
#include "forms/refresh_events.h"
#include "generated/setup_layout.h"
#include "platform/event.h"
#include "tests/forms/forms_fixture.h"

namespace qorv::test {
namespace {

using Call = FormSetDriver::Call;

class Callbacks : public FormsTest {
 protected:
  Callbacks() {
    device.OnCallback = [this](const Call& call) {
      static constexpr const char* kNames[] = {"changing", "changed", "retrieve", "open", "close"};
      const bool isText = call.Type == IfrType::String;
      seen.push_back(std::string(kNames[ToUnderlying(call.Action)]) + " " +
                     (isText ? Narrow(HiiText(device.Handle, call.Value.String))
                             : std::to_string(call.Value.U8)));
      return answer(call);
    };
  }

  static Status Browser(std::u16string& data, bool retrieve, const Guid* guid = nullptr,
                        const char16_t* name = nullptr) {
    size_t size = data.size() * sizeof(char16_t);
    const Status status = SetupFormBrowser2.BrowserCallback(&SetupFormBrowser2, &size, data.data(),
                                                            retrieve, guid, name);
    data.resize(size / sizeof(char16_t));
    return status;
  }

  std::vector<std::string> seen;
  std::function<Status(const Call&)> answer = [](const Call&) { return Status::Success; };
};

TEST_F(Callbacks, ADriverSeesAQuestionsLifeInOrderAndMayChangeItsValue) {
  EnterWith(Form(1, Numeric({1, 0, kCallback}) + Numeric({2, 1})));
  answer = [&](const Call& call) {
    if (call.Action == BrowserAction::Retrieve) call.Value.U8 = 4;
    if (call.Action == BrowserAction::Changing) {
      EXPECT_EQ(Value(1), 4) << "the cache holds the old value while the driver decides";
      ++call.Value.U8;
    }
    return Status::Success;
  };
  InvokeAllQuestionCallbacks(BrowserAction::FormOpen);
  InvokeAllQuestionCallbacks(BrowserAction::Retrieve);
  EXPECT_OK(Change(1, 7));
  InvokeAllQuestionCallbacks(BrowserAction::FormClose);
  EXPECT_THAT(seen, ElementsAre("open 0", "retrieve 0", "changing 7", "changed 8", "close 8"));
}

TEST_F(Callbacks, ARefusalRestoresTheValueButNotHandlingIsConsent) {
  EnterWith(Form(1, Numeric({1, 0, kCallback})));
  answer = [](const Call&) { return Status::AccessDenied; };
  EXPECT_EQ(Change(1, 7), Status::AccessDenied);
  EXPECT_EQ(Value(1), 0);
  answer = [](const Call&) { return Status::Unsupported; };
  EXPECT_OK(Change(1, 8));
  EXPECT_EQ(Value(1), 8);
  EXPECT_THAT(seen, ElementsAre("changing 7", "changing 8", "changed 8"));

  ASSERT_OK(UninstallProtocol(device.Driver,
                              *HandleProtocol<efi::HiiConfigAccessProtocol>(device.Driver)));
  EXPECT_EQ(Change(1, 9), Status::Unsupported);
  EXPECT_EQ(Value(1), 8);
}

TEST_F(Callbacks, EachRequestDoesItsWork) {
  EnterWith(Form(1, Numeric({1, 0, kCallback}) + Ref(2)) + Form(2, Numeric({2, 1}) + Ref(1)));
  gCurrentPageId = Page(1).PageId;
  using enum BrowserActionRequest;
  const struct {
    BrowserActionRequest Request;
    std::vector<std::string> Calls;
    uint8_t Stored, Cached;  // of both questions
  } cases[] = {
      {Reset, {"AskResetWithoutSaving"}, 0, 5},
      {Submit, {"AskSaveAndExit"}, 0, 5},
      {Exit, {"AskExitWithoutSaving"}, 0, 5},
      {FormSubmitExit, {"ExitCurrentForm"}, 5, 5},
      {FormDiscardExit, {"ExitCurrentForm"}, 0, 0},
      {FormApply, {}, 5, 5},
      {FormDiscard, {}, 0, 0},
      {Reconnect, {}, 0, 5},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(ToUnderlying(entry.Request));
    device.Stored[0] = device.Stored[1] = 0;
    gFrontEndCalls.clear();
    // A discard during CHANGING must void the value that is being changed, too.
    const auto when =
        entry.Request == FormDiscard ? BrowserAction::Changing : BrowserAction::Changed;
    answer = [&](const Call& call) {
      if (call.Action == when) call.Request = entry.Request;
      return Status::Success;
    };
    Set(2, 5);
    EXPECT_OK(Change(1, 5));
    EXPECT_EQ(gFrontEndCalls, entry.Calls);
    EXPECT_THAT((Bytes{device.Stored[0], device.Stored[1]}), testing::Each(entry.Stored));
    EXPECT_THAT((std::vector{Value(1), Value(2)}), testing::Each(entry.Cached));
  }
  EXPECT_THAT(gPopups, IsEmpty());
  device.OnRoute = [] { return Status::WriteProtected; };
  ProcessBrowserActionRequest(FormApply);
  EXPECT_THAT(gPopups, ElementsAre("Submit error: Write Protected"));
}

TEST_F(Callbacks, APasswordIsEncodedOnceAndLeavesNoStringBehind) {
  using Store = PasswordStoreLayout;
  constexpr uint16_t kLength = 20;
  EnterWith(EfiVarstore(5, Store::kGuid, Store::kSize, Narrow(Store::kName)) +
            Form(1, Password({1, 0, kCallback, 5}, kLength)));
  const auto cached = [] { return ToBytes(VariableCache.Bytes(Store::kIndex).first(2 * kLength)); };
  const Bytes encoded = ToBytes(EncodePassword(Secret(u"sesame"), 2 * kLength));
  ASSERT_NE(encoded[0], 's');
  ASSERT_OK(SetVariableBytes(Store::kIndex, 0, Bytes(2 * kLength)));

  std::vector<StringId> carriers;
  Status verdict = Status::Success;
  answer = [&](const Call& call) {
    carriers.push_back(StringId{call.Value.String});
    return verdict;
  };
  const auto type = [&](std::u16string_view text) {
    SavePasswordForCallback(Control(1), text);
    return InvokeQuestionCallback(Control(1), 1, BrowserAction::Changed);
  };
  EXPECT_OK(type(u"sesame"));
  EXPECT_THAT(seen, ElementsAre("changing sesame", "changed sesame"));
  EXPECT_EQ(cached(), encoded);
  InvokeAllQuestionCallbacks(BrowserAction::Retrieve);
  EXPECT_EQ(cached(), encoded);
  verdict = Status::AccessDenied;
  EXPECT_EQ(type(u"refused"), verdict);
  EXPECT_EQ(cached(), encoded);

  EXPECT_THAT(carriers, testing::Each(carriers[0]));
  EXPECT_EQ(GetHiiString(device.Handle, carriers[0]), u"");
}

TEST_F(Callbacks, TextsListsActionsAndLinksCarryTheirOwnKindOfValue) {
  const StringId shorter = device.Text(u"ok");
  const StringId configuration = device.Text(u"c");
  device.Stored[8] = 1, device.Stored[38] = 2;
  EnterWith(Form(1, String({1, 0, kCallback}, 4) +
                        Scope(Ask(IfrOp::OrderedList, {2, 8, kCallback}, uint8_t{16}, uint8_t{0}),
                              Option<uint16_t>(1)) +
                        Ask(IfrOp::Action, {3, 0, kCallback}, configuration) +
                        Ask(IfrOp::Ref, {4, 0, kCallback}, uint16_t{1})));
  std::vector<IfrType> types;
  answer = [&](const Call& call) {
    types.push_back(call.Type);
    if (call.Type == IfrType::String) call.Value.String = shorter;
    if (call.Type == IfrType::Buffer) {
      EXPECT_EQ(reinterpret_cast<uint8_t*>(&call.Value)[30], 2);
    }
    if (call.Type == IfrType::Other) {
      EXPECT_EQ(StringId{call.Value.String}, configuration);
    }
    return Status::Success;
  };
  EXPECT_OK(Change(1, 0x0064'0063'0062'0061));
  for (const uint16_t id : {2, 3, 4})
    EXPECT_OK(InvokeQuestionCallback(Control(id), id, BrowserAction::Changed));
  EXPECT_THAT(types, ElementsAre(IfrType::String, IfrType::String, IfrType::Buffer, IfrType::Buffer,
                                 IfrType::Other, IfrType::Other, IfrType::Ref));
  EXPECT_EQ(seen[0], "changing abcd");
  EXPECT_EQ(Value(1), 'k' << 16 | 'o');
  EXPECT_EQ(HiiText(device.Handle, shorter), u"ok");
}

TEST_F(Callbacks, ASignalledGroupRefreshesItsQuestionAfterTheCallUntilTheFormDataGoes) {
  EnterWith(Form(1, Numeric({1, 0, kCallback}, Op(IfrOp::RefreshId, kOtherGuid))));
  // While it is asked about a change, the driver stores a value of its own and says so.
  answer = [&](const Call& call) {
    if (call.Action == BrowserAction::Changing && call.Value.U8 == 7) {
      device.Stored[0] = 6;
      EXPECT_OK(SignalEventGroup(kOtherGuid));
    }
    return Status::Success;
  };
  EXPECT_OK(Change(1, 7));
  EXPECT_THAT(seen, ElementsAre("changing 7", "changed 7"));
  EXPECT_TRUE(ApplySignalledRefreshes());
  EXPECT_FALSE(ApplySignalledRefreshes());
  EXPECT_EQ(Value(1), 6);
  EXPECT_THAT(seen, ElementsAre("changing 7", "changed 7", "changing 6", "changed 6"));

  FreeFormData();
  ASSERT_OK(SignalEventGroup(kOtherGuid));
  EXPECT_FALSE(ApplySignalledRefreshes());
  EXPECT_EQ(seen.size(), 4);
}

TEST_F(Callbacks, ADriverReadsAndWritesItsCachedVariableOnlyDuringACall) {
  EnterWith(Form(1, Numeric({1, 0, kCallback}) + Numeric<uint16_t>({2, 4}) + Numeric({3, 63})));
  Set(3, 0xAB);
  answer = [&](const Call& call) {
    if (call.Action != BrowserAction::Changed) return Status::Success;
    std::u16string data;
    EXPECT_EQ(Browser(data, true), Status::BufferTooSmall);
    EXPECT_OK(Browser(data, true, &kDeviceGuid, u"Settings"));
    EXPECT_EQ(Narrow(data), "OFFSET=0&WIDTH=40&VALUE=ab" + std::string(124, '0') + "07" + '\0');
    EXPECT_EQ(Browser(data, true, &kDeviceGuid, u"Unknown"), Status::NotFound);

    EXPECT_OK(Browser(
        data = u"OFFSET=0000000000000004&WIDTH=0002&VALUE=1234&OFFSET=3f&WIDTH=1&VALUE=5", false));
    for (const char16_t* damaged :
         {u"", u"OFFSET=3f&WIDTH=2&VALUE=1", u"OFFSET=ffffffff&WIDTH=2&VALUE=1",
          u"OFFSET=100000000&WIDTH=1&VALUE=1", u"OFFSET=4&WIDTH=1&VALUE=", u"OFFSET=4&VALUE=1",
          u"OFFSET=4&WIDTH=1&VALUE=1&junk"}) {
      EXPECT_EQ(Browser(data = damaged, false), Status::InvalidParameter) << Narrow(damaged);
    }
    return Status::Success;
  };
  EXPECT_OK(Change(1, 7));
  EXPECT_THAT((std::vector{Value(1), Value(2), Value(3)}), ElementsAre(7, 0x1234, 5));
  std::u16string data;
  EXPECT_EQ(Browser(data, true), Status::Unsupported);
}

TEST_F(Callbacks, SendFormShowsOnlyTheGivenFormSetsAndDoesNotNest) {
  FormSetDriver other(kOtherGuid);
  ASSERT_OK(other.Install(Form(1)));
  ASSERT_OK(device.Install(Form(1)));
  auto request = BrowserActionRequest::Reset;
  const auto send = [&](std::vector<efi::HiiHandle> handles, const Guid* guid = nullptr) {
    return SetupFormBrowser2.SendForm(&SetupFormBrowser2, handles.data(), handles.size(), guid, 0,
                                      nullptr, &request);
  };
  EXPECT_EQ(send({}), Status::InvalidParameter);
  EXPECT_EQ(request, BrowserActionRequest::None);
  EXPECT_EQ(send({gSetupHiiHandle}), Status::NotFound);

  gSetupSession = [&] {
    Enter();
    EXPECT_EQ(Page(1).Flags, 0);
    const SetupPageRecord* page = FindPageByForm(kOtherGuid, 1);
    return !page                               ? Status::Success
           : page->Flags == PAGE_FLAG_UNLISTED ? Status::Aborted
                                               : Status::DeviceError;
  };
  EXPECT_OK(send({gSetupHiiHandle, device.Handle}));
  EXPECT_EQ(send({other.Handle, device.Handle}, &kDeviceGuid), Status::Aborted);
  Enter();
  EXPECT_EQ(DynamicPageCount(), 2);

  gInSetup = true;
  EXPECT_EQ(send({device.Handle}), Status::Unsupported);
  EXPECT_THAT(
      gPopups,
      ElementsAre(
          "SendForm Unsupported: SendForm Not suppored Nestedly or from Valid Setup Context!"));
}

}  // namespace
}  // namespace qorv::test
