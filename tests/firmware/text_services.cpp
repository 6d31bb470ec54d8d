// Unicode Collation, for ASCII, and Device Path To Text, in its generic form.

#include <fnmatch.h>

#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/unicode_collation.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "tests/firmware/internal.h"
#include "tests/support/pool_copy.h"

namespace qorv::test {
namespace {

using Collation = efi::UnicodeCollation2Protocol;

int64_t EFIAPI Compare(Collation*, const char16_t* a, const char16_t* b) {
  while (*a != 0 && ToUpperAscii(*a) == ToUpperAscii(*b)) ++a, ++b;
  return ToUpperAscii(*a) - ToUpperAscii(*b);
}

bool EFIAPI Match(Collation*, const char16_t* text, const char16_t* pattern) {
  return fnmatch(Narrow(pattern).c_str(), Narrow(text).c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

void EFIAPI ToLower(Collation*, char16_t* text) {
  for (; *text != 0; ++text) {
    if (*text >= u'A' && *text <= u'Z') *text += u'a' - u'A';
  }
}

void EFIAPI ToUpper(Collation*, char16_t* text) {
  for (; *text != 0; ++text) *text = ToUpperAscii(*text);
}

// The one shortcut that this firmware knows: the PCI root bridge.
std::optional<std::u16string> ShortcutText(const DevicePathNode& node) {
  ByteReader in(node.Data());
  const uint32_t id = in.Le32();
  const uint32_t unit = in.Le32();
  if (node.Kind != efi::DevicePathKind::Acpi || !in.Ok() || id != efi::kPciRootAcpiId)
    return std::nullopt;
  return Format(u"PciRoot(0x%X)", unit);
}

std::u16string NodeToText(const DevicePathNode& node, bool allowShortcuts) {
  if (node.Kind == efi::DevicePathKind::FilePath) return Utf16FromBytes(node.Data());
  if (const auto shortcut = allowShortcuts ? ShortcutText(node) : std::nullopt) return *shortcut;
  std::u16string text = Format(u"Path(%d,%d,", node.Bytes[0], node.Bytes[1]);
  for (const uint8_t byte : node.Data()) text += Format(u"%02X", byte);
  return text + u')';
}

char16_t* EFIAPI PathToText(const efi::DevicePath* path, bool, bool allowShortcuts) {
  std::u16string text;
  for (const DevicePathNode& node : DevicePathNodes(DevicePathBytes(path))) {
    text += (text.empty() ? u"" : u"/") + NodeToText(node, allowShortcuts);
  }
  return PoolCopy(text).release();
}

Collation gCollation{Compare, Match, ToLower, ToUpper, nullptr, nullptr, "en"};
efi::DevicePathToTextProtocol gToText{nullptr, PathToText};

}  // namespace

void InstallTextServices() {
  IgnoreStatus(InstallOnNewHandle(gCollation));
  IgnoreStatus(InstallOnNewHandle(gToText));
}

}  // namespace qorv::test
