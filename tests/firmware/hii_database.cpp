// The HII Database and HII String protocols.

#include <algorithm>
#include <list>
#include <map>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/device_path.h"
#include "platform/efi/hii_image.h"
#include "platform/efi/hii_string.h"
#include "platform/handles.h"
#include "tests/firmware/internal.h"

namespace qorv::test {
namespace {

using efi::HiiHandle;
using efi::HiiNotifyType;
using efi::HiiPackageType;
using Database = const efi::HiiDatabaseProtocol;
using Strings = const efi::HiiStringProtocol;

struct Package {
  HiiPackageType Type;
  std::vector<uint8_t> Bytes;
};

struct Language {
  std::string Codes;  // the primary one first, separated by semicolons
  std::map<uint16_t, std::u16string> Texts;
  uint16_t LastId = 0;

  std::string Primary() const { return Codes.substr(0, Codes.find(';')); }
};

// String packages are exported as they were given; the String protocol works on `Languages`.
struct PackageList {
  Guid Name;
  efi::Handle Driver;
  std::list<Package> Packages;
  std::vector<Language> Languages;
};

struct Watch {
  HiiPackageType Type;
  efi::HiiNotify Notify;
  HiiNotifyType What;
};

auto& gLists = *new std::map<HiiHandle, PackageList>;
auto& gWatches = *new std::list<Watch>;
uintptr_t gLastHandle = 0x100000;

PackageList* Find(HiiHandle handle) { return gLists.contains(handle) ? &gLists[handle] : nullptr; }

Language ParseStringPackage(ByteSpan package) {
  constexpr size_t kBlocksOffsetField = 8;
  constexpr size_t kLanguageField = 46;
  enum Block : uint8_t { kEnd = 0x00, kUtf16 = 0x14, kSkip2 = 0x21, kSkip1 = 0x22 };
  ByteReader in(package);
  in.Seek(kBlocksOffsetField);
  const uint32_t blocks = in.Le32();
  in.Seek(kLanguageField);
  Language language{in.AsciiString()};
  in.Seek(blocks);
  for (;;) {
    switch (in.U8()) {
      case kEnd: return language;
      case kUtf16: language.Texts[++language.LastId] = in.Utf16String(); break;
      case kSkip2: language.LastId += in.Le16(); break;
      case kSkip1: language.LastId += in.U8(); break;
      default: Violation("a string block that the host firmware does not know");
    }
  }
}

std::list<Package> SplitPackages(const efi::HiiPackageList* list) {
  ByteReader in({reinterpret_cast<const uint8_t*>(list), list->Length});
  in.Skip(sizeof(*list));
  std::list<Package> packages;
  for (;;) {
    const auto header = ByteReader(in).Read<efi::HiiPackageHeader>();
    const ByteSpan bytes = in.Bytes(header.Length);
    if (bytes.size() < sizeof(header) || header.Type == HiiPackageType::End) return packages;
    packages.push_back({header.Type, {bytes.begin(), bytes.end()}});
  }
}

void Announce(HiiHandle handle, const Package& package, HiiNotifyType what) {
  for (const Watch& watch : std::list(gWatches)) {
    if (watch.Type != package.Type || watch.What != what) continue;
    const auto* header = reinterpret_cast<const efi::HiiPackageHeader*>(package.Bytes.data());
    IgnoreStatus(watch.Notify(package.Type, nullptr, header, handle, what));
  }
}

void AddPackages(HiiHandle handle, const std::list<Package>& packages, HiiNotifyType what) {
  PackageList& list = gLists[handle];
  for (const Package& package : packages) {
    if (package.Type == HiiPackageType::Strings)
      list.Languages.push_back(ParseStringPackage(package.Bytes));
    Announce(handle, list.Packages.emplace_back(package), what);
  }
}

void RemovePackages(HiiHandle handle, HiiPackageType type) {
  PackageList& list = gLists[handle];
  const auto goes = [&](const Package& package) {
    return type == HiiPackageType::All || package.Type == type;
  };
  for (const Package& package : list.Packages) {
    if (goes(package)) Announce(handle, package, HiiNotifyType::RemovePack);
  }
  list.Packages.remove_if(goes);
  if (type == HiiPackageType::Strings) list.Languages.clear();
}

Status EFIAPI NewPackageList(Database*, const efi::HiiPackageList* list, efi::Handle driver,
                             HiiHandle* handle) {
  for (const auto& [other, known] : gLists) {
    if (known.Name == list->ListGuid && known.Driver == driver) return Status::InvalidParameter;
  }
  std::list<Package> packages = SplitPackages(list);
  if (const ByteSpan path = DevicePathOf(driver); !path.empty()) {
    const efi::HiiPackageHeader header{static_cast<uint16_t>(sizeof(header) + path.size()),
                                       HiiPackageType::DevicePath};
    packages.push_back({header.Type, ByteWriter().Write(header).Bytes(path).Take()});
  }
  const auto added = reinterpret_cast<HiiHandle>(gLastHandle += sizeof(void*));
  gLists[added] = {list->ListGuid, driver};
  AddPackages(added, packages, HiiNotifyType::NewPack);
  *handle = added;
  return Status::Success;
}

Status EFIAPI RemovePackageList(Database*, HiiHandle handle) {
  if (Find(handle) == nullptr) return Status::NotFound;
  RemovePackages(handle, HiiPackageType::All);
  gLists.erase(handle);
  return Status::Success;
}

Status EFIAPI UpdatePackageList(Database*, HiiHandle handle, const efi::HiiPackageList* list) {
  if (Find(handle) == nullptr) return Status::NotFound;
  const std::list<Package> packages = SplitPackages(list);
  for (const Package& package : packages) RemovePackages(handle, package.Type);
  AddPackages(handle, packages, HiiNotifyType::AddPack);
  return Status::Success;
}

Status EFIAPI ListPackageLists(Database*, HiiPackageType type, const Guid*, size_t* size,
                               HiiHandle* buffer) {
  std::vector<HiiHandle> handles;
  for (const auto& [handle, list] : gLists) {
    if (type == HiiPackageType::All || std::ranges::count(list.Packages, type, &Package::Type) != 0)
      handles.push_back(handle);
  }
  return handles.empty() ? Status::NotFound : CopyOut(BytesOfRange(handles), size, buffer);
}

Status EFIAPI ExportPackageLists(Database*, HiiHandle wanted, size_t* size, void* buffer) {
  if (wanted != nullptr && Find(wanted) == nullptr) return Status::NotFound;
  ByteWriter out;
  for (const auto& [handle, list] : gLists) {
    if (wanted != nullptr && handle != wanted) continue;
    ByteWriter packages;
    for (const Package& package : list.Packages) packages.Bytes(package.Bytes);
    packages.Write(efi::HiiPackageHeader{sizeof(efi::HiiPackageHeader), HiiPackageType::End});
    out.Write(list.Name).Le32(sizeof(efi::HiiPackageList) + packages.Size()).Bytes(packages.Span());
  }
  return CopyOut(out.Span(), size, buffer);
}

Status EFIAPI RegisterPackageNotify(Database*, HiiPackageType type, const Guid*,
                                    efi::HiiNotify notify, HiiNotifyType what,
                                    efi::Handle* registration) {
  *registration = reinterpret_cast<efi::Handle>(&gWatches.emplace_back(Watch{type, notify, what}));
  return Status::Success;
}

Status EFIAPI UnregisterPackageNotify(Database*, efi::Handle registration) {
  const void* wanted = registration;
  return gWatches.remove_if([&](const Watch& watch) { return &watch == wanted; }) != 0
             ? Status::Success
             : Status::NotFound;
}

Status EFIAPI GetPackageListHandle(Database*, HiiHandle handle, efi::Handle* driver) {
  if (Find(handle) == nullptr) return Status::InvalidParameter;
  *driver = Find(handle)->Driver;
  return Status::Success;
}

Language* FindLanguage(HiiHandle handle, const char* code) {
  if (Find(handle) == nullptr) return nullptr;
  auto& languages = Find(handle)->Languages;
  const auto language = std::ranges::find(languages, std::string(code), &Language::Primary);
  return language != languages.end() ? &*language : nullptr;
}

// The new id is taken in every language, and has an empty text in the others.
Status EFIAPI NewString(Strings*, HiiHandle handle, StringId* id, const char* code, const char16_t*,
                        const char16_t* text, const efi::FontInfo*) {
  if (Find(handle) == nullptr) return Status::NotFound;
  auto& languages = Find(handle)->Languages;
  if (FindLanguage(handle, code) == nullptr) languages.push_back({code});
  const uint16_t next = std::ranges::max_element(languages, {}, &Language::LastId)->LastId + 1;
  if (next == 0) return Status::OutOfResources;
  for (Language& language : languages) {
    language.LastId = next;
    language.Texts[next] = language.Primary() == code ? text : u"";
  }
  *id = StringId{next};
  return Status::Success;
}

Status EFIAPI GetString(Strings*, const char* code, HiiHandle handle, StringId id, char16_t* text,
                        size_t* size, efi::FontInfo** font) {
  if (id == kNoString || handle == nullptr) return Status::InvalidParameter;
  if (font != nullptr) *font = nullptr;
  const auto has = [&](const Language& language) {
    return language.Texts.contains(ToUnderlying(id));
  };
  if (Language* language = FindLanguage(handle, code); language != nullptr && has(*language)) {
    return CopyOut(TerminatedBytes(language->Texts[ToUnderlying(id)]), size, text);
  }
  const bool inAnother =
      Find(handle) != nullptr && std::ranges::any_of(Find(handle)->Languages, has);
  return inAnother ? Status::InvalidLanguage : Status::NotFound;
}

Status EFIAPI SetString(Strings*, HiiHandle handle, StringId id, const char* code,
                        const char16_t* text, const efi::FontInfo*) {
  if (id == kNoString || handle == nullptr || text == nullptr) return Status::InvalidParameter;
  Language* language = FindLanguage(handle, code);
  if (language == nullptr || ToUnderlying(id) > language->LastId) return Status::NotFound;
  language->Texts[ToUnderlying(id)] = text;
  return Status::Success;
}

Status CopyCodes(const std::string& codes, char* buffer, size_t* size) {
  return CopyOut(ByteWriter().AsciiString(codes).Span(), size, buffer);
}

Status EFIAPI GetLanguages(Strings*, HiiHandle handle, char* buffer, size_t* size) {
  if (Find(handle) == nullptr || Find(handle)->Languages.empty()) return Status::NotFound;
  std::string codes;
  for (const Language& language : Find(handle)->Languages) codes += ';' + language.Codes;
  return CopyCodes(codes.substr(1), buffer, size);
}

Status EFIAPI GetSecondaryLanguages(Strings*, HiiHandle handle, const char* code, char* buffer,
                                    size_t* size) {
  const Language* language = FindLanguage(handle, code);
  if (language == nullptr || language->Codes == code) return Status::InvalidLanguage;
  return CopyCodes(language->Codes.substr(language->Primary().size() + 1), buffer, size);
}

efi::HiiDatabaseProtocol gDatabase{NewPackageList,
                                   RemovePackageList,
                                   UpdatePackageList,
                                   ListPackageLists,
                                   ExportPackageLists,
                                   RegisterPackageNotify,
                                   UnregisterPackageNotify,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   GetPackageListHandle};
efi::HiiStringProtocol gStrings{NewString, GetString, SetString, GetLanguages,
                                GetSecondaryLanguages};
efi::HiiImageProtocol gImages;

}  // namespace

void InstallHiiDatabase() {
  IgnoreStatus(InstallOnNewHandle(gDatabase));
  IgnoreStatus(InstallOnNewHandle(gStrings));
  IgnoreStatus(InstallOnNewHandle(gImages));
}

std::vector<ByteSpan> HiiPackages(HiiPackageType type) {
  std::vector<ByteSpan> found;
  for (const auto& [handle, list] : gLists) {
    for (const Package& package : list.Packages) {
      if (package.Type == type) found.emplace_back(package.Bytes);
    }
  }
  return found;
}

}  // namespace qorv::test
