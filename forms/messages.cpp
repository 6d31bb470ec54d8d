#include "forms/messages.h"

#include "platform/efi/text_output.h"
#include "platform/handles.h"
#include "platform/protocols/post_manager.h"
#include "platform/services.h"

namespace qorv {
namespace {

constexpr uint64_t kErrorBoxSeconds = 20;

// Outlives the call that opens the box, since an override may still write to it.
efi::EventHandle gErrorBoxTimer;

}  // namespace

Status ShowFormMessage(const std::u16string& title, const char16_t* message) {
  const auto* post = LocateProtocol<PostManagerProtocol>();
  if (!post) return Status::Unsupported;
  IgnoreStatus(post->OpenPostMessageBox(title.c_str(), message, MessageBoxType::Ok, nullptr));
  return Status::Success;
}

bool ConfirmFormAction(const std::u16string& title, const std::u16string& question) {
  const auto* post = LocateProtocol<PostManagerProtocol>();
  uint8_t choice = kNoChoice;
  return post &&
         Succeeded(post->OpenPostMessageBox(title.c_str(), question.c_str(),
                                            MessageBoxType::OkCancel, &choice)) &&
         choice == kChoiceYes;
}

void ReportUnrecoverableError(const char16_t* message) {
  const auto* post = LocateProtocol<PostManagerProtocol>();
  if (post && Succeeded(post->OpenPostInfoBox(u" Unrecoverable Error", message, kErrorBoxSeconds,
                                              &gErrorBoxTimer)))
    return;
  if (auto* console = gSystemTable->ConOut) IgnoreStatus(console->OutputString(console, message));
}

}  // namespace qorv
