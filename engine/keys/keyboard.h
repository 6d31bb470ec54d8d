#pragma once

#include <atomic>
#include <optional>

#include "platform/protocols/key_code_input.h"

namespace qorv {

// The key-code interface of the console-input handle, or null.
KeyCodeInputProtocol* ConsoleKeyboard();

// The next queued key. A failed read and a shift or toggle key alone are no key.
std::optional<SetupKeyRecord> ReadKey(KeyCodeInputProtocol& keyboard);
// The same, but the keys queued behind it are dropped, so that a held key does not pile up.
std::optional<SetupKeyRecord> ReadFirstKey(KeyCodeInputProtocol& keyboard);

// Waits at most 50 ms. NotReady when no key came; any other failure will not go away.
Status WaitForKeyWithTimeout(SetupKeyRecord& key);

// While one lives, the keys are a popup's, and the POST hot-key timer leaves them alone.
class KeyboardClaim {
 public:
  KeyboardClaim() { ++count_; }
  KeyboardClaim(const KeyboardClaim&) = delete;
  ~KeyboardClaim() { --count_; }

  static bool Exists() { return count_ != 0; }

 private:
  static inline std::atomic<size_t> count_ = 0;
};

// Forgets the queued keys.
void ResetConsoleInput();

}  // namespace qorv
