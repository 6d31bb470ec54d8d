#pragma once

#include "platform/efi/network_types.h"
#include "platform/handles.h"

namespace qorv {

// Owns an instance that a network driver's service binding makes, and keeps it open. Destroying the
// instance ends its pending requests, so it has to go before their tokens, events and buffers.
template <typename Protocol>
class ServiceChild {
 public:
  ServiceChild() = default;
  ServiceChild(const ServiceChild&) = delete;
  ~ServiceChild() { Destroy(); }

  Status Create(efi::Handle device, efi::Handle agent) {
    Destroy();
    agent_ = agent;
    binding_ =
        static_cast<efi::ServiceBindingProtocol*>(HandleProtocol(device, Protocol::kServiceGuid));
    if (binding_ == nullptr) return Status::Unsupported;
    RETURN_IF_ERROR(binding_->CreateChild(binding_, &handle_));
    void* instance = nullptr;
    RETURN_IF_ERROR(gBootServices->OpenProtocol(handle_, &Protocol::kGuid, &instance, agent_,
                                                handle_, efi::kOpenByDriver));
    instance_ = static_cast<Protocol*>(instance);
    return Status::Success;
  }

  void Destroy() {
    if (instance_ != nullptr) {
      IgnoreStatus(instance_->Configure(instance_, nullptr));
      IgnoreStatus(gBootServices->CloseProtocol(handle_, &Protocol::kGuid, agent_, handle_));
    }
    if (handle_ != nullptr) IgnoreStatus(binding_->DestroyChild(binding_, handle_));
    instance_ = nullptr;
    handle_ = nullptr;
  }

  Protocol* Get() const { return instance_; }
  Protocol* operator->() const { return instance_; }
  explicit operator bool() const { return instance_ != nullptr; }

 private:
  efi::ServiceBindingProtocol* binding_ = nullptr;
  efi::Handle agent_ = nullptr;
  efi::Handle handle_ = nullptr;
  Protocol* instance_ = nullptr;
};

}  // namespace qorv
