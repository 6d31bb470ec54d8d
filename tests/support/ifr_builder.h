// Writes forms opcode by opcode, for tests and probes: `Form(1, Checkbox({.Id = 1}) + ...)`.
// It spells the layouts out by itself, so that a wrong declaration in the driver shows.
#pragma once

#include <vector>

#include "platform/byte_writer.h"
#include "platform/efi/ifr.h"

namespace qorv::test::ifr {

using efi::IfrOp;
using efi::IfrType;

// Builds IFR, the byte code of UEFI forms, as byte vectors that are joined with `+`. Op writes a
// single opcode, WithTail and Scope then patch the length and scope bits in its second byte, and
// the other helpers are put together from these. A tail must therefore be added before the scope,
// or it would land behind the closing End. Values are written as given, without a check of ranges,
// IDs or nesting.
struct Ifr : std::vector<uint8_t> {
  Ifr& operator+=(const Ifr& more) {
    insert(end(), more.begin(), more.end());
    return *this;
  }
  // `first` is taken by value and moved out, so a long chain of `+` keeps extending one buffer.
  friend Ifr operator+(Ifr first, const Ifr& second) { return std::move(first += second); }
};

inline constexpr uint16_t kBufferStore = 1;
inline constexpr uint16_t kNamedStore = 2;
inline constexpr uint8_t kCallback = efi::IfrQuestion::kCallback;

// An opcode with these fields, each as wide as its type.
template <typename... Fields>
Ifr Op(IfrOp op, const Fields&... fields) {
  ByteWriter out;
  // The length counts the two header bytes: two uint16_t fields give 6. The `+ 0` allows an opcode
  // without fields, of length 2. A plain number would be written as a four-byte int, so callers
  // spell out types such as `uint8_t{1}`.
  out.Write(op).U8(2 + (sizeof(Fields) + ... + 0));
  (out.Write(fields), ...);
  return {out.Take()};
}

inline Ifr WithTail(Ifr opcode, ByteSpan tail) {
  opcode.insert(opcode.end(), tail.begin(), tail.end());
  // The length must stay below 128, since the top bit of this byte opens a scope. A varstore named
  // "Settings" has 22 bytes of header and fields and 9 of name, together 31.
  opcode[1] += tail.size();
  return opcode;
}

inline Ifr Scope(Ifr opcode, const Ifr& inside) {
  // The bit goes into the first opcode of the vector, so `opcode` should be a single one. Each
  // scope bit needs its own End.
  opcode[1] |= efi::IfrOpHeader::kScopeBit;
  return std::move(opcode) + inside + Op(IfrOp::End);
}

inline Ifr ScopeIfAny(Ifr opcode, const Ifr& inside) {
  // Without contents both the scope bit and the End are left out, which is a complete opcode too.
  return inside.empty() ? opcode : Scope(opcode, inside);
}

inline Ifr FormSet(const Guid& guid, const Ifr& inside, StringId title = {},
                   const Guid& classGuid = efi::kPlatformSetupFormSetGuid) {
  return Scope(Op(IfrOp::FormSet, guid, title, title, uint8_t{1}, classGuid), inside);
}

inline Ifr Form(uint16_t id, const Ifr& inside = {}, StringId title = {}) {
  return Scope(Op(IfrOp::Form, id, title), inside);
}

inline Ifr Varstore(uint16_t id, const Guid& guid, uint16_t size, std::string_view name) {
  return WithTail(Op(IfrOp::Varstore, guid, id, size), ByteWriter().AsciiString(name).Span());
}

// The ID stands before the GUID here, the other way round from Varstore.
inline Ifr EfiVarstore(uint16_t id, const Guid& guid, uint16_t size, std::string_view name) {
  constexpr uint32_t kStored = 3;
  return WithTail(Op(IfrOp::VarstoreEfi, id, guid, kStored, size),
                  ByteWriter().AsciiString(name).Span());
}

// Action fills this by position and others by name, so the members must keep their order. For the
// name/value store, Offset holds the string ID of the name.
struct Question {
  uint16_t Id = 0;
  uint16_t Offset = 0;
  uint8_t Flags = 0;
  uint16_t Store = kBufferStore;
  StringId Prompt{};
};

template <typename... Fields>
Ifr Ask(IfrOp op, const Question& question, const Fields&... fields) {
  // Every question opcode starts with these fields in this order, and its own fields follow. The
  // prompt doubles as the help text.
  return Op(op, question.Prompt, question.Prompt, question.Id, question.Store, question.Offset,
            question.Flags, fields...);
}

// Sizes of 1, 2, 4 and 8 bytes give 0, 1, 2 and 3, the type codes of the numeric widths.
template <typename T>
constexpr auto kTypeOf = static_cast<IfrType>(__builtin_ctz(sizeof(T)));

template <typename T = uint8_t>
Ifr Numeric(const Question& question, const Ifr& inside = {}, T minimum = 0, T maximum = T(-1),
            T step = 1) {
  // The width in the flags tells a parser how wide the three values after them are, so both must
  // come from the same T. T should be unsigned, for then T(-1) is its highest value, 255 for one
  // byte.
  const uint8_t flags = ToUnderlying(kTypeOf<T>) | efi::IfrNumeric::kDisplayUnsigned;
  return ScopeIfAny(Ask(IfrOp::Numeric, question, flags, minimum, maximum, step), inside);
}

template <typename T = uint8_t>
Ifr OneOf(const Question& question, const Ifr& options) {
  // The choices come from `options`, which should be built with the same T.
  return Scope(Ask(IfrOp::OneOf, question, kTypeOf<T>, T{}, T(-1), T{}), options);
}

// type_identity_t keeps T from being deduced from the value: Option(5) is one byte wide, not an
// int. A wider option has to say so, as in Option<uint16_t>(5).
template <typename T = uint8_t>
Ifr Option(std::type_identity_t<T> value, uint8_t flags = 0, StringId text = {}) {
  return Op(IfrOp::OneOfOption, text, flags, kTypeOf<T>, value);
}

template <typename T = uint8_t>
Ifr Default(uint16_t store, std::type_identity_t<T> value) {
  return Op(IfrOp::Default, store, kTypeOf<T>, value);
}

inline Ifr ComputedDefault(const Ifr& expression) {
  // The default carries no value of its own. Its scope holds a Value opcode whose scope holds the
  // expression, so two End opcodes close it.
  return Scope(Op(IfrOp::Default, uint16_t{0}, IfrType::Other),
               Scope(Op(IfrOp::Value), expression));
}

inline Ifr Checkbox(const Question& question, uint8_t defaults = 0, const Ifr& inside = {}) {
  return ScopeIfAny(Ask(IfrOp::Checkbox, question, defaults), inside);
}

inline Ifr String(const Question& question, uint8_t maximum, const Ifr& inside = {}) {
  return ScopeIfAny(Ask(IfrOp::String, question, uint8_t{0}, maximum, uint8_t{0}), inside);
}

inline Ifr Password(const Question& question, uint16_t maximum) {
  return Ask(IfrOp::Password, question, uint16_t{0}, maximum);
}

inline Ifr Action(uint16_t id, StringId prompt = {}) {
  // An action stores nothing, hence no offset and store 0. The callback flag is what makes the
  // browser tell the driver about it.
  return Ask(IfrOp::Action, {id, efi::IfrQuestion::kNoOffset, kCallback, 0, prompt});
}

template <typename... Fields>
Ifr Ref(uint16_t formId, const Fields&... more) {
  // Further fields lengthen the opcode, and by that length a parser tells the kinds of reference
  // apart.
  return Ask(IfrOp::Ref, {.Store = 0}, formId, more...);
}

inline Ifr SuppressIf(const Ifr& expression, const Ifr& inside) {
  // The expression must come first in the scope, because the statements behind it are the ones it
  // governs.
  return Scope(Op(IfrOp::SuppressIf), expression + inside);
}
inline Ifr GrayOutIf(const Ifr& expression, const Ifr& inside) {
  return Scope(Op(IfrOp::GrayOutIf), expression + inside);
}
inline Ifr Check(IfrOp op, const Ifr& expression, StringId error = {}) {
  return Scope(Op(op, error), expression);
}

inline Ifr Is(uint16_t questionId, uint16_t value) { return Op(IfrOp::EqIdVal, questionId, value); }
inline Ifr Number(uint64_t value) { return Op(IfrOp::Uint64, value); }
inline Ifr Truth(bool value) { return Op(value ? IfrOp::True : IfrOp::False); }

// With its header.
inline std::vector<uint8_t> Package(uint8_t type, ByteSpan contents) {
  // The low 24 bits hold the length, with this header of 4 bytes counted in, and the top 8 the
  // type. Ten bytes of type 2 start with 0x0200000E.
  return ByteWriter()
      .Le32((contents.size() + sizeof(uint32_t)) | type << 24)
      .Bytes(contents)
      .Take();
}

}  // namespace qorv::test::ifr
