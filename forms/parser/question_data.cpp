#include "forms/parser/question_data.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "forms/questions.h"
#include "platform/byte_writer.h"

namespace qorv {
namespace {

constexpr uint16_t kStandardDefaultId = 0;
// Not the 1 that the forms standard gives it.
constexpr uint16_t kManufacturingDefaultId = 0x20;

constexpr size_t kTicksPerSecond = 5;
// An ACTION under a SUPPRESS_IF that compares with this is called at every tick.
constexpr int16_t kPeriodicActionMark = 11;

using Value = std::vector<uint8_t>;

// Values are kept as long as their opcodes give them, and cut or padded to the final width.
struct Defaults {
  size_t Width = 0;
  Value Manufacturing;
  Value Standard;
  std::vector<std::pair<uint16_t, Value>> Stores;
};

// 0 for a question whose defaults say how wide it is.
size_t OwnWidth(const IfrOpHeader& question) {
  switch (question.Op) {
    case IfrOp::OneOf:
    case IfrOp::Numeric:
    case IfrOp::Checkbox:
    case IfrOp::String: return GetQuestionWidth(&question);
    case IfrOp::OrderedList: {
      const IfrOpHeader* option = FindInScope(question, IfrOp::OneOfOption);
      return question.As<efi::IfrOrderedList>().MaxContainers *
             (option ? WidthOfType(OptionType(*option)) : 1);
    }
    default: return 0;
  }
}

// A text's default is given as a string id, but the question stores the text itself.
Value TextDefault(const SetupControlRecord& control, ByteSpan id) {
  const std::u16string text = HiiText(control.Handle, static_cast<StringId>(NumberFrom(id)));
  return ByteWriter().Utf16String(text).Take();
}

void AddCheckboxDefaults(const efi::IfrCheckbox& checkbox, Defaults& defaults) {
  const bool standard = checkbox.Flags & efi::IfrCheckbox::kDefault;
  const bool manufacturing = checkbox.Flags & efi::IfrCheckbox::kManufacturingDefault;
  defaults.Standard = {standard};
  defaults.Manufacturing = {manufacturing};
  defaults.Width = standard || manufacturing;
}

void AddOptionDefault(const IfrOpHeader& opcode, Defaults& defaults) {
  const uint8_t flags = opcode.As<efi::IfrOneOfOption>().Flags;
  const ByteSpan value = ReadIfrDefaultValue(opcode);
  const auto take = [&](Value& place) {
    place.assign(value.begin(), value.end());
    defaults.Width = value.size();
  };
  if (flags & efi::IfrOneOfOption::kDefault) take(defaults.Standard);
  if (flags & efi::IfrOneOfOption::kManufacturingDefault) take(defaults.Manufacturing);
}

void AddDefault(const IfrOpHeader& opcode, SetupControlRecord& control, Defaults& defaults) {
  const auto& declared = opcode.As<efi::IfrDefault>();
  const ByteSpan constant = ReadIfrDefaultValue(opcode);
  const bool isText = control.Type == CONTROL_TYPE_STRING && declared.Type == IfrType::String;
  Value value = isText ? TextDefault(control, constant) : Value(constant.begin(), constant.end());

  const bool computed = (opcode.OpensScope() && declared.Type > IfrType::Buffer) ||
                        (declared.Type == IfrType::Other && constant.empty());
  if (computed) {
    control.Flags |= CONTROL_FLAG_DEFAULT_EXPRESSION;
  } else if (declared.DefaultId == kStandardDefaultId) {
    defaults.Standard = value;
  } else if (declared.DefaultId == kManufacturingDefaultId) {
    defaults.Manufacturing = value;
  }
  if (!value.empty()) defaults.Width = value.size();
  if (defaults.Stores.size() < UINT8_MAX)
    defaults.Stores.emplace_back(uint16_t{declared.DefaultId}, std::move(value));
}

std::vector<uint8_t> PackDefaults(const Defaults& defaults) {
  ByteWriter out;
  const auto write = [&](ByteSpan value) {
    const size_t kept = std::min(value.size(), defaults.Width);
    out.Bytes(value.first(kept)).Zeros(defaults.Width - kept);
  };
  write(defaults.Manufacturing);
  write(defaults.Standard);
  for (const auto& [id, value] : defaults.Stores) {
    out.Le16(id);
    write(value);
  }
  return out.Take();
}

void SetRefreshInterval(SetupControlRecord& control, size_t ticks) {
  control.Flags &= ~CONTROL_FLAG_REFRESH_INTERVAL;
  control.Flags |= std::min<size_t>(ticks, UINT8_MAX) << kRefreshIntervalShift;
}

void ReadQuestionHeader(const efi::IfrQuestion& question, SetupControlRecord& control) {
  if (question.Flags & efi::IfrQuestion::kResetRequired)
    control.Flags |= CONTROL_FLAG_RESET_REQUIRED;
  if (question.Flags & efi::IfrQuestion::kReadOnly) control.Flags |= CONTROL_FLAG_READ_ONLY;
  if (question.Flags & efi::IfrQuestion::kCallback) control.Flags |= CONTROL_FLAG_CALLBACK;

  if (GetDateTimeStorage(control.Opcode) == efi::IfrDateTime::kStorageClock) {
    SetRefreshInterval(control, kTicksPerSecond);
  } else if (control.Type == CONTROL_TYPE_ACTION &&
             GetSuppressIfEqIdValue(control.Condition, control.Opcode) == kPeriodicActionMark) {
    SetRefreshInterval(control, 1);
  }
}

void ReadScope(SetupControlRecord& control, Defaults& defaults) {
  for (const IfrOpHeader& opcode : InsideScope(*control.Opcode)) {
    switch (opcode.Op) {
      case IfrOp::OneOfOption: AddOptionDefault(opcode, defaults); break;
      case IfrOp::Default: AddDefault(opcode, control, defaults); break;
      case IfrOp::Locked: control.Flags |= CONTROL_FLAG_READ_ONLY; break;
      case IfrOp::Refresh:
        SetRefreshInterval(control, opcode.As<efi::IfrByteOperand>().Value * kTicksPerSecond);
        break;
      case IfrOp::RefreshId: control.Flags |= CONTROL_FLAG_REFRESH_ID; break;
      case IfrOp::VarstoreDevice:
        if (control.DevicePath == kNoString)
          control.DevicePath = opcode.As<efi::IfrStringOperand>().Value;
        break;
      default: break;
    }
  }
}

ByteSpan LeadingConstant(const IfrOpHeader& defaultOpcode) {
  if (!defaultOpcode.OpensScope()) return {};
  const IfrOpHeader& value = *defaultOpcode.Next();
  if (value.Op != IfrOp::Value || !value.OpensScope() || !IsIntegerConstant(value.Next()->Op))
    return {};
  return BytesAfter<IfrOpHeader>(*value.Next()).first(WidthOfType(ConstantType(value.Next()->Op)));
}

}  // namespace

ByteSpan ReadIfrDefaultValue(const IfrOpHeader& opcode) {
  const bool isOption = opcode.Op == IfrOp::OneOfOption;
  const IfrType type =
      isOption ? opcode.As<efi::IfrOneOfOption>().Type : opcode.As<efi::IfrDefault>().Type;
  const ByteSpan bytes =
      isOption ? BytesAfter<efi::IfrOneOfOption>(opcode) : BytesAfter<efi::IfrDefault>(opcode);
  if (type == IfrType::Other) return LeadingConstant(opcode);
  return type == IfrType::Buffer ? bytes : bytes.first(std::min(bytes.size(), WidthOfType(type)));
}

std::vector<uint8_t> ParseQuestionData(SetupControlRecord& control, VarstoreMap& varstores) {
  IfrOpHeader& opcode = *control.Opcode;
  efi::IfrQuestion* question = AsQuestion(&opcode);
  Defaults defaults;
  if (question) ReadQuestionHeader(*question, control);
  if (opcode.Op == IfrOp::Checkbox) AddCheckboxDefaults(opcode.As<efi::IfrCheckbox>(), defaults);
  // A subtitle's scope holds other statements, which speak for themselves.
  if (opcode.Op != IfrOp::Subtitle) ReadScope(control, defaults);

  const size_t ownWidth = OwnWidth(opcode);
  if (defaults.Width != 0 && ownWidth != 0) defaults.Width = ownWidth;

  if (question && opcode.Op != IfrOp::Ref) {
    control.VariableIndex = varstores.ResolveQuestionVariable(
        *question, ownWidth != 0 ? ownWidth : GetQuestionWidth(&opcode));
  } else if (defaults.Width != 0) {
    // Loading defaults would otherwise write this one into variable 0.
    control.VariableIndex = kNoVariable;
  }
  control.DefaultWidth = control.ValueWidth = defaults.Width;
  control.DefaultStoreCount = defaults.Stores.size();
  return PackDefaults(defaults);
}

}  // namespace qorv
