#include "engine/security/secure_boot_items.h"

#include "engine/security/secure_boot_keys.h"
#include "engine/util/config_hex.h"
#include "engine/variables/variable_cache.h"
#include "forms/callback_state.h"
#include "generated/setup_layout.h"
#include "platform/efi/form_browser.h"
#include "platform/efi/hii_config_routing.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/protocols/question_defaults.h"
#include "platform/scope_exit.h"
#include "platform/variable.h"

namespace qorv {
namespace {

using Setup = SetupLayout;

constexpr Guid kImageSecurityDatabase = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

// In the order of "SecureVarPresent". The factory's values are global, under the name plus
// "Default".
constexpr Variable kKeyVariables[SecureVarPresentLayout::kSize] = {
    {u"dbx", kImageSecurityDatabase}, {u"dbt", kImageSecurityDatabase},
    {u"dbr", kImageSecurityDatabase}, {u"db", kImageSecurityDatabase},
    {u"KEK", efi::kGlobalVariable},   {u"PK", efi::kGlobalVariable},
};
constexpr const char16_t* kModeVariables[] = {u"SetupMode", u"SecureBoot", u"VendorKeys",
                                              u"AuditMode", u"DeployedMode"};

constexpr Variable kSecureVarPresent{SecureVarPresentLayout::kName, SecureVarPresentLayout::kGuid};
constexpr Variable kSecureBootSetup{SecureBootSetupLayout::kName, SecureBootSetupLayout::kGuid};

// The factory programs its choices into one byte of this; an erased bit is the ordinary choice.
constexpr Variable kFactoryConfiguration{u"CNFG", "91B89306-5BAC-4AE0-AAB3-207EC12E989B"_guid};
constexpr size_t kFactoryChoicesOffset = 213;
constexpr uint8_t kErasedChoices = 0xFF;
constexpr uint8_t kLegacySupport = 0x01;
constexpr uint8_t kNoSecureBoot = 0x02;
constexpr uint8_t kNoFastBoot = 0x04;
constexpr uint8_t kNoFactoryKeys = 0x80;

enum BootFilter : uint8_t { kUefiAndLegacyDevices = 0, kUefiDevices = 2 };
enum RomPolicy : uint8_t { kUefiRoms = 1, kLegacyRoms = 2 };

std::array<KeyVariableState, std::size(kKeyVariables)> gSecureVarPresent;

void SetSetupByte(uint32_t offset, uint8_t value) {
  IgnoreStatus(SetVariableBytes(Setup::kIndex, offset, BytesOf(value)));
}

// The browser takes these two calls only from inside a callback.
Status CallBrowser(const Variable& varstore, bool retrieve, size_t& size, char16_t* text) {
  const auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
  if (browser == nullptr) return Status::NotFound;
  const ScopedValue inCallback(gInQuestionCallback, true);
  return browser->BrowserCallback(browser, &size, text, retrieve, &varstore.Vendor, varstore.Name);
}

void PushToBrowser(const Variable& varstore, ByteSpan value) {
  if (value.empty()) return;
  std::u16string text =
      Format(u"OFFSET=0&WIDTH=%x&VALUE=%s", value.size(), BufferToHexStringReversed(value));
  size_t size = (text.size() + 1) * sizeof(char16_t);
  IgnoreStatus(CallBrowser(varstore, false, size, text.data()));
}

Status FetchFromBrowser(const Variable& varstore, MutableByteSpan value) {
  // The routing protocol wants a header in front of the browser's answer, but does not read it.
  constexpr std::u16string_view kAnyHeader =
      u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00&";
  const auto* routing = LocateProtocol<efi::HiiConfigRoutingProtocol>();
  size_t size = 0;
  if (routing == nullptr || CallBrowser(varstore, true, size, nullptr) != Status::BufferTooSmall)
    return Status::NotFound;
  std::u16string text(kAnyHeader);
  text.resize(kAnyHeader.size() + size / sizeof(char16_t));
  RETURN_IF_ERROR(CallBrowser(varstore, true, size, &text[kAnyHeader.size()]));
  size_t valueSize = value.size();
  const char16_t* progress = nullptr;
  return routing->ConfigToBlock(routing, text.c_str(), value.data(), &valueSize, &progress);
}

void LoadLegacySupportDefaults(bool enabled) {
  SetSetupByte(Setup::kCsmEnabled, enabled);
  SetSetupByte(Setup::kCsmBootFilter, enabled ? kUefiAndLegacyDevices : kUefiDevices);
  for (const uint32_t policy : {Setup::kNetworkBootPolicy, Setup::kStorageRomPolicy,
                                Setup::kVideoRomPolicy, Setup::kOtherRomPolicy}) {
    SetSetupByte(policy, enabled ? kLegacyRoms : kUefiRoms);
  }
}

}  // namespace

void UpdateSecureVarPresent() {
  for (size_t i = 0; i < gSecureVarPresent.size(); ++i) {
    const Variable& key = kKeyVariables[i];
    const std::u16string defaultName = Format(u"%sDefault", key.Name);
    gSecureVarPresent[i] = ClassifyKeyVariable(
        key.Value(), Variable{defaultName.c_str(), efi::kGlobalVariable}.Value());
    if (gSecureVarPresent[i] == KeyVariableState::Absent && key.Exists())
      gSecureVarPresent[i] = KeyVariableState::Present;
  }
  IgnoreStatus(kSecureVarPresent.WriteAs(gSecureVarPresent, efi::kVolatileBoot));
  RefreshSecureBootBrowserData();
}

void RefreshSecureBootBrowserData() {
  PushToBrowser(kSecureVarPresent, kSecureVarPresent.Value());
  for (const char16_t* name : kModeVariables) {
    const Variable mode{name, efi::kGlobalVariable};
    PushToBrowser(mode, mode.Value());
  }
}

void LoadSecureBootProtocolQuestions() {
  using Module = QuestionDefaultsProtocol;
  const auto* tpm = LocateProtocol<Module>();
  if (tpm == nullptr) return;
  const std::pair<uint32_t, uint8_t> values[] = {
      {Setup::kTpmDeviceType, tpm->DeviceType},
      {Setup::kTpmSupport, tpm->Support},
      {Setup::kTpmEnabled, tpm->Enabled},
      {Setup::kTpmAuthenticate, tpm->Authenticate},
      {Setup::kTpmOperation, tpm->Operation},
      {Setup::kTpmHardwareAbsent, tpm->HardwareAbsent},
      {Setup::kTpmEnabledStatus, tpm->EnabledStatus},
      {Setup::kTpmActiveStatus, tpm->ActiveStatus},
      {Setup::kTpmOwnedStatus, tpm->OwnedStatus},
      {Setup::kTpmEndorsementHierarchy, tpm->EndorsementHierarchy},
      {Setup::kTpmStorageHierarchy, tpm->StorageHierarchy},
      {Setup::kTpmPlatformHierarchy, tpm->PlatformHierarchy},
      {Setup::kTpmError, tpm->Error},
      {Setup::kTpmInterfaceVersion, tpm->InterfaceVersion},
      {Setup::kTpmSha1Bank, tpm->Banks & Module::kSha1Bank},
      {Setup::kTpmSha256Bank, tpm->Banks & Module::kSha256Bank},
      {Setup::kTpmSha384Bank, tpm->Banks & Module::kSha384Bank},
      {Setup::kTpmSha512Bank, tpm->Banks & Module::kSha512Bank},
      {Setup::kTpmSm3Bank, (tpm->Banks & Module::kSm3Bank) != 0},
  };
  for (const auto& [offset, value] : values) SetSetupByte(offset, value);
}

void LoadSecureBootSetupQuestions() {
  const Buffer configuration = kFactoryConfiguration.Value();
  const uint8_t choices = kFactoryChoicesOffset < configuration.size()
                              ? configuration[kFactoryChoicesOffset]
                              : kErasedChoices;
  LoadLegacySupportDefaults((choices & kLegacySupport) != 0);
  SetSetupByte(Setup::kFastBoot, (choices & kNoFastBoot) == 0);

  std::array<uint8_t, SecureBootSetupLayout::kSize> block{};
  if (Failed(FetchFromBrowser(kSecureBootSetup, block))) block = {};
  block[SecureBootSetupLayout::kEnabled] = (choices & kNoSecureBoot) == 0;
  block[SecureBootSetupLayout::kProvisionFactoryKeys] = (choices & kNoFactoryKeys) == 0;
  PushToBrowser(kSecureBootSetup, block);
}

}  // namespace qorv
