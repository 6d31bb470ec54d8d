// The variable cache as controls see it: the language is a position and the orders are places.
#include <algorithm>

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/variables/language_table.h"
#include "engine/variables/upcalls.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/text.h"

namespace qorv {

bool gSetupValueChanged = false;

namespace {

using enum VariableIndex;

// These count or mark the items of generated lists, or report a state. They hold no setting.
constexpr VariableId kBookkeepingVariables[] = {
    CallbackList,  DeleteBootOption, AddBootOption,      BootManager,
    BootNowCount,  LegacyDev,        PlatformLangCodes,  LegacyGroup,
    SystemAccess,  DynamicPageCount, DriverHealthCount,  DriverHealthControllerCount,
    DriverManager, AddDriverOption,  DeleteDriverOption, ExitAction,
    ShellLaunch,   SecureVarPresent, ResetRequest,       BoardStatus,
};

uint16_t FirstWord(ByteSpan bytes) {
  uint16_t word = 0;
  CopyBytes(MutableBytesOf(word), bytes);
  return word;
}

void ReadLanguagePosition(MutableByteSpan to) {
  const Buffer stored = GetSetupVariable(PlatformLang);
  const auto language =
      std::ranges::find(LanguageTable, AsciiFromBytes(stored), &LanguageEntry::Code);
  if (language == LanguageTable.end()) return;
  std::ranges::fill(to, 0);
  CopyBytes(to, BytesOf(static_cast<uint16_t>(language - LanguageTable.begin())));
}

// Bytes that are no position in the language table are taken for the code itself.
Status WriteLanguage(ByteSpan from) {
  if (const uint16_t position = FirstWord(from); position < LanguageTable.size()) {
    const std::string& code = LanguageTable[position].Code;
    return SetSetupVariable(PlatformLang, BytesOfRange(std::span(code.c_str(), code.size() + 1)));
  }
  return SetSetupVariable(PlatformLang, from);
}

Status ReplaceOrder(VariableId variable, Buffer order) {
  if (!order) return Status::InvalidParameter;
  VariableCache[variable] = std::move(order);
  return Status::Success;
}

Status WriteValue(VariableId variable, uint32_t offset, ByteSpan from) {
  if (from.empty()) return Status::InvalidParameter;
  if (variable == PlatformLang) return WriteLanguage(from);
  if (variable == BootOrder)
    return ReplaceOrder(variable, MoveBootOrderItem(offset, FirstWord(from)));
  if (variable == DriverOrder)
    return ReplaceOrder(variable, MoveDriverOrderItem(offset, FirstWord(from)));
  if (variable == LegacyDevOrder)
    return ReplaceOrder(variable, SetLegacyDevOrderValue(offset, FirstWord(from)));
  return CopyCacheBytes(VariableCache, variable, offset, from);
}

}  // namespace

Status GetVariableBytes(VariableId variable, uint32_t offset, MutableByteSpan to,
                        ValueSource source) {
  const bool current = source == ValueSource::Current && EnsureVariableCache();
  RETURN_IF_ERROR(CopyCacheBytes(to, current ? VariableCache : StdDefaultsCache, variable, offset));
  if (variable == PlatformLang) ReadLanguagePosition(to);
  return Status::Success;
}

Status SetVariableBytes(VariableId variable, uint32_t offset, ByteSpan from) {
  const Status status = WriteValue(variable, offset, from);
  if (std::ranges::count(kBookkeepingVariables, variable) == 0) {
    CallHook(HOOK_SETUP_VARIABLE_CHANGED);
    gSetupValueChanged = true;
  }
  return status;
}

}  // namespace qorv
