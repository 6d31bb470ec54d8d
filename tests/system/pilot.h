// Follows a script through the graphical setup as far as a failing machine lets it.
//
// All its state is in the object, none on the stack, so that a forked process can carry on.
#pragma once

#include <deque>

#include "tests/support/setup_ui.h"

namespace qorv::test {

// Moves the mark to the text of that role which contains `Text`, if one is given, and presses keys.
struct Step {
  TextRole Role = TextRole::Other;
  std::string Text;
  std::deque<Keystroke> Keys;
};
using Script = std::deque<Step>;

class Pilot {
 public:
  // With a script, it presses the setup key during POST.
  explicit Pilot(Script script) : script_(std::move(script)), wantsSetup_(!script_.empty()) {}

  // Returns when the machine has stopped, or has long had nothing more to show. Acknowledges
  // every message. A machine that runs without reading keys fails the test.
  void Drive();

  bool SawSetup() const { return sawSetup_; }
  // Steps remain at the end when one of their texts never came, or the machine stopped first.
  size_t StepsLeft() const { return script_.size(); }
  bool Finished() const { return script_.empty(); }
  const Texts& Messages() const { return messages_; }
  // Whether the screen showed these words at one of the script's keys. '|' separates its texts.
  bool Saw(const std::string& words) const { return seen_.find(words) != std::string::npos; }
  bool WasTold(const std::string& words) const;

 private:
  bool Act();
  bool AcknowledgeMessage();
  bool FollowScript();
  bool Prod();
  void Hit(Keystroke key);

  Script script_;
  bool wantsSetup_;
  bool sawSetup_ = false;
  Texts messages_;
  std::string seen_;
  size_t moves_ = 0;  // towards the present step's text
  size_t prods_ = 0;
  Duration lastKey_{};
  Duration nextAction_{};
};

}  // namespace qorv::test
