#include "forms/options.h"

#include "engine/strings/hii_strings.h"
#include "forms/conditions.h"
#include "forms/ifr/opcodes.h"
#include "generated/string_ids.h"

namespace qorv {
namespace {

std::vector<const IfrOpHeader*> ShownOptions(const SetupControlRecord& control) {
  std::vector<const IfrOpHeader*> options;
  if (!control.Opcode) return options;
  const IfrOpHeader* suppress = nullptr;
  const IfrOpHeader* suppressEnd = nullptr;
  for (const IfrOpHeader& opcode : InsideScope(*control.Opcode)) {
    if (&opcode == suppressEnd) suppress = nullptr;
    if (opcode.Op == IfrOp::SuppressIf && !suppress) {
      suppress = &opcode;
      suppressEnd = ScopeEnd(suppress);
    }
    if (opcode.Op == IfrOp::OneOfOption &&
        EvaluateOptionCondition(control, suppress, &opcode) != CONDITION_SUPPRESS) {
      options.push_back(&opcode);
    }
  }
  return options;
}

}  // namespace

ControlOptions GetControlOptions(const SetupControlRecord& control) {
  if (control.Opcode && control.Opcode->Op == IfrOp::Checkbox) {
    return {gSetupHiiHandle, {{StringId::Disabled, 0}, {StringId::Enabled, 1}}};
  }
  return {control.Handle, CollectOneOfOptions(control)};
}

std::vector<ControlOption> CollectOneOfOptions(const SetupControlRecord& control) {
  std::vector<ControlOption> options;
  for (const IfrOpHeader* option : ShownOptions(control)) {
    const uint64_t value =
        NumberFrom(BytesAfter<efi::IfrOneOfOption>(*option), WidthOfType(OptionType(*option)));
    options.push_back({option->As<efi::IfrOneOfOption>().Option, value});
  }
  return options;
}

std::optional<OrderedListItemType> GetOrderedListItemType(const SetupControlRecord& control) {
  const auto options = ShownOptions(control);
  if (options.empty()) return std::nullopt;
  const IfrType type = OptionType(*options.front());
  return OrderedListItemType{type, static_cast<uint32_t>(WidthOfType(type))};
}

}  // namespace qorv
