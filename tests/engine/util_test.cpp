#include "engine/hooks/hooks.h"
#include "engine/util/ansi_color.h"
#include "engine/util/config_hex.h"
#include "engine/util/signal_guid.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "tests/support/printers.h"

namespace qorv::test {
namespace {

using testing::ElementsAre;

int gDefaultRuns;
void CountDefaultRun() { ++gDefaultRuns; }

TEST(Hooks, TheDefaultRunsOnlyForAHookThatTheTableLacks) {
  for (uint32_t id = HOOK_DRAW_POST_LOGO.Id; id <= HOOK_RESERVED_27.Id; ++id) {
    EXPECT_NE(FindHookRange(id), nullptr) << std::hex << id;
  }
  CallHook<CountDefaultRun>(HOOK_RESERVED_27);
  EXPECT_EQ(gDefaultRuns, 0);
  CallHook<CountDefaultRun>(Hook<void()>{HOOK_RESERVED_27.Id + 1});
  EXPECT_EQ(gDefaultRuns, 1);
}

TEST(SignalProtocolGuid, NotifiesAndLeavesNothingInstalled) {
  constexpr Guid kNotice = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"_guid;
  bool notified = false;
  const Event watch = Event::OnProtocol(kNotice, SetFlagOnEvent, &notified);
  SignalProtocolGuid(kNotice);
  EXPECT_TRUE(notified);
  EXPECT_TRUE(LocateHandles(kNotice).empty());
}

TEST(ConfigHex, ReadsNumbersAndTexts) {
  std::array<uint8_t, 3> bytes{};
  const HexConversion tooLong = HexStringToBufferReversed(bytes, u"1234567");
  EXPECT_EQ(tooLong.Result, Status::BufferTooSmall);
  EXPECT_EQ(tooLong.Size, 4U);
  EXPECT_EQ(HexStringToBufferReversed(bytes, u"aBc12&WIDTH").Digits, 5U);
  EXPECT_THAT(bytes, ElementsAre(0x12, 0xBC, 0x0A));
  EXPECT_OK(HexStringToBuffer(bytes, u"00417").Result);
  EXPECT_THAT(bytes, ElementsAre(0x41, 0x00, 0x07));
}

TEST(ConfigHex, WritesEachFieldInItsOwnForm) {
  EXPECT_EQ(ValueToConfigHexString(BytesOf(uint16_t{0x12AB})), u"12AB");
  EXPECT_EQ(ValueToConfigHexString(BytesOf(u"Jo\0xxx")), u"004A006F");
  EXPECT_EQ(NameToConfigHexString(u"J"), u"004a");
  EXPECT_EQ(BufferToConfigHexString(BytesOf(uint16_t{0x12AB})), u"ab12");
}

TEST(AnsiColor, NeedsItsEndWithinElevenCharacters) {
  const auto full = ParseAnsiColorSequence(u"\x1B[1;33;44mtext");
  ASSERT_TRUE(full);
  EXPECT_THAT(*full, testing::FieldsAre(1, 33, 44, 10));
  EXPECT_THAT(*ParseAnsiColorSequence(u"\x1B[;37m"), testing::FieldsAre(255, std::nullopt, 37, 6));
  for (const auto* text : {u"\x1B[1;3", u"\x1B[111;33;44m", u"[1m"}) {
    EXPECT_FALSE(ParseAnsiColorSequence(text));
  }
}

}  // namespace
}  // namespace qorv::test
