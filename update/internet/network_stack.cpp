#include "update/internet/network_stack.h"

#include "generated/setup_layout.h"
#include "generated/string_ids.h"
#include "platform/update_request.h"
#include "setupapp/dialogs/message_box.h"

namespace qorv {
namespace {

constexpr Variable kNetworkStack{NetworkStackLayout::kName, NetworkStackLayout::kGuid};
constexpr Variable kSetup{SetupLayout::kName, SetupLayout::kGuid};
constexpr uint8_t kNetworkStackBootPolicy = 6;

bool HasByte(const Variable& variable, size_t offset, uint8_t expected) {
  const Buffer value = variable.Value();
  return offset < value.size() && value[offset] == expected;
}

// Other attributes than those it has would make the write fail.
Status StoreBootPolicy() {
  Buffer setup;
  uint32_t attributes = 0;
  RETURN_IF_ERROR(kSetup.Read(setup, &attributes));
  if (setup.size() <= SetupLayout::kNetworkBootPolicy) return Status::BadBufferSize;
  setup[SetupLayout::kNetworkBootPolicy] = kNetworkStackBootPolicy;
  return kSetup.Update(setup, attributes);
}

Status StoreNetworkSettings() {
  if (kSetup.Exists()) RETURN_IF_ERROR(StoreBootPolicy());
  std::array<uint8_t, NetworkStackLayout::kSize> stack{};
  CopyBytes(stack, kNetworkStack.Value());
  stack[NetworkStackLayout::kEnabled] = 1;
  RETURN_IF_ERROR(kNetworkStack.Update(stack, efi::kStoredBoot));
  return kEnterLumoUpdate.WriteAs(uint8_t{1}, efi::kStoredBoot);
}

}  // namespace

bool EnableNetworkStackAndReset() {
  if (HasByte(kNetworkStack, NetworkStackLayout::kEnabled, 1) &&
      HasByte(kSetup, SetupLayout::kNetworkBootPolicy, kNetworkStackBootPolicy)) {
    return true;
  }
  const uint8_t choice = ShowMessageBoxIds(StringId::UpdateMethodTitle,
                                           StringId::EnableNetworkQuestion, MessageBoxType::YesNo);
  if (choice == kChoiceYes &&
      ReportOutcome(StoreNetworkSettings(), StringId::EnableNetworkFailed)) {
    ResetSystem(efi::ResetType::Cold);
  }
  return false;
}

}  // namespace qorv
