// Walking opcodes. Everything here relies on the checks of FormPackage, so it is only for opcodes
// of such a package and for copies of them that end in zeros.
#pragma once

#include <concepts>
#include <vector>

#include "platform/bytes.h"
#include "platform/efi/ifr.h"

namespace qorv {

using efi::IfrOp;
using efi::IfrOpHeader;
using efi::IfrType;

// Lets one walk serve both constant and changeable opcodes.
template <typename T>
concept AnyOpcode = std::same_as<std::remove_const_t<T>, IfrOpHeader>;

inline bool IsEndOfCopy(const IfrOpHeader& opcode) { return opcode.Length() == 0; }

// The END of the opcode's scope, or the opcode itself when it opens none.
template <AnyOpcode Opcode>
Opcode* ScopeEnd(Opcode* opcode) {
  for (int depth = opcode->OpensScope(); depth > 0;) {
    opcode = opcode->Next();
    if (IsEndOfCopy(*opcode)) break;
    depth += opcode->Op == IfrOp::End ? -1 : opcode->OpensScope();
  }
  return opcode;
}

// What follows the opcode and its scope.
template <AnyOpcode Opcode>
Opcode* SkipScope(Opcode* opcode) {
  return ScopeEnd(opcode)->Next();
}

// The opcodes from `first` up to `last`, for a range-based loop.
template <AnyOpcode Opcode>
class OpcodeRange {
 public:
  struct Iterator {
    Opcode* At;

    Opcode& operator*() const { return *At; }
    void operator++() { At = At->Next(); }
    bool operator!=(const Iterator& last) const { return At < last.At && !IsEndOfCopy(*At); }
  };

  OpcodeRange(Opcode* first, Opcode* last) : first_(first), last_(last) {}
  Iterator begin() const { return {first_}; }
  Iterator end() const { return {last_}; }

 private:
  Opcode* first_;
  Opcode* last_;
};

// Everything between an opcode and its END, at any depth.
template <AnyOpcode Opcode>
OpcodeRange<Opcode> InsideScope(Opcode& opcode) {
  return {opcode.Next(), ScopeEnd(&opcode)};
}

template <AnyOpcode Opcode>
Opcode* FindInScope(Opcode& opcode, IfrOp wanted) {
  for (Opcode& inner : InsideScope(opcode)) {
    if (inner.Op == wanted) return &inner;
  }
  return nullptr;
}

// The scopes from `outermost` on that are open at `position`, outermost first. None when
// `outermost` closes before.
template <AnyOpcode Opcode>
std::vector<Opcode*> OpenScopes(Opcode* outermost, const IfrOpHeader* position) {
  std::vector<Opcode*> open;
  for (Opcode* opcode = outermost; opcode && opcode < position; opcode = opcode->Next()) {
    if (opcode->Op == IfrOp::End && !open.empty()) open.pop_back();
    if (opcode->OpensScope()) open.push_back(opcode);
    if (open.empty() || IsEndOfCopy(*opcode)) return {};
  }
  return open;
}

// The bytes of an opcode that follow the fixed part `Layout`.
template <typename Layout>
ByteSpan BytesAfter(const IfrOpHeader& opcode) {
  if (opcode.Length() <= sizeof(Layout)) return {};
  return {opcode.Bytes() + sizeof(Layout), opcode.Length() - sizeof(Layout)};
}

constexpr bool IsForm(IfrOp op) { return op == IfrOp::Form || op == IfrOp::FormMap; }

// The conditions that enclose statements.
constexpr bool IsVisibilityCondition(IfrOp op) {
  return op == IfrOp::SuppressIf || op == IfrOp::GrayOutIf || op == IfrOp::DisableIf;
}

constexpr bool IsCheck(IfrOp op) { return op == IfrOp::InconsistentIf || op == IfrOp::NoSubmitIf; }

constexpr bool IsCondition(IfrOp op) { return IsVisibilityCondition(op) || IsCheck(op); }

constexpr bool IsQuestion(IfrOp op) {
  using enum IfrOp;
  return op == OneOf || op == Checkbox || op == Numeric || op == Password || op == Action ||
         op == Ref || op == Date || op == Time || op == String || op == OrderedList;
}

constexpr bool IsInteger(IfrType type) { return type <= IfrType::Uint64; }

// 0 for the types that have no fixed width.
constexpr size_t WidthOfType(IfrType type) {
  if (IsInteger(type)) return size_t{1} << ToUnderlying(type);
  switch (type) {
    case IfrType::Boolean: return sizeof(bool);
    case IfrType::Time: return sizeof(efi::HiiTime);
    case IfrType::Date: return sizeof(efi::HiiDate);
    case IfrType::String: return sizeof(StringId);
    case IfrType::Ref: return sizeof(efi::HiiRef);
    default: return 0;
  }
}

// Of a NUMERIC or ONE_OF.
inline IfrType NumericType(const IfrOpHeader& question) {
  return static_cast<IfrType>(question.As<efi::IfrNumeric>().Flags & efi::IfrNumeric::kSizeMask);
}

// Options of other types count by their first byte.
inline IfrType OptionType(const IfrOpHeader& option) {
  const IfrType type = option.As<efi::IfrOneOfOption>().Type;
  return IsInteger(type) ? type : IfrType::Uint8;
}

constexpr bool IsIntegerConstant(IfrOp op) { return op >= IfrOp::Uint8 && op <= IfrOp::Uint64; }

constexpr IfrType ConstantType(IfrOp op) {
  return static_cast<IfrType>(ToUnderlying(op) - ToUnderlying(IfrOp::Uint8));
}

// A little-endian number of up to `width` of the bytes.
inline uint64_t NumberFrom(ByteSpan bytes, size_t width = sizeof(uint64_t)) {
  uint64_t number = 0;
  CopyBytes(MutableBytesOf(number), bytes.first(width < bytes.size() ? width : bytes.size()));
  return number;
}

}  // namespace qorv
