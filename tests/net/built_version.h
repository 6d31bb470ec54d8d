// Gives the running firmware another version than its build settings, as another build would.
#pragma once

#include <string_view>

namespace qorv::test {

// While it lives, the running firmware seems built with this version, in its two parts.
class BuiltVersion {
 public:
  BuiltVersion(std::string_view first, std::string_view second);
  BuiltVersion(const BuiltVersion&) = delete;
  ~BuiltVersion();

 private:
  std::string_view first_, second_;  // what they were
};

}  // namespace qorv::test
