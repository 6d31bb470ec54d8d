// What the tests of the setup application look at besides the screen.
#pragma once

#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/variable.h"
#include "tests/firmware/display.h"
#include "tests/support/printers.h"
#include "tests/support/setup_ui.h"

namespace qorv::test {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

inline constexpr Variable kSetupVariable{SetupLayout::kName, SetupLayout::kGuid};

// A field of "Setup" as NVRAM holds it.
template <typename T = uint8_t>
T Stored(uint32_t offset) {
  Buffer setup;
  EXPECT_OK(kSetupVariable.Read(setup));
  T value{};
  if (setup.size() > offset) CopyBytes(MutableBytesOf(value), setup.Span().subspan(offset));
  return value;
}

// The accent colour, or a shade of it that anti-aliasing has darkened.
inline bool IsAccentColoured(efi::BltPixel pixel) {
  const auto channel = [pixel](int shift) { return (pixel >> shift) & 0xFF; };
  return channel(16) < 0x60 && channel(8) > 0x90 && channel(0) > 0xA0;
}

inline bool IsGrayed(const std::string& prompt) {
  return FindText(prompt, TextRole::Prompt).value().Grayed;
}

// Presses an item of the Exit tab and answers its question.
inline void RunExitAction(const std::string& action, const std::string& answer = "Ok") {
  OpenTab("Exit");
  Activate(action);
  Answer(answer);
}

}  // namespace qorv::test
