// The records that describe setup's variables, pages and controls. The build tool stores them in
// the setup data in exactly this layout, and the form-set parser makes the same ones at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/efi/ifr.h"
#include "platform/efi/types.h"
#include "platform/guid.h"

namespace qorv {

// Bits of SetupVariableRecord::Kind. A buffer varstore has none of the last two.
enum VariableKind : uint32_t {
  VARIABLE_KIND_NEVER_STORED = 0x2,
  VARIABLE_KIND_CACHE_ONLY = 0x4,
  VARIABLE_KIND_EFI = 0x1000,
  VARIABLE_KIND_NAME_VALUE = 0x2000,
};

// Bits of SetupPageRecord::Flags.
enum PageFlags : uint32_t {
  PAGE_FLAG_UNLISTED = 0x01,  // Reached only through a link: never a tab.
  PAGE_FLAG_MODAL = 0x10,
  PAGE_FLAG_DYNAMIC = 0x20,  // Top-level page of a form set that was parsed at run time.
  PAGE_FLAG_STANDARD_MAP = 0x40,
};

enum ControlType : uint16_t {
  CONTROL_TYPE_NONE = 0,
  CONTROL_TYPE_REF = 1,
  CONTROL_TYPE_LABEL = 2,  // Only in the setup data.
  CONTROL_TYPE_TEXT = 3,
  CONTROL_TYPE_DATE = 4,
  CONTROL_TYPE_TIME = 5,
  CONTROL_TYPE_ONE_OF = 6,
  CONTROL_TYPE_SUBTITLE = 8,
  CONTROL_TYPE_INCONSISTENT = 9,
  CONTROL_TYPE_CHECKBOX = 10,
  CONTROL_TYPE_NUMERIC = 11,
  CONTROL_TYPE_PASSWORD = 13,
  CONTROL_TYPE_ORDERED_LIST = 15,
  CONTROL_TYPE_STRING = 19,
  CONTROL_TYPE_NOSUBMIT = 22,
  CONTROL_TYPE_ACTION = 27,
  CONTROL_TYPE_RESET = 28,
  CONTROL_TYPE_RULE = 29,
  CONTROL_TYPE_LINK = 30,  // Only in the setup data.
  CONTROL_TYPE_SPECIAL_CHECKBOX = 31,
};

// Bits and fields of SetupControlRecord::Flags.
enum ControlFlags : uint32_t {
  CONTROL_FLAG_VISIBLE = 0x1,
  CONTROL_FLAG_ACCESS_LEVEL = 0x6,
  CONTROL_FLAG_RESET_REQUIRED = 0x8,
  CONTROL_FLAG_READ_ONLY = 0x10,
  CONTROL_FLAG_CALLBACK = 0x20,
  CONTROL_FLAG_DEFAULT_EXPRESSION = 0x40,
  CONTROL_FLAG_REFRESH_INTERVAL = 0xFF00,
  CONTROL_FLAG_REFRESH_ID = 0x10000,
  CONTROL_FLAG_READ_WRITE_MAP = 0x20000,
};
inline constexpr int kAccessLevelShift = 1;
inline constexpr int kRefreshIntervalShift = 8;

// What a control is to someone who entered with the user password.
enum class ControlAccess : uint8_t { ByConditions, Everyone, GreyedForUser, HiddenForUser };

// The variable index of a question without storage. The variable cache refuses it.
inline constexpr uint32_t kNoVariable = 0xFFFFFFFF;
inline constexpr uint16_t kNoTargetPage = 0xFFFF;
inline constexpr uint16_t kRootPageId = 0;

// The setup data promises no more than 4-byte alignment.
#pragma pack(push, 4)

struct SetupVariableRecord {
  static constexpr size_t kNameCapacity = 40;

  qorv::Guid Guid;
  char16_t Name[kNameCapacity];  // Always terminated.
  uint32_t Attributes;           // 0 stands for non-volatile with boot and run-time access.
  uint32_t VarstoreId;
  uint32_t Kind;
  uint16_t VarStoreInfo;
  uint16_t Reserved0;
  efi::HiiHandle Handle;  // Null until a live form set declares the variable.
  uint16_t Size;
  uint8_t Reserved1[6];
};

// `ControlCount` 32-bit control offsets follow; PageControls() resolves them.
struct SetupPageRecord {
  // The handle of a page whose form set is just being replaced or removed.
  static constexpr uintptr_t kRemovedHandle = 0xFFFF;

  efi::HiiHandle Handle;  // Null: the page has no live form set, and every walk skips it.
  uint16_t FormSetId;
  uint16_t FormId;
  StringId TitleLine;  // Text front end only.
  StringId Title;
  uint16_t PageId;
  uint16_t ParentPageId;
  uint32_t Flags;
  uint32_t Reserved;
  uint32_t ControlCount;

  bool IsRemoved() const { return reinterpret_cast<uintptr_t>(Handle) == kRemovedHandle; }
  bool IsLive() const { return Handle && !IsRemoved(); }
  std::span<const uint32_t> ControlOffsets() const {
    return {reinterpret_cast<const uint32_t*>(this + 1), ControlCount};
  }
};

// The manufacturing default, the standard default and `DefaultStoreCount` entries {16-bit store
// id, value} follow, so copy a control with ControlCopy where its defaults matter.
struct SetupControlRecord {
  efi::HiiHandle Handle;
  uint32_t VariableIndex;
  uint16_t QuestionId;
  StringId DevicePath;
  uint8_t DefaultStoreCount;
  uint8_t Reserved0;
  uint16_t TargetQuestionId;
  ControlType Type;
  uint16_t PageId;
  uint16_t TargetPageId;
  uint16_t Reserved1;
  uint32_t Flags;
  StringId Help;
  uint16_t Reserved2;
  uint16_t StatementKey;  // With SecondKey: where the statement stands in its form.
  uint16_t SecondKey;
  efi::IfrOpHeader* Opcode;     // In the setup data, an offset into the forms package.
  efi::IfrOpHeader* Condition;  // In the setup data, an offset from the opcode.
  uint16_t DefaultWidth;
  uint16_t ValueWidth;  // Equal to DefaultWidth: 0 when the question declares no default.
  StringId Prompt;
  uint16_t Reserved3;

  bool Has(ControlFlags flag) const { return Flags & flag; }
  bool IsCheck() const {
    return Type == CONTROL_TYPE_INCONSISTENT || Type == CONTROL_TYPE_NOSUBMIT;
  }
  ControlAccess Access() const {
    return static_cast<ControlAccess>((Flags & CONTROL_FLAG_ACCESS_LEVEL) >> kAccessLevelShift);
  }
  // In fifths of a second; 0 for none.
  uint8_t RefreshInterval() const { return static_cast<uint8_t>(Flags >> kRefreshIntervalShift); }

  size_t RecordSize() const {
    return sizeof *this + 2 * ValueWidth + DefaultStoreCount * (sizeof(uint16_t) + ValueWidth);
  }
  std::span<const uint8_t> Bytes() const {
    return {reinterpret_cast<const uint8_t*>(this), RecordSize()};
  }
  std::span<const uint8_t> ManufacturingDefault() const {
    return Bytes().subspan(sizeof *this, ValueWidth);
  }
  std::span<const uint8_t> StandardDefault() const {
    return Bytes().subspan(sizeof *this + ValueWidth, ValueWidth);
  }
  std::span<const uint8_t> DefaultStoreEntries() const {
    return Bytes().subspan(sizeof *this + 2 * ValueWidth);
  }
};

struct FormSetKey {
  qorv::Guid Guid;
  uint16_t Class;
  uint16_t Subclass;

  bool operator==(const FormSetKey&) const = default;
};

// Entry k - 1 belongs to form-set key k.
struct FormSetLength {
  uint32_t PackageLength;
  uint32_t Reserved;
};

#pragma pack(pop)

static_assert(sizeof(SetupVariableRecord) == 128);
static_assert(offsetof(SetupVariableRecord, Attributes) == 96);
static_assert(offsetof(SetupVariableRecord, VarStoreInfo) == 108);
static_assert(offsetof(SetupVariableRecord, Handle) == 112);
static_assert(offsetof(SetupVariableRecord, Size) == 120);
static_assert(sizeof(SetupPageRecord) == 32);
static_assert(offsetof(SetupPageRecord, Title) == 14);
static_assert(offsetof(SetupPageRecord, ParentPageId) == 18);
static_assert(offsetof(SetupPageRecord, ControlCount) == 28);
static_assert(sizeof(SetupControlRecord) == 64);
static_assert(offsetof(SetupControlRecord, DefaultStoreCount) == 16);
static_assert(offsetof(SetupControlRecord, Type) == 20);
static_assert(offsetof(SetupControlRecord, Flags) == 28);
static_assert(offsetof(SetupControlRecord, StatementKey) == 36);
static_assert(offsetof(SetupControlRecord, Opcode) == 40);
static_assert(offsetof(SetupControlRecord, Prompt) == 60);
static_assert(sizeof(FormSetKey) == 20 && sizeof(FormSetLength) == 8);

}  // namespace qorv
