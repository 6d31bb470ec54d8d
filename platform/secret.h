#pragma once

#include <array>
#include <string_view>

#include "platform/bytes.h"

namespace qorv {

// A password in the clear. It lives in place, so no copy is left behind in freed memory, and it is
// wiped when it goes. Everything behind the text is zero.
class Secret {
 public:
  static constexpr size_t kCapacity = 255;

  Secret() = default;
  // A longer text is cut to the capacity.
  explicit Secret(std::u16string_view text) { text.copy(text_.data(), kCapacity); }
  Secret(const Secret&) = default;
  Secret& operator=(const Secret&) = default;
  ~Secret() { Clear(); }

  void Clear() { Wipe(text_.data(), sizeof(text_)); }

  // False when there is no room.
  bool Append(char16_t character) {
    const size_t length = Length();
    if (length == kCapacity) return false;
    text_[length] = character;
    return true;
  }

  void RemoveLast() {
    if (!Empty()) text_[Length() - 1] = 0;
  }

  bool Empty() const { return text_[0] == 0; }
  size_t Length() const { return View().size(); }
  std::u16string_view View() const { return text_.data(); }
  const char16_t* CString() const { return text_.data(); }

  // Room for an editor or a protocol to write into; the terminator lies behind it.
  std::span<char16_t> Storage() { return {text_.data(), kCapacity}; }

  friend bool operator==(const Secret& a, const Secret& b) { return a.View() == b.View(); }

 private:
  std::array<char16_t, kCapacity + 1> text_{};
};

}  // namespace qorv
