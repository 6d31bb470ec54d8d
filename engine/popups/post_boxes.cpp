#include "engine/popups/post_boxes.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/keys/keyboard.h"
#include "engine/popups/ui_input_source.h"
#include "engine/popups/ui_message_box.h"
#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"

namespace qorv {
namespace {

constexpr size_t kMostButtons = 4;
// Keeps the timer's count of 100 ns units from overflowing.
constexpr uint64_t kLongestInfoSeconds = UINT32_MAX;

// HII strings cannot be deleted, so each kind of box keeps its two from call to call.
class CallerTexts {
 public:
  constexpr CallerTexts() = default;
  constexpr CallerTexts(StringId title, StringId message) : title_(title), message_(message) {}

  PopupTextRecord Store(const char16_t* title, const char16_t* message) {
    return {Set(title_, title), Set(message_, message)};
  }

 private:
  static StringId Set(StringId& id, const char16_t* text) {
    if (text == nullptr) return kNoString;
    const StringId stored = SetStringAllLanguages(gSetupHiiHandle, id, text);
    if (stored != kInvalidString) id = stored;
    return stored;
  }

  StringId title_ = kNoString;
  StringId message_ = kNoString;
};

CallerTexts gMessageTexts;
CallerTexts gMessageExTexts;
CallerTexts gInfoTexts;
CallerTexts gProgressTexts(StringId::ProgressBoxTitle, StringId::ProgressBoxMessage);

std::optional<std::u16string> OptionalText(const char16_t* text) {
  if (text == nullptr) return std::nullopt;
  return text;
}

PostKey ToPostKey(const SetupKeyRecord& key) {
  return {key.ScanCode, key.UnicodeChar, key.KeyShiftState};
}

// A message box that certain keys end without a choice.
class HotKeyMessageBox : public UiMessageBox {
 public:
  HotKeyMessageBox(const PopupTextRecord& texts, MessageBoxType type, MessageBoxOptions options,
                   std::span<const PostKey> hotKeys)
      : UiMessageBox(texts, type, std::move(options)),
        hotKeys_(hotKeys),
        hasButtons_(ButtonsOf(type) != MessageBoxType::NoButtons) {}

  Status HandleAction(UiActionRecord& action) override {
    if (action.Type != UI_ACTION_KEY) return Status::Unsupported;
    if (std::ranges::any_of(hotKeys_,
                            [&](const PostKey& hot) { return KeyMatches(action.Key, hot); })) {
      HotKey = ToPostKey(action.Key);
    } else if (hasButtons_) {
      return UiMessageBox::HandleAction(action);
    } else {
      dismissed_ = hotKeys_.empty();
    }
    return Status::Success;
  }

  bool IsDone() const { return dismissed_ || HotKey || Choice(); }

  std::optional<PostKey> HotKey;

 private:
  std::span<const PostKey> hotKeys_;
  bool hasButtons_;
  bool dismissed_ = false;
};

// Keys pressed between its updates are its caller's.
class ProgressBox : public UiMessageBox {
 public:
  using UiMessageBox::UiMessageBox;

 private:
  KeyboardClaim keyboard_;
};

// Owned by its timer.
struct TimedInfoBox {
  UiMessageBox Box;
  Event Timer;
};

void EFIAPI OnInfoBoxTimeout(efi::EventHandle, void* box) {
  delete static_cast<TimedInfoBox*>(box);
}

Status UpdateProgressBox(UiMessageBox& box, const char16_t* message, uint64_t percent,
                         PostKey* key) {
  box.SetPercent(percent);
  if (message != nullptr) box.SetMessage(message);
  RETURN_IF_ERROR(box.Draw());
  SetupKeyRecord pressed{};
  if (Succeeded(WaitForKeyWithTimeout(pressed)) && key != nullptr) *key = ToPostKey(pressed);
  return Status::Success;
}

}  // namespace

Status RunTextMessageBox(const char16_t* title, const char16_t* message, MessageBoxType type,
                         uint8_t* choice) {
  if (choice != nullptr) *choice = kNoChoice;
  if (ButtonsOf(type) == MessageBoxType::CustomButtons) return Status::InvalidParameter;

  UiMessageBox box(gMessageTexts.Store(title, message), type);
  RETURN_IF_ERROR(RunUiMessageBox(box));
  if (choice != nullptr) *choice = *box.Choice();
  return Status::Success;
}

Status RunTextMessageBoxEx(const char16_t* title, const char16_t* message,
                           const char16_t* bottomText, uint32_t kind, MessageBoxType type,
                           const StringId* buttons, uint16_t buttonCount, const PostKey* hotKeys,
                           uint16_t hotKeyCount, uint8_t* choice, PostKey* key) {
  const bool custom = ButtonsOf(type) == MessageBoxType::CustomButtons;
  if (gSystemTable->ConIn == nullptr) return Status::NotReady;
  if (title == nullptr || message == nullptr) return Status::InvalidParameter;
  if ((buttonCount != 0 && buttons == nullptr) || (custom && buttonCount == 0))
    return Status::InvalidParameter;
  if (custom && buttonCount > kMostButtons) return Status::Unsupported;
  if (hotKeyCount != 0 && hotKeys == nullptr) return Status::InvalidParameter;

  if ((kind & kMessageBoxClearsScreen) != 0) ClearScreenBuffer();
  MessageBoxOptions options{MessageBoxKind{kind & ~kMessageBoxClearsScreen},
                            OptionalText(bottomText),
                            {buttons, buttonCount}};
  HotKeyMessageBox box(gMessageExTexts.Store(title, message), type, std::move(options),
                       {hotKeys, hotKeyCount});
  RETURN_IF_ERROR(RunPopup(box, [&] { return box.IsDone(); }));

  if (box.HotKey && key != nullptr) *key = *box.HotKey;
  if (box.Choice() && choice != nullptr) *choice = *box.Choice();
  return Status::Success;
}

Status RunTextProgressBox(ProgressBoxAction action, const char16_t* title, const char16_t* message,
                          const char16_t* bottomText, uint64_t percent, void** box, PostKey* key) {
  switch (action) {
    case ProgressBoxAction::Open:
      if (box == nullptr) return Status::InvalidParameter;
      *box = new ProgressBox(gProgressTexts.Store(title, message), MessageBoxType::Progress,
                             {.BottomText = OptionalText(bottomText)});
      return static_cast<ProgressBox*>(*box)->Draw();
    case ProgressBoxAction::Update:
      if (box == nullptr || *box == nullptr) return Status::Unsupported;
      return UpdateProgressBox(*static_cast<ProgressBox*>(*box), message, percent, key);
    case ProgressBoxAction::Close:
      if (box != nullptr) delete static_cast<ProgressBox*>(std::exchange(*box, nullptr));
      break;
  }
  return Status::Success;
}

Status RunInfoBox(const char16_t* title, const char16_t* message, uint64_t seconds,
                  efi::EventHandle* timer) {
  std::unique_ptr<TimedInfoBox> info(
      new TimedInfoBox{{gInfoTexts.Store(title, message), MessageBoxType::NoButtons}});
  RETURN_IF_ERROR(info->Box.Draw());
  if (seconds == 0) {
    info->Box.Abandon();
    return Status::Success;
  }

  info->Timer = Event::Timer(OnInfoBoxTimeout, info.get());
  if (!info->Timer) return Status::OutOfResources;
  RETURN_IF_ERROR(
      info->Timer.StartOnce(std::chrono::seconds(std::min(seconds, kLongestInfoSeconds))));
  const TimedInfoBox* ownedByTimer = info.release();
  if (timer != nullptr) *timer = ownedByTimer->Timer.Get();
  return Status::Success;
}

}  // namespace qorv
