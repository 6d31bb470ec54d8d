#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/textui/ui_application.h"
#include "tests/boot/boot_support.h"
#include "tests/firmware/keyboard.h"
#include "tests/firmware/machine.h"

namespace qorv::test {

enum class Geometry { Wide, Narrow };

// The text-mode setup over the board's forms, driven by the loop that the driver does not have.
// What the tests read is what has been sent to the console, in UTF-8.
class TextSetup : public testing::TestWithParam<Geometry> {
 protected:
  // `prepare` runs once the driver has started, before the forms are parsed.
  void Start(const std::function<void()>& prepare = [] {});

  static std::string ScreenText();
  static bool Shows(const std::string& text) {
    return ScreenText().find(text) != std::string::npos;
  }
  // Compares with screens/<name>.<columns>.txt; a screen that differs is saved in the build folder.
  // The clock's seconds are left out.
  static void ExpectScreen(const std::string& name);
  static std::string SelectedTab();
  // The prompt and the value of the selected control, with their lines joined.
  static std::string SelectedPrompt();
  static std::string SelectedValue();
  // The attribute of the text's first cell.
  static int AttributeOf(const std::string& text);

  static void OpenTab(const std::string& title);
  static void Select(const std::string& prompt);
  static void Activate(const std::string& prompt);
  // Expects a message box and closes it.
  static void Dismiss(const std::string& message);
  // The keyboard is the only input source, so the loop is handed clicks from here.
  void Click(size_t column, size_t row, ClickType type = ClickType::LeftClick);

  // The real handlers open graphical dialogs, so these note the calls in their place.
  static inline std::vector<ScanCode> hotKeysRun_;
  static inline std::function<void()> duringHotKey_ = [] {};
  static inline std::vector<uint16_t> exitActionsRun_;
  bool mayExit_ = true;
  // Runs once the forms are parsed, before the application makes its pages.
  std::function<void()> beforePages_ = [] {};

 private:
  void RunLoop();

  std::optional<MouseClickRecord> click_;
};

#define IN_BOTH_GEOMETRIES(Suite)                                 \
  INSTANTIATE_TEST_SUITE_P(                                       \
      , Suite, testing::Values(Geometry::Wide, Geometry::Narrow), \
      [](const auto& test) { return test.param == Geometry::Wide ? "100x31" : "80x24"; })

}  // namespace qorv::test
