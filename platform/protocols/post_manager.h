#pragma once

#include <cstddef>

#include "platform/efi/graphics_output.h"
#include "platform/efi/text_input.h"
#include "platform/string_id.h"

namespace qorv {

enum class BootFlowState : uint64_t {
  BOOT_FLOW_STATE_START,
  BOOT_FLOW_STATE_POST_SCREEN,
  BOOT_FLOW_STATE_QUIET_LOGO,
  BOOT_FLOW_STATE_WAIT_KEYS,
  BOOT_FLOW_STATE_ENTER_SETUP,
  BOOT_FLOW_STATE_IN_SETUP,
  BOOT_FLOW_STATE_BOOT_MENU,
  BOOT_FLOW_STATE_BOOTING,
};
using enum BootFlowState;

// The point of the screen that an image's x and y are measured from.
enum class Placement : uint32_t {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleRight,
  BottomRight,
  BottomCenter,
  BottomLeft,
  MiddleLeft,
  Center
};

// The low nibble names the buttons; the high one aligns the message (0 centred, 1 left, 2 right).
enum class MessageBoxType : uint8_t {
  NoButtons = 0x00,
  Ok = 0x01,
  OkCancel = 0x02,
  YesNo = 0x03,
  CustomButtons = 0x04,
  Progress = 0x05,
  OkLeftAligned = 0x11,
};

constexpr MessageBoxType ButtonsOf(MessageBoxType type) {
  return static_cast<MessageBoxType>(static_cast<uint8_t>(type) & 0x0F);
}

// A message box's answer is the number of its button, from 0. Esc answers 1.
inline constexpr uint8_t kChoiceYes = 0;
inline constexpr uint8_t kChoiceNo = 1;
inline constexpr uint8_t kNoChoice = 0xFF;

// Selects the colours of a message box.
enum class MessageBoxKind : uint32_t { Plain, Light, Blue, Green, Warning, Error, Grey, Neutral };
// Added to a kind: the text screen is cleared first.
inline constexpr uint32_t kMessageBoxClearsScreen = 0x1000;

enum class ProgressBoxAction : uint8_t { Open = 1, Update, Close };

struct PostKey {
  efi::ScanCode ScanCode;
  char16_t UnicodeChar;
  uint32_t ShiftState;

  friend constexpr bool operator==(const PostKey&, const PostKey&) = default;
};
static_assert(sizeof(PostKey) == 8);

enum class MenuItemState : uint8_t { Normal, Disabled, Hidden, HotKeyOnly };

struct UiPopupListItem {
  static constexpr StringId kSeparator{0};
  // An item with this text is left out of the menu.
  static constexpr StringId kOmitted{1};

  StringId Text;
  uint16_t Reserved0;
  PostKey HotKey;
  uint32_t Reserved1;
  // With a callback, choosing the item runs it and keeps the menu open. It may change the items.
  void(EFIAPI* Callback)(void* context, void* menu, uint16_t* selected);
  void* Context;
  MenuItemState State;

  bool IsShown() const {
    return State != MenuItemState::Hidden && State != MenuItemState::HotKeyOnly;
  }
};
static_assert(sizeof(UiPopupListItem) == 40 && offsetof(UiPopupListItem, State) == 32);

enum class TextEntryClass : uint8_t { Any, Digits, Letters, LettersAndDigits, AskValidator };

struct PostTextEntryField {
  StringId Prompt;
  uint8_t MaximumLength;
  TextEntryClass Accepts;
  uint8_t Masked;
  char16_t* Text;  // in and out; has room for MaximumLength + 1 characters
};
static_assert(sizeof(PostTextEntryField) == 16);

using TextEntryValidator = bool(EFIAPI*)(uint16_t field, char16_t character, const char16_t* text);

// The engine's face to the platform's boot phase and to other modules. While the graphical setup
// runs, it puts its own popups into this table.
struct PostManagerProtocol {
  static constexpr Guid kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;
  // The only mode of PrintPostMessageEx: the cursor stays behind the text.
  static constexpr uint64_t kStayOnLine = 1;

  Status(EFIAPI* ProcessPostAndBoot)();
  Status(EFIAPI* PrintPostMessage)(const char16_t* text);
  Status(EFIAPI* PrintPostMessageEx)(const char16_t* text, uint64_t mode);
  Status(EFIAPI* DrawTextAtPixel)(const char16_t* text, size_t x, size_t y, Placement placement,
                                  efi::BltPixel foreground, efi::BltPixel background);
  Status(EFIAPI* OpenPostMessageBox)(const char16_t* title, const char16_t* message,
                                     MessageBoxType type, uint8_t* choice);
  Status(EFIAPI* ShowPostTextScreen)();
  Status(EFIAPI* SetPostCursorPosition)(size_t column, size_t row);
  Status(EFIAPI* GetPostCursorPosition)(size_t* column, size_t* row);
  Status(EFIAPI* StartProgressBar)(size_t x, size_t y, size_t width, size_t height, size_t steps);
  Status(EFIAPI* StepProgressBar)();
  // A BootFlowState.
  uint32_t(EFIAPI* GetBootFlowPhase)();
  // The box closes itself, and `*timer`, after the seconds given; with 0 it stays.
  Status(EFIAPI* OpenPostInfoBox)(const char16_t* title, const char16_t* message, uint64_t seconds,
                                  efi::EventHandle* timer);
  Status(EFIAPI* SetPostMessageAttribute)(uint8_t attribute);
  // `*choice` is the item selected first, and then the item chosen. Esc gives Aborted.
  Status(EFIAPI* OpenPostMenu)(efi::HiiHandle strings, StringId title, StringId help,
                               UiPopupListItem* items, uint16_t count, uint16_t* choice);
  // `kind` is a MessageBoxKind. A hot key ends the box too: it goes to `key`, and `choice` is kept.
  Status(EFIAPI* OpenPostMessageBoxEx)(const char16_t* title, const char16_t* message,
                                       const char16_t* bottomText, uint32_t kind,
                                       MessageBoxType type, const StringId* buttons,
                                       uint16_t buttonCount, const PostKey* hotKeys,
                                       uint16_t hotKeyCount, uint8_t* choice, PostKey* key);
  // Open fills `*box`, which Update and Close take. Update reports a key that was pressed.
  Status(EFIAPI* OpenPostProgressBox)(ProgressBoxAction action, const char16_t* title,
                                      const char16_t* message, const char16_t* bottomText,
                                      uint64_t percent, void** box, PostKey* key);
  Status(EFIAPI* GetPostMessageAttribute)(uint8_t* attribute);
  Status(EFIAPI* OpenPostTextEntryBox)(efi::HiiHandle strings, StringId title,
                                       PostTextEntryField* fields, uint16_t count,
                                       TextEntryValidator validator);
};
static_assert(sizeof(PostManagerProtocol) == 18 * sizeof(void*));

}  // namespace qorv
