// Internal Forms Representation: the opcodes of an HII forms package. Opcodes are byte-aligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/guid.h"
#include "platform/string_id.h"

namespace qorv::efi {

enum class IfrOp : uint8_t {
  Form = 0x01,
  Subtitle = 0x02,
  Text = 0x03,
  Image = 0x04,
  OneOf = 0x05,
  Checkbox = 0x06,
  Numeric = 0x07,
  Password = 0x08,
  OneOfOption = 0x09,
  SuppressIf = 0x0A,
  Locked = 0x0B,
  Action = 0x0C,
  ResetButton = 0x0D,
  FormSet = 0x0E,
  Ref = 0x0F,
  NoSubmitIf = 0x10,
  InconsistentIf = 0x11,
  EqIdVal = 0x12,
  EqIdId = 0x13,
  EqIdValList = 0x14,
  And = 0x15,
  Or = 0x16,
  Not = 0x17,
  Rule = 0x18,
  GrayOutIf = 0x19,
  Date = 0x1A,
  Time = 0x1B,
  String = 0x1C,
  Refresh = 0x1D,
  DisableIf = 0x1E,
  ToLower = 0x20,
  ToUpper = 0x21,
  Map = 0x22,
  OrderedList = 0x23,
  Varstore = 0x24,
  VarstoreNameValue = 0x25,
  VarstoreEfi = 0x26,
  VarstoreDevice = 0x27,
  Version = 0x28,
  End = 0x29,
  Match = 0x2A,
  Get = 0x2B,
  Set = 0x2C,
  Read = 0x2D,
  Write = 0x2E,
  Equal = 0x2F,
  NotEqual = 0x30,
  GreaterThan = 0x31,
  GreaterEqual = 0x32,
  LessThan = 0x33,
  LessEqual = 0x34,
  BitwiseAnd = 0x35,
  BitwiseOr = 0x36,
  BitwiseNot = 0x37,
  ShiftLeft = 0x38,
  ShiftRight = 0x39,
  Add = 0x3A,
  Subtract = 0x3B,
  Multiply = 0x3C,
  Divide = 0x3D,
  Modulo = 0x3E,
  RuleRef = 0x3F,
  QuestionRef1 = 0x40,
  QuestionRef2 = 0x41,
  Uint8 = 0x42,
  Uint16 = 0x43,
  Uint32 = 0x44,
  Uint64 = 0x45,
  True = 0x46,
  False = 0x47,
  ToUint = 0x48,
  ToString = 0x49,
  ToBoolean = 0x4A,
  Mid = 0x4B,
  Find = 0x4C,
  Token = 0x4D,
  StringRef1 = 0x4E,
  StringRef2 = 0x4F,
  Conditional = 0x50,
  QuestionRef3 = 0x51,
  Zero = 0x52,
  One = 0x53,
  Ones = 0x54,
  Undefined = 0x55,
  Length = 0x56,
  Dup = 0x57,
  This = 0x58,
  Span = 0x59,
  Value = 0x5A,
  Default = 0x5B,
  DefaultStore = 0x5C,
  FormMap = 0x5D,
  Catenate = 0x5E,
  Guid = 0x5F,
  ModalTag = 0x61,
  RefreshId = 0x62,
};

enum class IfrType : uint8_t {
  Uint8 = 0,
  Uint16 = 1,
  Uint32 = 2,
  Uint64 = 3,
  Boolean = 4,
  Time = 5,
  Date = 6,
  String = 7,
  Other = 8,
  Undefined = 9,
  Action = 10,
  Buffer = 11,
  Ref = 12,
};

inline constexpr Guid kPlatformSetupFormSetGuid = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
inline constexpr Guid kDriverHealthFormSetGuid = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
inline constexpr Guid kUserCredentialFormSetGuid = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;
inline constexpr Guid kStandardFormGuid = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;

// A GUID at any alignment.
struct IfrGuid {
  uint8_t Bytes[sizeof(Guid)];

  Guid Value() const {
    Guid guid;
    std::memcpy(&guid, Bytes, sizeof guid);
    return guid;
  }
};

struct IfrOpHeader {
  static constexpr uint8_t kLengthMask = 0x7F;
  static constexpr uint8_t kScopeBit = 0x80;

  IfrOp Op;
  uint8_t LengthAndScope;

  size_t Length() const { return LengthAndScope & kLengthMask; }
  bool OpensScope() const { return LengthAndScope & kScopeBit; }
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
  const IfrOpHeader* Next() const {
    return reinterpret_cast<const IfrOpHeader*>(Bytes() + Length());
  }
  IfrOpHeader* Next() { return reinterpret_cast<IfrOpHeader*>(Bytes() + Length()); }

  // The whole opcode; `Op` says which layout it has.
  template <typename Layout>
  const Layout& As() const {
    return *reinterpret_cast<const Layout*>(this);
  }
  template <typename Layout>
  Layout& As() {
    return *reinterpret_cast<Layout*>(this);
  }
};

// SUBTITLE and RESET_BUTTON begin like this, and so do TEXT and every question.
struct [[gnu::packed]] IfrStatement {
  IfrOpHeader Header;
  StringId Prompt;
  StringId Help;
};
struct [[gnu::packed]] IfrText {
  IfrStatement Statement;
  StringId TextTwo;
};
struct [[gnu::packed]] IfrResetButton {
  IfrStatement Statement;
  uint16_t DefaultId;
};

struct [[gnu::packed]] IfrQuestion {
  static constexpr uint8_t kReadOnly = 0x01;
  static constexpr uint8_t kCallback = 0x04;
  static constexpr uint8_t kResetRequired = 0x10;
  static constexpr uint16_t kNoOffset = 0xFFFF;

  IfrOpHeader Header;
  StringId Prompt;
  StringId Help;
  uint16_t QuestionId;
  uint16_t VarStoreId;
  uint16_t VarStoreInfo;  // An offset, or the string id of a name.
  uint8_t Flags;
};

// NUMERIC and ONE_OF. Minimum, maximum and step follow, each of the size that `Flags` gives.
struct [[gnu::packed]] IfrNumeric {
  static constexpr uint8_t kSizeMask = 0x03;
  static constexpr uint8_t kDisplayMask = 0x30;
  static constexpr uint8_t kDisplaySigned = 0x00;
  static constexpr uint8_t kDisplayUnsigned = 0x10;
  static constexpr uint8_t kDisplayHex = 0x20;

  IfrQuestion Question;
  uint8_t Flags;
};

struct [[gnu::packed]] IfrCheckbox {
  static constexpr uint8_t kDefault = 0x01;
  static constexpr uint8_t kManufacturingDefault = 0x02;

  IfrQuestion Question;
  uint8_t Flags;
};

// DATE and TIME.
struct [[gnu::packed]] IfrDateTime {
  static constexpr uint8_t kStorageMask = 0x30;
  static constexpr uint8_t kStorageNormal = 0x00;
  static constexpr uint8_t kStorageClock = 0x10;
  static constexpr uint8_t kStorageWakeUp = 0x20;

  IfrQuestion Question;
  uint8_t Flags;
};

struct [[gnu::packed]] IfrPassword {
  IfrQuestion Question;
  uint16_t MinSize;
  uint16_t MaxSize;
};
struct [[gnu::packed]] IfrString {
  IfrQuestion Question;
  uint8_t MinSize;
  uint8_t MaxSize;
};
struct [[gnu::packed]] IfrOrderedList {
  IfrQuestion Question;
  uint8_t MaxContainers;
};

// An ACTION may end after its question header.
struct [[gnu::packed]] IfrAction {
  IfrQuestion Question;
  StringId QuestionConfig;
};

// The opcode's length says how many of these fields a REF has.
struct [[gnu::packed]] IfrRef {
  static constexpr size_t kDynamicLength = 13;
  static constexpr size_t kFormLength = 15;
  static constexpr size_t kQuestionLength = 17;
  static constexpr size_t kFormSetLength = 33;
  static constexpr size_t kDevicePathLength = 35;

  IfrQuestion Question;
  uint16_t FormId;
  uint16_t QuestionId;
  IfrGuid FormSetGuid;
  StringId DevicePath;
};

// The value follows, as wide as `Type` says.
struct [[gnu::packed]] IfrOneOfOption {
  static constexpr uint8_t kDefault = 0x10;
  static constexpr uint8_t kManufacturingDefault = 0x20;
  static constexpr size_t kFullLength = 28;

  IfrOpHeader Header;
  StringId Option;
  uint8_t Flags;
  IfrType Type;
};

// The value follows, unless the scope holds a VALUE expression.
struct [[gnu::packed]] IfrDefault {
  IfrOpHeader Header;
  uint16_t DefaultId;
  IfrType Type;
};

// The class GUIDs follow.
struct [[gnu::packed]] IfrFormSet {
  IfrOpHeader Header;
  IfrGuid Guid;
  StringId Title;
  StringId Help;
  uint8_t Flags;
};
struct [[gnu::packed]] IfrForm {
  IfrOpHeader Header;
  uint16_t FormId;
  StringId Title;
};
struct [[gnu::packed]] IfrFormMapMethod {
  StringId Title;
  IfrGuid Identifier;
};
// One or more IfrFormMapMethod follow.
struct [[gnu::packed]] IfrFormMap {
  IfrOpHeader Header;
  uint16_t FormId;
};

// An ASCII name follows these two.
struct [[gnu::packed]] IfrVarstore {
  IfrOpHeader Header;
  IfrGuid Guid;
  uint16_t VarStoreId;
  uint16_t Size;
};
struct [[gnu::packed]] IfrVarstoreEfi {
  IfrOpHeader Header;
  uint16_t VarStoreId;
  IfrGuid Guid;
  uint32_t Attributes;
  uint16_t Size;  // Absent, like the name, in the oldest form of the opcode.
};
struct [[gnu::packed]] IfrVarstoreNameValue {
  IfrOpHeader Header;
  uint16_t VarStoreId;
  IfrGuid Guid;
};

// INCONSISTENT_IF and NO_SUBMIT_IF.
struct [[gnu::packed]] IfrCheck {
  IfrOpHeader Header;
  StringId Error;
};
struct [[gnu::packed]] IfrEqIdVal {
  IfrOpHeader Header;
  uint16_t QuestionId;
  uint16_t Value;
};
struct [[gnu::packed]] IfrEqIdId {
  IfrOpHeader Header;
  uint16_t QuestionId1;
  uint16_t QuestionId2;
};
// `Count` 16-bit values follow.
struct [[gnu::packed]] IfrEqIdValList {
  IfrOpHeader Header;
  uint16_t QuestionId;
  uint16_t Count;
};
// Either field may be absent.
struct [[gnu::packed]] IfrQuestionRef3 {
  IfrOpHeader Header;
  StringId DevicePath;
  IfrGuid FormSetGuid;
};
// GET and SET.
struct [[gnu::packed]] IfrStorageAccess {
  IfrOpHeader Header;
  uint16_t VarStoreId;
  uint16_t VarStoreInfo;
  IfrType Type;
};

// RULE, RULE_REF, REFRESH, TO_STRING, FIND and SPAN.
struct [[gnu::packed]] IfrByteOperand {
  IfrOpHeader Header;
  uint8_t Value;
};
// STRING_REF1 and VARSTORE_DEVICE.
struct [[gnu::packed]] IfrStringOperand {
  IfrOpHeader Header;
  StringId Value;
};
// QUESTION_REF1.
struct [[gnu::packed]] IfrWordOperand {
  IfrOpHeader Header;
  uint16_t Value;
};
// GUID and REFRESH_ID.
struct [[gnu::packed]] IfrGuidOperand {
  IfrOpHeader Header;
  IfrGuid Guid;
};

// The GUID opcodes that give a form set its class and subclass.
struct [[gnu::packed]] IfrClassExtension {
  static constexpr uint8_t kClass = 3;
  static constexpr uint8_t kSubclass = 4;

  IfrGuidOperand Extension;
  uint8_t Code;
  uint16_t Value;
};

// Question values as they are stored and as a driver's callback sees them.
struct [[gnu::packed]] HiiTime {
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
};
struct [[gnu::packed]] HiiDate {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
};
struct [[gnu::packed]] HiiRef {
  uint16_t QuestionId;
  uint16_t FormId;
  IfrGuid FormSetGuid;
  StringId DevicePath;
};

// A value of type Buffer takes the place of this union and may be longer.
union [[gnu::packed]] IfrValue {
  uint8_t U8;
  uint16_t U16;
  uint32_t U32;
  uint64_t U64;
  HiiTime Time;
  HiiDate Date;
  StringId String;
  HiiRef Ref;
};

static_assert(sizeof(IfrOpHeader) == 2 && sizeof(IfrQuestion) == 13 && sizeof(IfrFormSet) == 23);
static_assert(sizeof(IfrRef) == IfrRef::kDevicePathLength && sizeof(IfrValue) == 22);
static_assert(sizeof(IfrVarstore) == 22 && sizeof(IfrVarstoreEfi) == 26);
static_assert(sizeof(IfrOneOfOption) == 6 && sizeof(IfrDefault) == 5);
static_assert(sizeof(IfrClassExtension) == 21 && sizeof(IfrFormMapMethod) == 18);

}  // namespace qorv::efi
