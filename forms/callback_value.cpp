#include "forms/callback_value.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "forms/ifr/opcodes.h"
#include "forms/questions.h"
#include "forms/upcalls.h"
#include "platform/scope_exit.h"
#include "platform/text.h"

namespace qorv {
namespace {

IfrType CallbackTypeOf(const IfrOpHeader& question) {
  switch (question.Op) {
    case IfrOp::OneOf:
    case IfrOp::Numeric: return NumericType(question);
    case IfrOp::Checkbox: return IfrType::Boolean;
    case IfrOp::Date: return IfrType::Date;
    case IfrOp::Time: return IfrType::Time;
    case IfrOp::OrderedList: return IfrType::Buffer;
    case IfrOp::String:
    case IfrOp::Password: return IfrType::String;
    case IfrOp::Ref: return IfrType::Ref;
    default: return IfrType::Other;
  }
}

// A view, so that no further copy of a password is made. The buffer ends in a terminator.
std::u16string_view TextIn(const Buffer& buffer) {
  return reinterpret_cast<const char16_t*>(buffer.data());
}

}  // namespace

SavedCallbackInput gSavedCallbackInput;

CallbackValue::~CallbackValue() { Wipe(cached_.data(), cached_.size()); }

Status CallbackValue::Allocate(IfrType type, size_t width) {
  type_ = type;
  cached_ = Buffer::Allocate(width + sizeof(char16_t));
  passed_ = Buffer::Allocate(std::max(width, sizeof(efi::IfrValue)));
  return cached_ && passed_ ? Status::Success : Status::OutOfResources;
}

Status CallbackValue::LoadUndefined() { return Allocate(IfrType::Undefined, 0); }

Status CallbackValue::Load(const SetupControlRecord& control, const SavedCallbackInput& saved) {
  const IfrOpHeader& question = *control.Opcode;
  const size_t width = GetStorageWidth(control);
  RETURN_IF_ERROR(Allocate(CallbackTypeOf(question), width));
  storage_ = GetQuestionStorage(control);
  if (storage_) RETURN_IF_ERROR(ReadCache(saved.OldValue));

  if (type_ == IfrType::String) {
    PassAsString(control, saved.TypedPassword);
    return string_->Id() != kInvalidString ? Status::Success : Status::OutOfResources;
  }
  CopyBytes(passed_, cached_.Span().first(width));
  if (question.Op == IfrOp::Action && question.Length() >= sizeof(efi::IfrAction)) {
    Get()->String = question.As<efi::IfrAction>().QuestionConfig;
  }
  return Status::Success;
}

Status CallbackValue::ReadCache(const Buffer& oldValue) {
  const Status read = GetVariableBytes(storage_->VariableIndex, storage_->Offset,
                                       cached_.Span().first(storage_->Width));
  // A value that only the cache holds has none until its driver gives it one.
  if (!(gVariableList[storage_->VariableIndex]->Kind & VARIABLE_KIND_CACHE_ONLY))
    RETURN_IF_ERROR(read);
  if (oldValue.size() != storage_->Width) return Status::Success;
  return SetVariableBytes(storage_->VariableIndex, storage_->Offset, oldValue);
}

void CallbackValue::PassAsString(const SetupControlRecord& control,
                                 const std::optional<Secret>& typedPassword) {
  const bool isPassword = control.Opcode->Op == IfrOp::Password;
  handle_ = control.Handle;
  encoded_ = isPassword && IsPasswordEncoded(control);
  typed_ = isPassword && typedPassword;
  string_.emplace(handle_, typed_
                               ? typedPassword->View().substr(0, GetQuestionMaximum(control.Opcode))
                               : TextIn(cached_));
  Get()->String = string_->Id();
}

Status CallbackValue::Store() {
  if (!storage_) return Status::Success;
  if (type_ == IfrType::String) return StoreString();
  return SetVariableBytes(storage_->VariableIndex, storage_->Offset,
                          passed_.Span().first(storage_->Width));
}

Status CallbackValue::StoreString() {
  auto text = GetHiiString(handle_, Get()->String);
  const ScopeExit wipe([&] {
    if (text) Wipe(text->data(), text->size() * sizeof(char16_t));
  });
  const MutableByteSpan value = cached_.Span().first(storage_->Width);

  // Bytes that come back as they went are in their stored form already: encoding them once more
  // would turn them into the clear text.
  if (text && (typed_ || *text != TextIn(cached_))) {
    const Buffer encoded = encoded_ ? EncodePassword(Secret(*text), value.size()) : Buffer();
    if (encoded_ && !encoded) return Status::OutOfResources;
    Wipe(value.data(), value.size());
    CopyBytes(value, encoded_ ? encoded.Span() : BytesOfRange(*text));
  }
  return SetVariableBytes(storage_->VariableIndex, storage_->Offset, value);
}

}  // namespace qorv
