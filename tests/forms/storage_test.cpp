#include "forms/callbacks.h"
#include "forms/config_strings.h"
#include "forms/dynamic_pages.h"
#include "forms/page_walk.h"
#include "forms/values.h"
#include "forms/variable_config_access.h"
#include "forms/varstores.h"
#include "platform/efi/runtime_services.h"
#include "platform/variable.h"
#include "tests/firmware/faults.h"
#include "tests/forms/forms_fixture.h"

namespace qorv::test {
namespace {

using Storage = FormsTest;

constexpr Variable kDirect{u"Direct", kDeviceGuid};
constexpr uint16_t kDirectStore = 5;

Bytes Stored(const Variable& variable) {
  Buffer value;
  IgnoreStatus(variable.Read(value));
  return ToBytes(value);
}

TEST_F(Storage, SpeaksConfigurationStringsToTheDriver) {
  EnterWith(device.NamedStore() + Form(1, Numeric<uint16_t>({1, 0x10}) +
                                              String(device.Named(2, u"Host", u"00680069"), 5)));
  const auto last = [&] { return Narrow(device.LastConfiguration); };
  const SetupVariableRecord& buffer = *gVariableList[Control(1).VariableIndex];
  const SetupVariableRecord& named = *gVariableList[Control(2).VariableIndex];

  device.Stored[0x11] = 0xAB;
  EXPECT_OK(RefreshControlValue(Control(1)));
  EXPECT_EQ(Value(1), 0xAB00);
  EXPECT_EQ(last(),
            "GUID=317a0c5de4926f4b8a103c7e55b1d001&NAME=00530065007400740069006e00670073"
            "&PATH=01041400317a0c5de4926f4b8a103c7e55b1d0017fff0400&OFFSET=10&WIDTH=2");
  EXPECT_OK(RouteVarstoreBlock(buffer, Bytes{0x0A, 0xB1}));
  EXPECT_THAT(last(), testing::EndsWith("&OFFSET=0&WIDTH=2&VALUE=B10A"));

  EXPECT_THAT(ToBytes(VariableCache.Bytes(Control(2).VariableIndex)),
              ElementsAre('h', 0, 'i', 0, 0, 0, 0, 0, 0, 0));
  EXPECT_OK(RouteVarstoreBlock(named, Bytes{'n', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_THAT(last(), testing::EndsWith("&Host=006E&"));
}

TEST_F(Storage, ADriverThatKeepsItsStoreUnderAnotherNameIsReadAndWrittenUnderThatName) {
  device.StoreName = u"Kept";
  EnterWith(Form(1, Numeric<uint16_t>({1, 0x10}) + Numeric({2, 0x20})));
  const SetupVariableRecord& store = *gVariableList[Control(1).VariableIndex];
  ASSERT_EQ(ViewOf(store.Name), u"Settings") << "what its forms declare";

  device.Stored[0x11] = 0xAB;
  EXPECT_OK(RefreshControlValue(Control(1)));
  EXPECT_EQ(Value(1), 0xAB00);
  Set(2, 42);
  EXPECT_OK(SubmitPageValues(Page(1).PageId));
  EXPECT_EQ(device.Stored[0x20], 42);
  EXPECT_THAT(Narrow(device.LastConfiguration), testing::HasSubstr("&NAME=004b006500700074&"));

  const std::u16string header = u"GUID=0a&NAME=0041&PATH=0c";
  const std::pair<std::u16string, std::string> cases[] = {
      {u"GUID=0A&NAME=0042&PATH=0C&OFFSET=0&WIDTH=1&VALUE=00", "GUID=0a&NAME=0042&PATH=0c"},
      {u"GUID=0b&NAME=0043&PATH=0c&OFFSET=0&WIDTH=1&VALUE=00&GUID=0a&NAME=0042&PATH=0c&OFFSET=0"
       u"&WIDTH=1&VALUE=00&GUID=0a&NAME=0042&PATH=0c&ALTCFG=0000&OFFSET=0&WIDTH=1&VALUE=00",
       "GUID=0a&NAME=0042&PATH=0c"},
      {u"GUID=0a&NAME=0042&PATH=0c&OFFSET=0&WIDTH=1&VALUE=00&GUID=0a&NAME=0043&PATH=0c", ""},
      {u"GUID=0a&NAME=0042&PATH=0d&OFFSET=0&WIDTH=1&VALUE=00", ""},
      {u"GUID=0a&NAME=0041&PATH=0c&OFFSET=0&WIDTH=1&VALUE=00", ""},
      {u"GUID=0a&NAME=0043&PATH=0c&ALTCFG=0000&OFFSET=0&WIDTH=1&VALUE=00", ""},
      {u"", ""},
  };
  for (const auto& [configuration, expected] : cases) {
    EXPECT_EQ(Narrow(FindRenamedStoreHeader(configuration, header).value_or(u"")), expected)
        << Narrow(configuration);
  }
}

TEST_F(Storage, AStoreThatTheDriverDoesNotHoldIsNeitherTakenForAnotherNorSubmittedInSilence) {
  constexpr uint16_t kOtherStore = 3;
  EnterWith(ifr::Varstore(kOtherStore, kDeviceGuid, 4, "Other") +
            Form(1, Numeric({1, 0x20}) + Numeric({2, 0, 0, kOtherStore})));
  const SetupVariableRecord& other = *gVariableList[Control(2).VariableIndex];
  device.Stored[0] = 0x5A;

  Buffer value;
  EXPECT_EQ(ExtractVarstoreBlock(other, value, 0, 1), Status::NotFound)
      << "the store that its forms declare beside it is not this one";
  EXPECT_EQ(RouteVarstoreBlock(other, Bytes{7, 0, 0, 0}), Status::NotFound);
  EXPECT_EQ(device.Stored[0], 0x5A);

  Set(1, 42);
  Set(2, 7);
  EXPECT_EQ(SubmitPageValues(Page(1).PageId), Status::NotFound)
      << "a store that the driver refuses has not been submitted";
  EXPECT_EQ(device.Stored[0x20], 42) << "and the others still are";
  EXPECT_EQ(device.Stored[0], 0x5A);
}

// A store that the driver keeps under the name "Kept", declared by the forms beside "Settings".
enum class KeptStore { Buffer, FirmwareVariable, NamedValue };
constexpr const char* kKeptStoreNames[] = {"Buffer", "FirmwareVariable", "NamedValue"};

class KeptDeclaredAs : public FormsTest, public testing::WithParamInterface<KeptStore> {};

TEST_P(KeptDeclaredAs, ItIsNeverTakenForTheStoreThatTheDriverDoesNotHold) {
  constexpr uint16_t kKeptStore = 3;
  device.StoreName = u"Kept";
  const auto declaration = [&]() -> std::pair<Ifr, Ifr> {
    switch (GetParam()) {
      case KeptStore::Buffer:
        return {Varstore(kKeptStore, kDeviceGuid, 4, "Kept"), Numeric({2, 0, 0, kKeptStore})};
      case KeptStore::FirmwareVariable:
        return {EfiVarstore(kKeptStore, kDeviceGuid, 4, "Kept"), Numeric({2, 0, 0, kKeptStore})};
      case KeptStore::NamedValue:
        return {device.NamedStore(), Numeric(device.Named(2, u"Kept", u"01"))};
    }
    return {};
  }();
  EnterWith(declaration.first + Form(1, Numeric({1, 0x10}) + declaration.second));
  const SetupVariableRecord& settings = *gVariableList[Control(1).VariableIndex];
  ASSERT_EQ(ViewOf(settings.Name), u"Settings");
  device.Stored[0] = device.Stored[0x10] = 0x5A;

  Buffer value;
  EXPECT_EQ(ExtractVarstoreBlock(settings, value, 0x10, 1), Status::NotFound);
  EXPECT_EQ(RouteVarstoreBlock(settings, Bytes{7}), Status::NotFound);
  EXPECT_EQ(device.Stored[0], 0x5A);
}

INSTANTIATE_TEST_SUITE_P(Storage, KeptDeclaredAs,
                         testing::Values(KeptStore::Buffer, KeptStore::FirmwareVariable,
                                         KeptStore::NamedValue),
                         [](const auto& test) {
                           return kKeptStoreNames[ToUnderlying(test.param)];
                         });

TEST_F(Storage, AnAnswerThatLacksAKeywordSendsTheEngineToNoOtherStore) {
  device.StoreName = u"Kept";
  EnterWith(Form(1, Numeric({1, 0x10})));
  const SetupVariableRecord& settings = *gVariableList[Control(1).VariableIndex];
  std::u16string header;
  ASSERT_OK(BuildConfigHeader(settings, header));
  device.Stored[0x10] = 0x5A;

  const std::u16string answers[] = {
      header,
      header + u"&OFFSET=10&WIDTH=1",
      header + u"&OFFSET=10&WIDTH=1&VALUE=",
      u"",
  };
  for (const std::u16string& answer : answers) {
    // Only the first request, the one under the declared name, gets this answer.
    device.OnExtract = [&, given = false](std::u16string_view) mutable {
      return std::exchange(given, true) ? std::nullopt : std::optional(answer);
    };
    Buffer value;
    EXPECT_EQ(ExtractVarstoreBlock(settings, value, 0x10, 1), Status::ProtocolError)
        << Narrow(answer);
    EXPECT_THAT(Narrow(device.LastConfiguration), testing::HasSubstr(Narrow(header)))
        << Narrow(answer);
  }
}

TEST_F(Storage, AFormsSubmitMakesWhatTheDriverDoesNotHoldYetAndReportsOnlyARefusedWrite) {
  device.Stored.clear();
  EnterWith(device.NamedStore() +
            Form(1, Numeric({1, 0x20}) + Numeric(device.Named(2, u"Port", u""))));
  gCurrentPageId = Page(1).PageId;
  for (const auto request :
       {BrowserActionRequest::FormApply, BrowserActionRequest::FormSubmitExit}) {
    SCOPED_TRACE(ToUnderlying(request));
    device.Stored.clear();
    device.NamedValues[0].Digits.clear();
    device.OnRoute = [] { return Status::Success; };
    gPopups.clear();
    Set(1, 42);
    Set(2, 7);
    ProcessBrowserActionRequest(request);
    EXPECT_THAT(gPopups, IsEmpty());
    ASSERT_EQ(device.Stored.size(), FormSetDriver::kStoreSize);
    EXPECT_EQ(device.Stored[0x20], 42);
    EXPECT_EQ(Narrow(device.NamedValues[0].Digits), "07");

    device.Stored.clear();
    device.NamedValues[0].Digits.clear();
    device.OnRoute = [] { return Status::WriteProtected; };
    ProcessBrowserActionRequest(request);
    EXPECT_THAT(gPopups, ElementsAre("Submit error: Write Protected"));

    // An answer without the value comes from a driver that holds the store: nothing of the cache
    // is written over it.
    device.Stored.assign(FormSetDriver::kStoreSize, 0x5A);
    device.OnRoute = [] { return Status::Success; };
    device.OnExtract = [](std::u16string_view request) {
      return request.find(u"&OFFSET=") == request.npos ? std::nullopt
                                                       : std::optional(std::u16string());
    };
    gPopups.clear();
    ProcessBrowserActionRequest(request);
    EXPECT_THAT(gPopups, ElementsAre("Submit error: Protocol Error"));
    EXPECT_EQ(device.Stored[0x20], 0x5A);
    device.OnExtract = [](std::u16string_view) { return std::nullopt; };
  }
}

TEST_F(Storage, AResponseGivesExactlyTheWidthAskedForOrAnError) {
  const std::u16string header = u"GUID=00&NAME=00&PATH=00";
  const std::pair<std::u16string, Bytes> cases[] = {
      {header + u"&OFFSET=0&WIDTH=2&VALUE=1234&GUID=00&ALTCFG=0000&VALUE=9999", {0x34, 0x12}},
      {header + u"&OFFSET=0&WIDTH=1&VALUE=5", {5, 0}},
      {header + u"&OFFSET=0&WIDTH=4&VALUE=aabbccdd", {0xDD, 0xCC}},
      {header + u"&OFFSET=0&WIDTH=2&VALUE=", {}},
      {header + u"&WIDTH=2&OFFSET=0&VALUE=12", {}},
      {u"&" + header + u"&OFFSET=0&WIDTH=2&VALUE=12", {}},
      {u"", {}},
  };
  for (const auto& [response, expected] : cases) {
    Buffer value;
    EXPECT_EQ(ParseBlockResponse(response, 2, value),
              expected.empty() ? Status::NotFound : Status::Success)
        << Narrow(response);
    EXPECT_EQ(ToBytes(value), expected) << Narrow(response);
  }
  Buffer value;
  EXPECT_EQ(ParseNameValueResponse(header + u"&AB=12", u"A", 1, value), Status::NotFound);
  EXPECT_OK(ParseNameValueResponse(header + u"&A=" + std::u16string(99, u'4'), u"A", 10, value));
  EXPECT_EQ(ToBytes(value), Bytes(10, 0x44));
}

TEST_F(Storage, SubmitWritesOnlyTheLinkedPagesAndReportsTheFirstFailure) {
  EnterWith(EfiVarstore(kDirectStore, kDeviceGuid, 2, "Direct") +
            Form(1, Ref(1) + Ref(99) + Numeric({1, 0}) + Ref(2)) +
            Form(2, Ref(1) + Numeric({2, 1, 0, kDirectStore}) + Numeric<uint64_t>({4, 60})) +
            Form(3, Numeric({3, 2}) + Numeric({5, 0, 0, kDirectStore})));
  Set(1, 11);
  Set(2, 22);
  Set(3, 33);
  Set(5, 55);
  device.OnRoute = [calls = 0]() mutable {
    return calls++ == 0 ? Status::WriteProtected : Status::Success;
  };
  EXPECT_EQ(SubmitPageValues(Page(1).PageId), Status::WriteProtected);
  EXPECT_THAT(Stored(kDirect), IsEmpty()) << "a variable that storage does not hold is skipped";
  EXPECT_EQ(device.Stored[0], 11);
  EXPECT_EQ(device.Stored[2], 0);

  ASSERT_OK(kDirect.Write(Bytes{1, 2}, efi::kStoredRuntime));
  EXPECT_OK(SubmitPageValues(Page(1).PageId));
  EXPECT_THAT(Stored(kDirect), ElementsAre(1, 22)) << "the other page's change stays unsaved";

  Set(2, 1);
  EXPECT_OK(DiscardPageValues(Page(1).PageId));
  EXPECT_EQ(Value(2), 22);
  EXPECT_EQ(Value(3), 33);
  EXPECT_EQ(Value(5), 55);
  EXPECT_EQ(SubmitPageValues(kRootPageId), Status::NotFound);
  EXPECT_EQ(SubmitPageValues(gPageList.size()), Status::InvalidParameter);
}

TEST_F(Storage, DefaultsComeFromTheStoreAskedFor) {
  EnterWith(
      Form(1, Numeric({1, 0}, Default(0, 10) + Default(1, 11) + Default(0x20, 12)) +
                  Numeric<uint16_t>({2, 2}, ComputedDefault(Op(IfrOp::QuestionRef1, uint16_t{1}) +
                                                            Number(100) + Op(IfrOp::Multiply)))));
  EXPECT_OK(ApplyDefaultStoreToPage(Control(1), 1));
  EXPECT_EQ(Value(1), 11);
  EXPECT_EQ(Value(2), 1100);
  VariableCacheTable defaults;
  EXPECT_OK(LoadIfrDefaults(defaults, DefaultsKind::Manufacturing));
  EXPECT_EQ(defaults.Bytes(Control(1).VariableIndex)[0], 12);
}

TEST_F(Storage, DatesAndTimesLiveWhereTheirQuestionSays) {
  device.Stored = {8, 30, 99, 0, 0, 0, 14, 9};
  device.Stored.resize(FormSetDriver::kStoreSize);
  EnterWith(Form(1, Ask(IfrOp::Time, {1, 0}, uint8_t{0}) + Ask(IfrOp::Date, {2, 4}, uint8_t{0}) +
                        Ask(IfrOp::Date, {3, 4}, efi::IfrDateTime::kStorageClock) +
                        Ask(IfrOp::Date, {4, 4}, uint8_t{0x30})));
  const efi::Time wrong{
      .Year = 0x0801, .Month = 13, .Day = 0, .Hour = 23, .Minute = 75, .Second = 60};
  EXPECT_OK(SetDateTimeControlValue(Control(1), wrong));
  EXPECT_OK(SetDateTimeControlValue(Control(2), wrong));
  EXPECT_EQ(Value(1), 30 << 8 | 23);
  EXPECT_EQ(Value(2), 0x09'01'0801);

  efi::Time time{};
  EXPECT_OK(SetDateTimeControlValue(Control(3), {.Year = 2031, .Month = 5, .Day = 6}));
  EXPECT_OK(GetDateTimeControlValue(Control(3), time));
  EXPECT_EQ(time.Year, 2031);
  EXPECT_EQ(Value(2), 0x09'01'0801);
  EXPECT_EQ(GetDateTimeControlValue(Control(4), time), Status::Unsupported);
}

TEST_F(Storage, AnActionSendsItsConfigurationString) {
  const auto path =
      AppendDevicePathNode({}, efi::DevicePathKind::HardwareVendor, BytesOf(kDeviceGuid));
  const StringId text = device.Text(FormatConfigHeader(kDeviceGuid, u"Settings", path) +
                                    u"&OFFSET=3&WIDTH=1&VALUE=2a");
  EnterWith(Form(1, Action(1) + Ask(IfrOp::Action, {2}, text)));
  EXPECT_OK(RouteActionQuestionConfig(Control(1)));
  EXPECT_OK(RouteActionQuestionConfig(Control(2)));
  EXPECT_EQ(device.Stored[3], 42);
}

TEST_F(Storage, VariableConfigAccessServesAPlainVariable) {
  EnterWith(Form(1));
  const auto& access = VariableConfigAccess;
  const std::u16string header =
      FormatConfigHeader(kDeviceGuid, u"Direct", DevicePathOf(device.Driver));
  const char16_t* progress = nullptr;
  PoolPtr<char16_t> results;
  const auto route = [&](const std::u16string& text) {
    return access.RouteConfig(&access, text.c_str(), &progress);
  };
  const auto extract = [&](const std::u16string& text) {
    return access.ExtractConfig(&access, text.c_str(), &progress, OutPtr(results));
  };

  EXPECT_EQ(extract(header), Status::NotFound);
  EXPECT_OK(route(header + u"&OFFSET=0&WIDTH=2&VALUE=0201"));
  EXPECT_OK(route(header + u"&OFFSET=3&WIDTH=1&VALUE=04"));
  EXPECT_OK(route(header + u"&OFFSET=0&WIDTH=1&VALUE=09"));
  EXPECT_THAT(Stored(kDirect), ElementsAre(9, 2, 0, 4));
  EXPECT_OK(extract(header));
  EXPECT_EQ(Narrow(results.get()), Narrow(header) + "&OFFSET=0&WIDTH=4&VALUE=04000209");
  EXPECT_EQ(progress, header.c_str() + header.size());

  gVariableWriteFault.FailOnce();
  EXPECT_TRUE(Failed(route(header + u"&OFFSET=0&WIDTH=1&VALUE=01")));
  EXPECT_EQ(extract(header + u"&JUNK"), Status::InvalidParameter);
  EXPECT_EQ(extract(FormatConfigHeader(kDeviceGuid, std::u16string(81, u'n'), {})),
            Status::InvalidParameter);
  for (size_t length = 0; length < header.size() - 1; ++length) {
    EXPECT_TRUE(Failed(route(header.substr(0, length)))) << length;
    if (length <= header.find(u"PATH=")) {
      EXPECT_TRUE(Failed(extract(header.substr(0, length)))) << length;
    }
  }
}

}  // namespace
}  // namespace qorv::test
