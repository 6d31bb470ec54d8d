// A driver with one form set, for tests and probes. It keeps a buffer varstore and named values.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/util/config_hex.h"
#include "platform/device_path.h"
#include "platform/efi/form_browser.h"
#include "platform/efi/hii_config_routing.h"
#include "platform/efi/hii_database.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "tests/support/ifr_builder.h"
#include "tests/support/pool_copy.h"

namespace qorv::test {

// Registers forms and strings with the HII database and then serves their configuration from
// memory. Forms made with the ifr builder pass through FormSet and PackageList into the database.
// Callers of the configuration protocol reach Extract, Route and Notify, which work on Stored and
// NamedValues and consult the `On...` functions that a test may replace. All strings have to be
// added with Text before Install, because an update carries forms only. The object itself is the
// installed interface, so it must stay where it is.
class FormSetDriver : efi::HiiConfigAccessProtocol {
 public:
  static constexpr char kStoreName[] = "Settings";
  static constexpr uint16_t kStoreSize = 64;

  // Value and Request refer to the caller's own storage, so whatever OnCallback writes there
  // reaches the browser.
  struct Call {
    efi::BrowserAction Action;
    uint16_t QuestionId;
    efi::IfrType Type;
    efi::IfrValue& Value;
    efi::BrowserActionRequest& Request;
  };

  // Digits holds the value as it stands in a configuration string. Empty digits mean that the
  // driver has no such value.
  struct NamedValue {
    std::u16string Name;
    std::u16string Digits;
  };

  // The GUID names the form set, its stores and the driver's device path.
  explicit FormSetDriver(const Guid& guid, std::u16string_view title = u"Test device")
      : HiiConfigAccessProtocol{Extract, Route, Notify},
        FormSetGuid(guid),
        Title(Text(title)),
        path_(AppendDevicePathNode({}, efi::DevicePathKind::HardwareVendor, BytesOf(guid))) {}
  // On a device path of its own.
  FormSetDriver(const Guid& guid, std::vector<uint8_t> devicePath) : FormSetDriver(guid) {
    // Replaces the vendor path that the other constructor built. It is installed as it stands, so
    // it must be a whole device path with its end node.
    path_ = std::move(devicePath);
  }
  FormSetDriver(const FormSetDriver&) = delete;

  // Only before Install.
  StringId Text(std::u16string_view text) {
    // String IDs count from 1 in the order of the string package, so the size after the insertion
    // is the new ID. The title gets 1 and the next text 2.
    texts_.emplace_back(text);
    return static_cast<StringId>(texts_.size());
  }

  // A question of the name/value store. Without digits the driver holds no such value until it is
  // written.
  ifr::Question Named(uint16_t id, std::u16string_view name, std::u16string_view digits) {
    NamedValues.push_back({std::u16string(name), std::u16string(digits)});
    const StringId text = Text(name);
    // In a name/value store the offset field holds the string ID of the value's name. The same
    // string serves as the prompt.
    return {.Id = id, .Offset = ToUnderlying(text), .Store = ifr::kNamedStore, .Prompt = text};
  }

  // A form set that declares the buffer varstore and holds `forms`.
  ifr::Ifr FormSet(const ifr::Ifr& forms) const {
    // The varstore comes before the forms, so that it is declared by the time a question refers to
    // it.
    return ifr::FormSet(
        FormSetGuid, ifr::Varstore(ifr::kBufferStore, FormSetGuid, kStoreSize, kStoreName) + forms,
        Title);
  }
  // FormSet does not include this store, so forms with Named questions must add it in front of
  // them.
  ifr::Ifr NamedStore() const {
    return ifr::Op(efi::IfrOp::VarstoreNameValue, ifr::kNamedStore, FormSetGuid);
  }

  Status Install(const ifr::Ifr& forms) { return InstallOpcodes(FormSet(forms)); }

  Status InstallOpcodes(const ifr::Ifr& opcodes) {
    // The protocols go in once. A later Install, for example after Remove, keeps the driver's
    // handle and only adds a new package list.
    if (!Driver) {
      // The firmware keeps this pointer, so path_ must not change from here on.
      RETURN_IF_ERROR(InstallProtocol(Driver, efi::DevicePath::kGuid, path_.data()));
      RETURN_IF_ERROR(InstallProtocol<HiiConfigAccessProtocol>(Driver, *this));
    }
    const auto list = PackageList(opcodes, StringPackage());
    return Database()->NewPackageList(Database(), AsList(list), Driver, &Handle);
  }

  Status Update(const ifr::Ifr& forms) { return UpdateOpcodes(FormSet(forms)); }
  Status UpdateOpcodes(const ifr::Ifr& opcodes) {
    // Without a string package the update leaves the installed strings alone, and the new forms
    // can use only those. The temporary list lives until the call returns.
    return Database()->UpdatePackageList(Database(), Handle, AsList(PackageList(opcodes, {})));
  }
  Status Remove() { return Database()->RemovePackageList(Database(), Handle); }

 private:
  // Before Title, which is its first entry.
  std::vector<std::u16string> texts_;

 public:
  const Guid FormSetGuid;
  const StringId Title;
  efi::Handle Driver = nullptr;
  efi::HiiHandle Handle = nullptr;

  // The name that its configuration answers to. Real drivers may keep their store under another
  // name than the one that their forms declare.
  std::u16string StoreName = Widen(kStoreName);
  // Empty while the driver holds no store: the first write makes it.
  std::vector<uint8_t> Stored = std::vector<uint8_t>(kStoreSize);
  std::vector<NamedValue> NamedValues;
  std::u16string LastConfiguration;  // requested or routed
  // An answer to a request in place of the driver's own, when it gives one.
  std::function<std::optional<std::u16string>(std::u16string_view request)> OnExtract =
      [](std::u16string_view) { return std::nullopt; };
  // Returning an error here makes the browser see the callback fail.
  std::function<Status(const Call&)> OnCallback = [](const Call&) { return Status::Success; };
  // Runs after the new values are stored, so an error from it does not take them back.
  std::function<Status()> OnRoute = [] { return Status::Success; };

 private:
  // Casting through const works whether or not the protocol declares its `self` const.
  static FormSetDriver& Of(Self* self) {
    return const_cast<FormSetDriver&>(static_cast<const FormSetDriver&>(*self));
  }
  static efi::HiiDatabaseProtocol* Database() { return LocateProtocol<efi::HiiDatabaseProtocol>(); }
  static efi::HiiConfigRoutingProtocol* Routing() {
    return LocateProtocol<efi::HiiConfigRoutingProtocol>();
  }
  // Only a view: the bytes must outlive every use of the pointer.
  static const efi::HiiPackageList* AsList(const std::vector<uint8_t>& bytes) {
    return reinterpret_cast<const efi::HiiPackageList*>(bytes.data());
  }

  std::vector<uint8_t> StringPackage() const {
    // The header ends where the strings begin, so both fields hold this size: 4 bytes of package
    // header, 8 for the two fields, 32 for the window, 2 for the ID and 6 for "en-US" with its
    // terminator. Another language tag may need another number.
    constexpr uint32_t kHeaderSize = 52;
    constexpr size_t kLanguageWindowSize = 32;
    constexpr uint8_t kUtf16Block = 0x14;
    ByteWriter out;
    out.Le32(kHeaderSize).Le32(kHeaderSize).Zeros(kLanguageWindowSize).Le16(1).AsciiString("en-US");
    // One block for each text. Its position alone gives the string its ID, so the order must be
    // that of Text, and the zero byte after the loop ends the blocks.
    for (const std::u16string& text : texts_) out.U8(kUtf16Block).Utf16String(text);
    return ifr::Package(ToUnderlying(efi::HiiPackageType::Strings), out.U8(0).Span());
  }

  std::vector<uint8_t> PackageList(const ifr::Ifr& opcodes,
                                   const std::vector<uint8_t>& strings) const {
    // Empty `strings` add nothing, not even a header. The End package must come last.
    ByteWriter packages;
    packages.Bytes(ifr::Package(ToUnderlying(efi::HiiPackageType::Forms), opcodes)).Bytes(strings);
    packages.Bytes(ifr::Package(ToUnderlying(efi::HiiPackageType::End), {}));
    return ByteWriter()
        .Write(FormSetGuid)
        .Le32(sizeof(efi::HiiPackageList) + packages.Size())
        .Bytes(packages.Span())
        .Take();
  }

  // As real drivers do, the store's blocks answer only to its own GUID and name.
  bool IsOwnStore(std::u16string_view text) const {
    // The final `&` makes the name match in full. Without it a store called "Settings2" would pass
    // as "Settings", since its hex digits begin the same way.
    return text.starts_with(Format(u"GUID=%s&NAME=%s&",
                                   BufferToConfigHexString(BytesOf(FormSetGuid)),
                                   NameToConfigHexString(StoreName)));
  }

  // A request for everything.
  Status ExtractAll(char16_t** results) const {
    // A store that does not exist yet cannot be exported, and named values are no part of this
    // answer.
    if (Stored.empty()) return Status::NotFound;
    // One block covers the whole store. The width is hexadecimal, so 64 bytes give
    // OFFSET=0&WIDTH=40.
    const std::u16string request = Format(
        u"GUID=%s&NAME=%s&PATH=%s&OFFSET=0&WIDTH=%x", BufferToConfigHexString(BytesOf(FormSetGuid)),
        NameToConfigHexString(StoreName), BufferToConfigHexString(path_), Stored.size());
    // The request is a local string here, so progress within it must not reach the caller.
    const char16_t* progress = nullptr;
    return Routing()->BlockToConfig(Routing(), request.c_str(), Stored.data(), Stored.size(),
                                    results, &progress);
  }

  static Status EFIAPI Extract(Self* self, const char16_t* request, const char16_t** progress,
                               char16_t** results) {
    FormSetDriver& driver = Of(self);
    *progress = request;
    if (request == nullptr) return driver.ExtractAll(results);
    // Recorded before anything can refuse it, so a test sees failed requests as well. `text` is
    // the member itself and not a copy.
    const std::u16string& text = driver.LastConfiguration = ViewOf(request);
    // The test's answer goes before the named values and the store; nullopt lets them have their
    // turn. The released copy belongs to the caller.
    if (const auto answer = driver.OnExtract(text)) {
      *results = PoolCopy(*answer).release();
      return Status::Success;
    }
    for (const NamedValue& value : driver.NamedValues) {
      // The name has to be the last element. A request that ends in `&Speed` with the digits 05 is
      // answered by the same text with `=05` added.
      if (!text.ends_with(u"&" + value.Name)) continue;
      if (value.Digits.empty()) return Status::NotFound;
      *results = PoolCopy(text + u"=" + value.Digits).release();
      return Status::Success;
    }
    // A request without a block, with another store's header or before the store exists finds
    // nothing.
    if (text.find(u"&OFFSET=") == text.npos || !driver.IsOwnStore(text) || driver.Stored.empty())
      return Status::NotFound;
    return Routing()->BlockToConfig(Routing(), request, driver.Stored.data(), driver.Stored.size(),
                                    results, progress);
  }

  static Status EFIAPI Route(Self* self, const char16_t* configuration, const char16_t** progress) {
    FormSetDriver& driver = Of(self);
    *progress = configuration;
    const std::u16string& text = driver.LastConfiguration = configuration;
    for (NamedValue& value : driver.NamedValues) {
      // With `&` and `=` around it, "Speed" matches neither "MaxSpeed" nor "Speed2".
      const std::u16string key = u"&" + value.Name + u"=";
      if (text.find(key) == text.npos) continue;
      const size_t start = text.find(key) + key.size();
      // The digits end at the next `&`: `&Speed=05&X=1` gives 05. When none follows, find returns
      // npos and substr stops at the end of the text.
      value.Digits = text.substr(start, text.find(u'&', start) - start);
      return driver.OnRoute();
    }
    if (!driver.IsOwnStore(text)) return Status::NotFound;
    // The first write makes a store of 64 zero bytes, so fields that the configuration leaves out
    // read as zero. It exists from then on, even if the conversion below fails.
    if (driver.Stored.empty()) driver.Stored.resize(kStoreSize);
    // Passed by pointer, because ConfigToBlock takes the buffer's length from it and also writes
    // to it.
    size_t size = driver.Stored.size();
    RETURN_IF_ERROR(
        Routing()->ConfigToBlock(Routing(), configuration, driver.Stored.data(), &size, progress));
    return driver.OnRoute();
  }

  static Status EFIAPI Notify(Self* self, efi::BrowserAction action, uint16_t questionId,
                              efi::IfrType type, efi::IfrValue* value,
                              efi::BrowserActionRequest* request) {
    return Of(self).OnCallback({action, questionId, type, *value, *request});
  }

  std::vector<uint8_t> path_;
};

}  // namespace qorv::test
