#include "gui/controls/value.h"

#include <gtest/gtest.h>

#include "platform/calendar.h"
#include "platform/text.h"

namespace qorv::test {
namespace {

using enum ValueKind;
using enum NumberFormat;

TEST(Value, IsFormattedByKind) {
  constexpr efi::Time kTime{
      .Year = 2024, .Month = 3, .Day = 5, .Hour = 9, .Minute = 7, .Second = 30};
  const struct {
    ControlData Data;
    ValueKind Kind;
    NumberFormat Format;
    const char* Text;
  } cases[] = {
      {0x1FU, Uint32, Hex, "1F"},
      {0x1FFU, Uint8, SignedDecimal, "255"},
      {0xFFU, Int8, SignedDecimal, "-1"},
      {0xFFU, Int8, Hex, "FFFFFFFFFFFFFFFF"},
      {UINT64_MAX, Uint64, UnsignedDecimal, "18446744073709551615"},
      {uint64_t{1} << 63, Int64, SignedDecimal, "-9223372036854775808"},
      {2U, Boolean, SignedDecimal, "1"},
      {kTime, Date, SignedDecimal, "03/05/2024"},
      {kTime, Time, SignedDecimal, "09:07:30"},
      {kTime, ShortTime, SignedDecimal, "09:07"},
      {kTime, String, SignedDecimal, "(none)"},
      {u"text", None, SignedDecimal, "(none)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Narrow(FormatItemValue(c.Data, c.Kind, c.Format).value_or(u"(none)")), c.Text);
  }
}

TEST(Value, IsParsedOnlyWhenItsKindCanHoldIt) {
  const struct {
    std::u16string_view Text;
    ValueKind Kind;
    NumberFormat Format;
    std::optional<int64_t> Value;
  } cases[] = {
      {u"12x", Uint8, UnsignedDecimal, 12},
      {u" - 007", Int16, SignedDecimal, -7},
      {u"", Uint8, UnsignedDecimal, 0},
      {u"-0", Uint8, UnsignedDecimal, 0},
      {u"ff", Uint8, Hex, 255},
      {u"12x", Uint8, Hex, {}},
      {u"256", Uint8, UnsignedDecimal, {}},
      {u"-128", Int8, SignedDecimal, -128},
      {u"-129", Int8, SignedDecimal, {}},
      {u"-1", Uint64, UnsignedDecimal, {}},
      {u"18446744073709551615", Uint64, UnsignedDecimal, -1},
      {u"18446744073709551616", Uint64, UnsignedDecimal, {}},
      {u"9223372036854775808", Int64, SignedDecimal, {}},
      {u"-9223372036854775809", Int64, SignedDecimal, {}},
      {u"10000000000000000", Uint64, Hex, {}},
  };
  for (const auto& c : cases) {
    const ControlData parsed = ParseItemValue(c.Text, c.Kind, c.Format);
    const auto* number = std::get_if<uint64_t>(&parsed);
    EXPECT_EQ(number ? std::optional(static_cast<int64_t>(*number)) : std::nullopt, c.Value)
        << Narrow(c.Text);
  }
}

TEST(Calendar, WeekdaysFollowEachOtherFrom1990To2100) {
  int expected = 1;  // 1 January 1990 was a Monday.
  for (uint16_t year = 1990; year <= 2100; ++year) {
    for (uint8_t month = 1; month <= kMonthsPerYear; ++month) {
      for (uint8_t day = 1; day <= DaysInMonth(year, month); ++day) {
        ASSERT_EQ(GetDayOfWeek({.Year = year, .Month = month, .Day = day}), expected) << year;
        expected = (expected + 1) % kDaysPerWeek;
      }
    }
  }
}

}  // namespace
}  // namespace qorv::test
