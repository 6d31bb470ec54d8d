#include "forms/varstores.h"

#include <vector>

#include "engine/strings/hii_protocols.h"
#include "engine/util/config_hex.h"
#include "engine/variables/form_tables.h"
#include "forms/callback_state.h"
#include "forms/config_strings.h"
#include "platform/format.h"
#include "platform/scope_exit.h"
#include "platform/text.h"

namespace qorv {
namespace {

bool IsNameValue(const SetupVariableRecord& variable) {
  return variable.Kind & VARIABLE_KIND_NAME_VALUE;
}

Status Extract(const SetupVariableRecord& variable, const std::u16string& request,
               PoolPtr<char16_t>& results) {
  const ScopedValue context(gCallbackContext, {variable.Handle, 0});
  const ScopedValue inCall(gInConfigCall, true);
  const char16_t* progress = nullptr;
  char16_t* answer = nullptr;
  if (IsNameValue(variable)) {
    const efi::HiiConfigAccessProtocol* access = nullptr;
    RETURN_IF_ERROR(LocateConfigAccess(variable.Handle, access));
    RETURN_IF_ERROR(access->ExtractConfig(access, request.c_str(), &progress, &answer));
  } else {
    if (!gHiiConfigRouting) return Status::NotFound;
    RETURN_IF_ERROR(
        gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, request.c_str(), &progress, &answer));
  }
  // After a failure some drivers leave a pointer here that they have freed themselves.
  results.reset(answer);
  return Status::Success;
}

// The headers of the other stores that forms declare with the variable's GUID, of every kind: a
// driver may list its firmware variables and named values beside its buffers.
std::vector<std::u16string> OtherStoreHeaders(const SetupVariableRecord& variable) {
  std::vector<std::u16string> headers;
  for (const SetupVariableRecord* other : gVariableList) {
    std::u16string header;
    if (other != &variable && other->Handle && other->Guid == variable.Guid &&
        Succeeded(BuildConfigHeader(*other, header)))
      headers.push_back(std::move(header));
  }
  return headers;
}

// Some drivers keep a store under another NAME than the one that their forms declare, and answer
// only to that one. Asked for all of its settings, such a driver shows which.
std::optional<std::u16string> AskDriverForStoreHeader(const SetupVariableRecord& variable,
                                                      const std::u16string& header) {
  if (IsNameValue(variable)) return std::nullopt;
  const efi::HiiConfigAccessProtocol* access = nullptr;
  if (Failed(LocateConfigAccess(variable.Handle, access))) return std::nullopt;
  const ScopedValue context(gCallbackContext, {variable.Handle, 0});
  const ScopedValue inCall(gInConfigCall, true);
  const char16_t* progress = nullptr;
  char16_t* answer = nullptr;
  if (Failed(access->ExtractConfig(access, nullptr, &progress, &answer))) return std::nullopt;
  const PoolPtr<char16_t> everything(answer);
  return FindRenamedStoreHeader(ViewOf(everything.get()), header, OtherStoreHeaders(variable));
}

// Sends `send` the header of the variable's store, and once more the driver's own when the driver
// did not know the first. `send` gives the driver's own status, so that an answer that the engine
// cannot use is not taken for one that names no store.
template <typename Send>
Status WithStoreHeader(const SetupVariableRecord& variable, Send send) {
  std::u16string header;
  RETURN_IF_ERROR(BuildConfigHeader(variable, header));
  const Status status = send(header);
  if (status != Status::NotFound) return status;
  const auto renamed = AskDriverForStoreHeader(variable, header);
  return renamed ? send(*renamed) : status;
}

}  // namespace

Status ExtractVarstoreBlock(const SetupVariableRecord& variable, Buffer& value, uint32_t offset,
                            uint32_t width) {
  if (width == 0) return Status::InvalidParameter;
  PoolPtr<char16_t> results;
  RETURN_IF_ERROR(WithStoreHeader(variable, [&](std::u16string request) {
    if (IsNameValue(variable)) {
      request += Format(u"&%s", ViewOf(variable.Name));
    } else {
      AppendOffsetWidth(request, offset, width);
    }
    return Extract(variable, request, results);
  }));
  const std::u16string_view response = ViewOf(results.get());
  const Status parsed = IsNameValue(variable)
                            ? ParseNameValueResponse(response, variable.Name, width, value)
                            : ParseBlockResponse(response, width, value);
  // The driver has answered, so it holds the store: an answer without the value is not one that
  // says the driver holds nothing yet.
  return parsed == Status::NotFound ? Status::ProtocolError : parsed;
}

Status RouteVarstoreBlock(const SetupVariableRecord& variable, ByteSpan value) {
  return WithStoreHeader(variable, [&](std::u16string configuration) {
    if (IsNameValue(variable)) {
      configuration += Format(u"&%s=%s&", ViewOf(variable.Name), ValueToConfigHexString(value));
    } else {
      AppendOffsetWidth(configuration, 0, value.size());
      configuration += u"&VALUE=" + BufferToHexStringReversed(value);
    }
    return RouteConfiguration(configuration);
  });
}

Status RouteConfiguration(const std::u16string& configuration) {
  RETURN_IF_ERROR(LocateHiiProtocols());
  if (!gHiiConfigRouting) return Status::NotFound;
  const ScopedValue inCall(gInConfigCall, true);
  const char16_t* progress = nullptr;
  return gHiiConfigRouting->RouteConfig(gHiiConfigRouting, configuration.c_str(), &progress);
}

}  // namespace qorv
