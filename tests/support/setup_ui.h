// Operates the graphical setup on the host firmware, with keys and by the texts that it shows.
// Only the screen that gets the keys is read: a popup, and not the page beneath it. A text that
// cannot be found or reached fails the test.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/firmware/firmware.h"
#include "tests/firmware/keyboard.h"
#include "tests/firmware/machine.h"
#include "tests/probes/screen_reader/seen_text.h"

namespace qorv::test {

using Texts = std::vector<std::string>;

// Presses the key during POST until there is a graphical screen. Powers on first, unless the test
// has.
void BootIntoSetup(Keystroke key = ScanCode::Delete);
// Lets transitions and scrolling come to their end.
void Settle();

// Has setup's main loop call `code`, as a driver's callback would be called. It may wait for a
// dialog.
void CallInSetup(std::function<void()> code);

// Reading. Texts are UTF-8.

Texts ScreenTexts(std::optional<TextRole> role = {});
bool Shows(const std::string& text);
std::optional<SeenText> FindText(const std::string& text, std::optional<TextRole> role = {});
// The selected tab, the focused row's prompt, the focused button or the row under a list's cursor.
std::string Marked(TextRole role);
inline std::string FocusedRow() { return Marked(TextRole::Prompt); }
std::string ValueOf(const std::string& prompt);

// One line for each text that is cut off, overlaps another or has a character without a glyph.
Texts TextFaults();
// Saves build/<preset>/screenshots/<name>.png, for a person to look at.
void SaveScreenshot(const std::string& name);

// Acting.

void OpenTab(const std::string& title);
void FocusRow(const std::string& prompt);
// Enter on the row: follows a link, flips a switch, opens a list.
void Activate(const std::string& prompt);
void ChooseRow(const std::string& text);
void Choose(const std::string& prompt, const std::string& option);
// Types over the field's text and commits it.
void EnterText(const std::string& prompt, const std::string& text);
// Presses a dialog's button.
void Answer(const std::string& caption);

std::string Utf8(std::u16string_view text);
std::u16string Utf16(const std::string& text);

}  // namespace qorv::test
