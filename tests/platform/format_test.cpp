#include "platform/format.h"

#include "board/debug_log.h"
#include "platform/status_code.h"
#include "tests/firmware/hardware.h"
#include "tests/support/printers.h"

namespace qorv::test {
namespace {

TEST(Format, PrintsEachDirective) {
  const efi::Time time{.Year = 2024, .Month = 3, .Day = 9, .Hour = 7, .Minute = 5};
  const std::pair<std::u16string, std::u16string_view> cases[] = {
      {Format(u"%d %d %u", -5, UINT64_MAX, int8_t{-1}), u"-5 18446744073709551615 255"},
      {Format(u"%ld %,d", INT64_MIN, 1234567), u"-9223372036854775808 1,234,567"},
      {Format(u"%x.%02x.%04X", 2, 0xA, 0xBEE), u"2.0a.0BEE"},
      {Format(u"[%5d][%-5d][%05d][%+d][%*d]", 42, 42, -42, 1, 3, 7),
       u"[   42][42   ][-0042][+1][  7]"},
      {Format(u"%s %a %.2s %c 100%%", u"wide", "narrow", u"cut", u'é'), u"wide narrow cu é 100%"},
      {Format(u"%g", "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid),
       u"8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"},
      {Format(u"%r, %r", Status::NotFound, Status::ConnectionFin), u"Not Found, 8000000000000068"},
      {Format(u"%t", time), u"03/09/2024  07:05"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, AForeignFormatCannotReachBeyondItsArguments) {
  EXPECT_EQ(Format(u"<%s><%d><%s><%g>%", 1, u"text"), u"<><><><>%");
  EXPECT_LE(Format(u"%99999999999999999999d", 1).size(), 1024U);
}

TEST(Format, CutsToTheBuffer) {
  char16_t buffer[5];
  FormatString(buffer, u"%d", 1234567);
  EXPECT_EQ(std::u16string_view(buffer), u"1234");
}

TEST(DebugPrint, MarksAMessageThatIsTooLong) {
  board::InstallDebugLog();
  DebugPrint("%a", std::string(3000, 'x'));
  EXPECT_THAT(DebugLog(), testing::EndsWith("x... DEBUG BUFFER OVERFLOW!!!\n"));
  EXPECT_EQ(DebugLog().size(), 2007U);
}

}  // namespace
}  // namespace qorv::test
