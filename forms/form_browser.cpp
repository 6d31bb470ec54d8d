#include "forms/form_browser.h"

#include <algorithm>

#include "engine/strings/hii_protocols.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "forms/callback_state.h"
#include "forms/config_strings.h"
#include "forms/form_data.h"
#include "forms/front_end.h"
#include "forms/messages.h"
#include "forms/parser/form_sets.h"
#include "generated/setup_layout.h"
#include "platform/handles.h"
#include "platform/scope_exit.h"
#include "platform/text.h"

namespace qorv {
namespace {

using Browser = efi::FormBrowser2Protocol;

Status EFIAPI SendForm(const Browser*, const efi::HiiHandle* handles, size_t count,
                       const Guid* formSetGuid, uint16_t /*formId*/, const efi::ScreenDescriptor*,
                       efi::BrowserActionRequest* request) {
  if (request) *request = efi::BrowserActionRequest::None;
  if (IsSetupRunning()) {
    IgnoreStatus(ShowFormMessage(u"SendForm Unsupported",
                                 u"SendForm Not suppored Nestedly or from Valid Setup Context!"));
    return Status::Unsupported;
  }
  if (!handles || count == 0) return Status::InvalidParameter;

  std::vector<efi::HiiHandle> withForms(handles, handles + count);
  std::erase_if(withForms, [](efi::HiiHandle handle) { return !ExportFormPackage(handle); });
  if (withForms.empty()) return Status::NotFound;

  const ScopedValue shown(gSendFormHandles, std::move(withForms));
  const ScopedValue wanted(gSendFormGuid, formSetGuid ? std::optional(*formSetGuid) : std::nullopt);
  const Status status = gFormFrontEnd.RunFormBrowserSession();
  // Tables that know only these handles, and the notifications about them, are of no further use.
  FreeFormData();
  FreeNvramVariableCopy();
  return status;
}

// Of several with that name, the calling form set's own; else the last.
std::optional<uint32_t> FindBufferVarstore(const Guid& guid, const char16_t* name) {
  std::optional<uint32_t> found;
  for (uint32_t index = 0; name && index < gVariableList.size(); ++index) {
    const SetupVariableRecord& variable = *gVariableList[index];
    if (variable.Kind & (VARIABLE_KIND_EFI | VARIABLE_KIND_NAME_VALUE)) continue;
    if (variable.Guid != guid || ViewOf(variable.Name) != name) continue;
    found = index;
    if (variable.Handle == gCallbackContext.Handle) break;
  }
  return found;
}

// The blocks of the whole cached value, without the header.
Status BlockToConfigFromCache(const SetupVariableRecord& variable, Buffer cached,
                              std::u16string& blocks) {
  std::u16string request;
  RETURN_IF_ERROR(BuildConfigHeader(variable, request));
  const size_t headerLength = request.size() + 1;
  AppendOffsetWidth(request, 0, variable.Size);
  if (!gHiiConfigRouting) return Status::NotFound;
  if (!cached.Resize(variable.Size)) return Status::OutOfResources;

  PoolPtr<char16_t> results;
  const char16_t* progress = nullptr;
  RETURN_IF_ERROR(gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, request.c_str(),
                                                   cached.data(), cached.size(), OutPtr(results),
                                                   &progress));
  const std::u16string_view answer = ViewOf(results.get());
  if (answer.size() < headerLength) return Status::NotFound;
  blocks = answer.substr(headerLength);
  return Status::Success;
}

Status RetrieveBlocks(const SetupVariableRecord& variable, Buffer cached, size_t& size,
                      char16_t* data) {
  std::u16string blocks;
  RETURN_IF_ERROR(BlockToConfigFromCache(variable, std::move(cached), blocks));
  const size_t needed = (blocks.size() + 1) * sizeof(char16_t);
  if (std::exchange(size, needed) < needed) return Status::BufferTooSmall;
  CopyText({data, blocks.size() + 1}, blocks);
  return Status::Success;
}

// Nothing is written unless all blocks are sound.
Status ConfigToCacheBlock(uint32_t index, size_t limit, std::u16string_view text) {
  const auto blocks = ParseConfigBlocks(text, limit);
  if (!blocks) return Status::InvalidParameter;
  if (index == ToUnderlying(VariableIndex::LegacyDevOrder) && !ReselectCurrentBootOption())
    return Status::Success;
  for (const ConfigBlock& block : *blocks)
    RETURN_IF_ERROR(SetVariableBytes(index, block.Offset, block.Value));
  return Status::Success;
}

Status EFIAPI BrowserCallback(const Browser*, size_t* size, char16_t* data, bool retrieve,
                              const Guid* guid, const char16_t* name) {
  if (!gInQuestionCallback && !gInConfigCall) return Status::Unsupported;
  if (!size || (*size != 0 && !data)) return Status::InvalidParameter;

  const auto index = guid ? FindBufferVarstore(*guid, name) : gCallbackContext.VariableIndex;
  if (!index) return Status::NotFound;
  const SetupVariableRecord* variable = GetVariableRecord(*index);
  if (!variable) return Status::Success;
  if (variable->Kind & VARIABLE_KIND_EFI) return Status::InvalidParameter;
  Buffer cached = GetVariableCacheEntry(*index);
  if (!cached) return Status::Success;
  if (variable->Kind & VARIABLE_KIND_NAME_VALUE) return Status::Unsupported;

  if (retrieve) return RetrieveBlocks(*variable, std::move(cached), *size, data);
  return ConfigToCacheBlock(*index, std::max<size_t>(variable->Size, cached.size()), ViewOf(data));
}

}  // namespace

efi::FormBrowser2Protocol SetupFormBrowser2 = {SendForm, BrowserCallback};

void UninstallOtherFormBrowser2() {
  const auto handles = LocateHandles<Browser>();
  if (handles.empty()) return;
  if (auto* browser = HandleProtocol<Browser>(handles.front()))
    IgnoreStatus(UninstallProtocol(handles.front(), *browser));
}

}  // namespace qorv
