/*
 * Advances the simulated machine in short slices and, once the key queue is empty and the pause
 * after the last key is over, chooses the next key from what the screen shows. In setup, a message
 * with a lone Ok button comes first, then the script, then one key that tests whether setup still
 * listens. Before setup has appeared, the setup key is repeated if a script was given. Driving
 * ends when no choice is left or the machine stops.
 */
#include "tests/system/pilot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "setupapp/model/screen.h"

namespace qorv::test {
namespace {

constexpr Duration kGlance = 20ms;
constexpr Duration kPostGlance = 100ms;
constexpr Duration kKeyPause = 60ms;
constexpr Duration kLongestDeafness = 30s;
// Longer than POST waits, and than setup takes over what the last key asked for.
constexpr Duration kPatience = 8s;
constexpr size_t kMostMoves = 40;
constexpr size_t kMostMessages = 20;
constexpr size_t kMostProds = 4;

}  // namespace

void Pilot::Drive() {
  for (; StateOfMachine() == MachineState::Running; RunFor(gShownScreen ? kGlance : kPostGlance)) {
    sawSetup_ |= gShownScreen != nullptr;
    if (QueuedKeyCount() != 0) {
      ASSERT_LT(Now() - lastKey_, kLongestDeafness) << "the machine reads no keys";
    } else if (Now() >= nextAction_ && !Act()) {
      return;
    }
    ASSERT_LT(messages_.size(), kMostMessages) << "no end of " << messages_.back();
  }
}

bool Pilot::WasTold(const std::string& words) const {
  return std::ranges::any_of(messages_, [&](auto& text) { return text.find(words) != text.npos; });
}

bool Pilot::Act() {
  if (gShownScreen) return AcknowledgeMessage() || FollowScript() || Prod();
  if (!wantsSetup_ || sawSetup_ || Now() > kPatience) return Prod();
  Hit(ScanCode::Delete);
  return true;
}

bool Pilot::AcknowledgeMessage() {
  const Texts buttons = ScreenTexts(TextRole::Button);
  if (buttons != Texts{"Ok"}) return false;
  messages_.push_back(testing::PrintToString(ScreenTexts()));
  Hit(kEnter);
  return true;
}

// Presses at most one key per call, so that the next call judges a screen that has had time to
// answer. A step whose text stays out of reach runs the count up to 41, after which Prod takes
// over.
bool Pilot::FollowScript() {
  if (script_.empty() || moves_ > kMostMoves) return false;
  Step& step = script_.front();
  if (!step.Text.empty()) {
    std::vector<SeenText> seen = ReadScreen(*gShownScreen);
    std::erase_if(seen, [&](const SeenText& text) { return text.Role != step.Role; });
    // From the end: of two lists, the second is meant.
    std::ranges::reverse(seen);
    // The list runs backwards here, so a smaller position means further down or right. With
    // nothing marked this is the end, and the way is then Down or Right.
    const auto marked = std::ranges::find(seen, true, &SeenText::Marked);
    const auto wanted = std::ranges::find_if(seen, [&](const SeenText& text) {
      return text.Text.find(Utf16(step.Text)) != std::u16string::npos;
    });
    ++moves_;
    if (wanted == seen.end()) return true;
    if (wanted != marked) {
      const bool ahead = wanted < marked;
      Hit(step.Role == TextRole::Button ? kTab
          : step.Role == TextRole::Tab  ? (ahead ? ScanCode::Right : ScanCode::Left)
                                        : (ahead ? ScanCode::Down : ScanCode::Up));
      return true;
    }
    // With its text cleared, the step sends its remaining keys without searching for the mark
    // again.
    step.Text.clear();
  }
  if (!step.Keys.empty()) {
    for (const std::string& text : ScreenTexts()) seen_ += text + '|';
    Hit(step.Keys.front());
    step.Keys.pop_front();
  }
  if (step.Keys.empty()) script_.pop_front();
  moves_ = 0;
  return true;
}

// Enter gets past a message of POST's. In setup, one harmless key shows that it still listens.
bool Pilot::Prod() {
  if (Now() < lastKey_ + (gShownScreen ? 1s : kPatience)) return true;
  if (++prods_ > (gShownScreen ? 1 : kMostProds)) return false;
  Hit(gShownScreen ? Keystroke(ScanCode::F11) : kEnter);
  return true;
}

void Pilot::Hit(Keystroke key) {
  QueueKey(key);
  lastKey_ = Now();
  nextAction_ = Now() + kKeyPause;
}

}  // namespace qorv::test
