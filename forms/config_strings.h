// HII configuration strings: "GUID=...&NAME=...&PATH=..." and then the blocks or names.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/variables/setup_records.h"
#include "platform/efi/hii_config_access.h"
#include "platform/pool.h"

namespace qorv {

// What the driver that registered a package list has on its handle.
Status GetHandleDevicePath(efi::HiiHandle handle, ByteSpan& path);
Status LocateConfigAccess(efi::HiiHandle handle, const efi::HiiConfigAccessProtocol*& access);

std::u16string FormatConfigHeader(const Guid& guid, std::u16string_view name, ByteSpan devicePath);
Status BuildConfigHeader(const SetupVariableRecord& variable, std::u16string& header);
void AppendOffsetWidth(std::u16string& request, size_t offset, size_t width);

// The header that a driver's whole configuration, the answer to a request for everything, gives
// for the store with the GUID and PATH of `header`, when that store has another NAME there. Empty
// when no store or more than one fits, and when the one that fits has the NAME and PATH of one of
// the `declared` headers: a store that forms declare themselves is no other store's.
std::optional<std::u16string> FindRenamedStoreHeader(std::u16string_view configuration,
                                                     std::u16string_view header,
                                                     std::span<const std::u16string> declared = {});

// A driver's answer to a request for a block or a named value. On success `value` has exactly
// `width` bytes; NotFound says that a keyword or the digits are missing.
Status ParseBlockResponse(std::u16string_view response, size_t width, Buffer& value);
Status ParseNameValueResponse(std::u16string_view response, std::u16string_view name, size_t width,
                              Buffer& value);

struct ConfigBlock {
  uint32_t Offset;
  std::vector<uint8_t> Value;
};

// "OFFSET=..&WIDTH=..&VALUE=.." once or more. Empty when that is malformed or a block does not lie
// inside `limit` bytes.
std::optional<std::vector<ConfigBlock>> ParseConfigBlocks(std::u16string_view blocks, size_t limit);

// Takes `prefix` off the front of `text` when it is there.
bool SkipPrefix(std::u16string_view& text, std::u16string_view prefix);
// Takes the hexadecimal digits off the front of `text`.
std::u16string_view TakeHexDigits(std::u16string_view& text);

}  // namespace qorv
