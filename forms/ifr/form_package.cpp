#include "forms/ifr/form_package.h"

#include <algorithm>

#include "engine/strings/hii_protocols.h"
#include "platform/byte_reader.h"

namespace qorv {
namespace {

constexpr size_t kHeaderSize = sizeof(efi::HiiPackageHeader);
constexpr size_t kNumericLimitCount = 3;

// The shortest that an opcode may be, judged by its code alone.
constexpr size_t FixedLength(IfrOp op) {
  using enum IfrOp;
  if (IsIntegerConstant(op)) return sizeof(IfrOpHeader) + WidthOfType(ConstantType(op));
  switch (op) {
    case Form: return sizeof(efi::IfrForm);
    case FormMap: return sizeof(efi::IfrFormMap) + sizeof(efi::IfrFormMapMethod);
    case FormSet: return sizeof(efi::IfrFormSet);
    case Subtitle: return sizeof(efi::IfrStatement);
    case Text: return sizeof(efi::IfrText);
    case ResetButton: return sizeof(efi::IfrResetButton);
    case Action:
    case Ref: return sizeof(efi::IfrQuestion);
    case OneOf:
    case Numeric: return sizeof(efi::IfrNumeric);
    case Checkbox: return sizeof(efi::IfrCheckbox);
    case Date:
    case Time: return sizeof(efi::IfrDateTime);
    case Password: return sizeof(efi::IfrPassword);
    case String: return sizeof(efi::IfrString);
    case OrderedList: return sizeof(efi::IfrOrderedList);
    case OneOfOption: return sizeof(efi::IfrOneOfOption);
    case Default: return sizeof(efi::IfrDefault);
    case Varstore: return sizeof(efi::IfrVarstore);
    case VarstoreEfi: return offsetof(efi::IfrVarstoreEfi, Size);
    case VarstoreNameValue: return sizeof(efi::IfrVarstoreNameValue);
    case InconsistentIf:
    case NoSubmitIf: return sizeof(efi::IfrCheck);
    case EqIdVal:
    case EqIdId:
    case EqIdValList: return sizeof(efi::IfrEqIdVal);
    case Get:
    case Set: return sizeof(efi::IfrStorageAccess);
    case Rule:
    case RuleRef:
    case Refresh:
    case ToString:
    case Find:
    case Span: return sizeof(efi::IfrByteOperand);
    case QuestionRef1:
    case StringRef1:
    case VarstoreDevice: return sizeof(efi::IfrWordOperand);
    case Guid:
    case RefreshId: return sizeof(efi::IfrGuidOperand);
    default: return sizeof(IfrOpHeader);
  }
}

// What the fixed part announces.
size_t AnnouncedLength(const IfrOpHeader& opcode) {
  switch (opcode.Op) {
    case IfrOp::Numeric: return kNumericLimitCount * WidthOfType(NumericType(opcode));
    case IfrOp::OneOfOption: return WidthOfType(OptionType(opcode));
    case IfrOp::EqIdValList: return opcode.As<efi::IfrEqIdValList>().Count * sizeof(uint16_t);
    default: return 0;
  }
}

bool IsComplete(const IfrOpHeader& opcode) {
  const size_t fixed = FixedLength(opcode.Op);
  return opcode.Length() >= fixed && opcode.Length() >= fixed + AnnouncedLength(opcode);
}

bool HasProperScopeBit(const IfrOpHeader& opcode) {
  const IfrOp op = opcode.Op;
  if (op == IfrOp::End) return !opcode.OpensScope();
  return opcode.OpensScope() ||
         !(op == IfrOp::FormSet || op == IfrOp::Rule || IsForm(op) || IsCondition(op));
}

}  // namespace

std::optional<FormPackage> FormPackage::FromBytes(ByteSpan bytes) {
  const auto header = ByteReader(bytes).Read<efi::HiiPackageHeader>();
  if (header.Type != efi::HiiPackageType::Forms || header.Length <= kHeaderSize ||
      header.Length > bytes.size()) {
    return std::nullopt;
  }
  FormPackage package;
  package.bytes_ = Buffer::Copy(bytes.first(header.Length));
  package.isOpcodeStart_ = Buffer::Allocate(header.Length);
  if (!package.bytes_ || !package.isOpcodeStart_ || !package.Validate()) return std::nullopt;
  return package;
}

std::optional<FormPackage> FormPackage::FromPackageList(ByteSpan list) {
  const size_t length = ByteReader(list).Read<efi::HiiPackageList>().Length;
  if (length < sizeof(efi::HiiPackageList) || length > list.size()) return std::nullopt;

  for (ByteSpan rest = list.first(length).subspan(sizeof(efi::HiiPackageList));;) {
    const auto header = ByteReader(rest).Read<efi::HiiPackageHeader>();
    if (header.Type == efi::HiiPackageType::Forms) return FromBytes(rest);
    if (header.Type == efi::HiiPackageType::End || header.Length < kHeaderSize ||
        header.Length > rest.size()) {
      return std::nullopt;
    }
    rest = rest.subspan(header.Length);
  }
}

bool FormPackage::Validate() {
  size_t depth = 0;
  size_t formDepth = 0;  // of the open form's statements; 0 outside a form
  size_t formSetCount = 0;
  for (size_t offset = kHeaderSize; offset < Length();) {
    const size_t room = Length() - offset;
    if (room < sizeof(IfrOpHeader)) return false;
    isOpcodeStart_[offset] = true;
    const IfrOpHeader& opcode = *OpcodeAt(offset);
    if (opcode.Length() > room || !IsComplete(opcode) || !HasProperScopeBit(opcode)) return false;

    if (opcode.Op == IfrOp::FormSet) {
      if (depth != 0) return false;
      ++formSetCount;
    } else if (formSetCount == 0) {
      return false;
    } else if (IsForm(opcode.Op)) {
      if (formDepth != 0) return false;
      formDepth = depth + 1;
      if (formSetCount == 1) formIds_.push_back(uint16_t{opcode.As<efi::IfrFormMap>().FormId});
    } else if (opcode.Op == IfrOp::End) {
      if (depth == 0) return false;
      if (depth-- == formDepth) formDepth = 0;
    }
    depth += opcode.OpensScope();
    offset += opcode.Length();
  }
  return depth == 0;
}

IfrOpHeader& FormPackage::FormSet() { return *OpcodeAt(kHeaderSize); }

IfrOpHeader* FormPackage::OpcodeAt(uint64_t offset) {
  if (offset >= Length() || !isOpcodeStart_[offset]) return nullptr;
  return reinterpret_cast<IfrOpHeader*>(&bytes_[offset]);
}

bool FormPackage::HasForm(uint16_t formId) const {
  return std::find(formIds_.begin(), formIds_.end(), formId) != formIds_.end();
}

std::optional<FormPackage> ExportFormPackage(efi::HiiHandle handle) {
  // A null handle would export the whole database.
  if (!handle || Failed(LocateHiiProtocols())) return std::nullopt;
  efi::HiiPackageList probe{};
  size_t size = sizeof probe;
  if (gHiiDatabase->ExportPackageLists(gHiiDatabase, handle, &size, &probe) !=
      Status::BufferTooSmall) {
    return std::nullopt;
  }
  Buffer list = Buffer::Allocate(size);
  if (!list || Failed(gHiiDatabase->ExportPackageLists(gHiiDatabase, handle, &size, list.data()))) {
    return std::nullopt;
  }
  return FormPackage::FromPackageList(list);
}

std::vector<efi::HiiHandle> ListAllHiiHandles() {
  std::vector<efi::HiiHandle> handles;
  size_t size = 0;
  const auto list = [&] {
    return gHiiDatabase->ListPackageLists(gHiiDatabase, efi::HiiPackageType::All, nullptr, &size,
                                          handles.data());
  };
  if (Failed(LocateHiiProtocols()) || list() != Status::BufferTooSmall) return {};
  handles.resize(size / sizeof(efi::HiiHandle));
  if (Failed(list())) return {};
  return handles;
}

}  // namespace qorv
