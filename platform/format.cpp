#include "platform/format.h"

#include <algorithm>
#include <optional>

#include "platform/text.h"

namespace qorv {
namespace {

using Number = FormatArgument::Number;

// Formats can come from other drivers' string packages.
constexpr size_t kWidestField = 1024;

struct Directive {
  bool LeftJustify = false;
  bool ZeroPad = false;
  bool GroupThousands = false;
  char PositiveSign = 0;
  size_t Width = 0;
  std::optional<size_t> Precision;
  char16_t Conversion = 0;
};

// Prints one format into a buffer, and counts what did not fit as well.
template <typename Char>
class Printer {
 public:
  Printer(std::span<Char> buffer, std::basic_string_view<Char> format, FormatArguments arguments)
      : buffer_(buffer), format_(format), arguments_(arguments) {}

  size_t Run() {
    while (!format_.empty()) {
      const char16_t character = Take();
      character == u'%' ? Print(ParseDirective()) : Put(character);
    }
    if (!buffer_.empty()) buffer_[std::min(length_, buffer_.size() - 1)] = 0;
    return length_;
  }

 private:
  char16_t Peek() const { return format_.empty() ? 0 : Unit(format_.front()); }

  char16_t Take() {
    const char16_t character = Peek();
    if (!format_.empty()) format_.remove_prefix(1);
    return character;
  }

  bool TakeIf(char16_t expected) { return Peek() == expected && Take() != 0; }

  template <typename Other>
  static char16_t Unit(Other character) {
    return static_cast<std::make_unsigned_t<Other>>(character);
  }

  const FormatArgument::Value* NextArgument() {
    return next_ < arguments_.size() ? &arguments_[next_++].Get() : nullptr;
  }

  size_t ParseCount() {
    if (TakeIf(u'*')) {
      const auto* number = std::get_if<Number>(NextArgument());
      return number != nullptr ? std::min<uint64_t>(number->Bits, kWidestField) : 0;
    }
    size_t count = 0;
    while (IsDecimalDigit(Peek())) count = std::min(count * 10 + (Take() - u'0'), kWidestField);
    return count;
  }

  Directive ParseDirective() {
    Directive directive;
    for (;;) {
      if (TakeIf(u'-'))
        directive.LeftJustify = true;
      else if (TakeIf(u'0'))
        directive.ZeroPad = true;
      else if (TakeIf(u','))
        directive.GroupThousands = true;
      else if (TakeIf(u'+'))
        directive.PositiveSign = '+';
      else if (TakeIf(u' '))
        directive.PositiveSign = ' ';
      else
        break;
    }
    directive.Width = ParseCount();
    if (TakeIf(u'.')) directive.Precision = ParseCount();
    while (Peek() == u'l' || Peek() == u'L') Take();
    directive.Conversion = Take();
    return directive;
  }

  void Print(const Directive& directive) {
    constexpr std::u16string_view kConversions = u"diucxXpsSagrt";
    if (kConversions.find(directive.Conversion) == kConversions.npos) {
      return Put(directive.Conversion != 0 ? directive.Conversion : u'%');
    }
    if (const auto* argument = NextArgument()) {
      std::visit([&](const auto& value) { PrintValue(directive, value); }, *argument);
    }
  }

  void PrintValue(const Directive& directive, Number number) {
    switch (directive.Conversion) {
      case u'c': {
        const auto character = static_cast<char16_t>(number.Bits);
        return PutField(directive, std::u16string_view(&character, 1));
      }
      case u'r':
        if (const auto name = StatusName(static_cast<Status>(number.Bits)); !name.empty()) {
          return PutField(directive, name);
        }
        [[fallthrough]];
      case u'X':
      case u'p': return PutNumber(directive, Unsigned(number), "0123456789ABCDEF", 0);
      case u'x': return PutNumber(directive, Unsigned(number), "0123456789abcdef", 0);
      case u'u': return PutNumber(directive, Unsigned(number), "0123456789", 0);
      case u'd':
      case u'i': {
        const bool negative = number.IsSigned && static_cast<int64_t>(number.Bits) < 0;
        return PutNumber(directive, negative ? -number.Bits : number.Bits, "0123456789",
                         negative ? '-' : directive.PositiveSign);
      }
      default: return;
    }
  }

  template <typename Other>
  void PrintValue(const Directive& directive, std::basic_string_view<Other> text) {
    if (directive.Conversion == u'a' || ToUpperAscii(directive.Conversion) == u'S') {
      PutField(directive, text.substr(0, directive.Precision.value_or(text.size())));
    }
  }

  void PrintValue(const Directive& directive, const Guid& guid) {
    if (directive.Conversion != u'g') return;
    const auto& tail = guid.Data4;
    PutFormatted(directive, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                 PackArguments(guid.Data1, guid.Data2, guid.Data3, tail[0], tail[1], tail[2],
                               tail[3], tail[4], tail[5], tail[6], tail[7]));
  }

  void PrintValue(const Directive& directive, const efi::Time& time) {
    if (directive.Conversion != u't') return;
    PutFormatted(directive, "%02d/%02d/%04d  %02d:%02d",
                 PackArguments(time.Month, time.Day, time.Year, time.Hour, time.Minute));
  }

  void PutFormatted(const Directive& directive, std::string_view format, FormatArguments parts) {
    char text[40];
    PutField(directive, std::string_view(text, FormatListInto(text, format, parts)));
  }

  static uint64_t Unsigned(Number number) { return number.Bits & ~0ULL >> (64 - 8 * number.Size); }

  void PutNumber(const Directive& directive, uint64_t value, std::string_view digits, char sign) {
    char reversed[32];
    size_t count = 0;
    do {
      if (directive.GroupThousands && count % 4 == 3) reversed[count++] = ',';
      reversed[count++] = digits[value % digits.size()];
      value /= digits.size();
    } while (value != 0);

    const size_t bare = count + (sign != 0 ? 1 : 0);
    size_t zeros = Shortfall(count, directive.Precision.value_or(0));
    if (directive.ZeroPad && !directive.LeftJustify) {
      zeros = std::max(zeros, Shortfall(bare, directive.Width));
    }
    Justify(directive, bare + zeros, [&] {
      if (sign != 0) Put(sign);
      Repeat(u'0', zeros);
      while (count != 0) Put(reversed[--count]);
    });
  }

  template <typename Other>
  void PutField(const Directive& directive, std::basic_string_view<Other> text) {
    Justify(directive, text.size(), [&] {
      for (const Other character : text) Put(Unit(character));
    });
  }

  void Justify(const Directive& directive, size_t length, auto putContent) {
    const size_t padding = Shortfall(length, directive.Width);
    if (!directive.LeftJustify) Repeat(u' ', padding);
    putContent();
    if (directive.LeftJustify) Repeat(u' ', padding);
  }

  static size_t Shortfall(size_t have, size_t want) { return want > have ? want - have : 0; }

  void Repeat(char16_t character, size_t count) {
    while (count-- != 0) Put(character);
  }

  void Put(char16_t character) {
    const bool fits = Unit(static_cast<Char>(character)) == character;
    if (length_ < buffer_.size()) buffer_[length_] = fits ? static_cast<Char>(character) : '?';
    ++length_;
  }

  std::span<Char> buffer_;
  std::basic_string_view<Char> format_;
  FormatArguments arguments_;
  size_t next_ = 0;
  size_t length_ = 0;
};

}  // namespace

size_t FormatListInto(std::span<char16_t> buffer, std::u16string_view format,
                      FormatArguments arguments) {
  return Printer(buffer, format, arguments).Run();
}

size_t FormatListInto(std::span<char> buffer, std::string_view format, FormatArguments arguments) {
  return Printer(buffer, format, arguments).Run();
}

std::u16string FormatList(std::u16string_view format, FormatArguments arguments) {
  std::u16string text(FormatListInto(std::span<char16_t>(), format, arguments), u'\0');
  FormatListInto(std::span(text.data(), text.size() + 1), format, arguments);
  return text;
}

}  // namespace qorv
