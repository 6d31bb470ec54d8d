#pragma once

#include <optional>

#include "forms/scratch_string.h"
#include "forms/values.h"
#include "platform/pool.h"
#include "platform/secret.h"

namespace qorv {

// What the front end leaves for the next callback.
struct SavedCallbackInput {
  Buffer OldValue;
  std::optional<Secret> TypedPassword;
};
extern SavedCallbackInput gSavedCallbackInput;

// A question's value on its way from the cache to the driver and back.
class CallbackValue {
 public:
  CallbackValue() = default;
  CallbackValue(const CallbackValue&) = delete;
  ~CallbackValue();

  // Takes the value from the cache, and leaves the saved old value there in its place.
  Status Load(const SetupControlRecord& control, const SavedCallbackInput& saved);
  // For a callback that concerns no value.
  Status LoadUndefined();

  efi::IfrType Type() const { return type_; }
  efi::IfrValue* Get() { return reinterpret_cast<efi::IfrValue*>(passed_.data()); }

  // Puts the value into the cache as the driver left it.
  Status Store();

 private:
  Status Allocate(efi::IfrType type, size_t width);
  Status ReadCache(const Buffer& oldValue);
  void PassAsString(const SetupControlRecord& control, const std::optional<Secret>& typedPassword);
  Status StoreString();

  efi::IfrType type_ = efi::IfrType::Undefined;
  std::optional<QuestionStorage> storage_;
  Buffer cached_;
  Buffer passed_;

  efi::HiiHandle handle_ = nullptr;
  std::optional<ScratchString> string_;
  bool encoded_ = false;
  bool typed_ = false;
};

}  // namespace qorv
