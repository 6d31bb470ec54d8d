#pragma once

#include "engine/hooks/hook_table.h"

// The template argument is the default, which runs when the table lacks the hook:
// `CallHook<InitPostGlobals>(HOOK_ENGINE_INIT)`. Without one, nothing runs then.

namespace qorv {

template <auto kDefault, typename Signature>
constexpr typename Hook<Signature>::Element HookDefault(Hook<Signature>) {
  if constexpr (std::is_null_pointer_v<decltype(kDefault)>) {
    return nullptr;
  } else {
    return &Hook<Signature>::template Adapt<kDefault>;
  }
}

// Runs the hook's elements in order, each with its own copy of arguments that are passed by value.
// The result is the last element's, or zero when none runs.
template <auto kDefault = nullptr, typename Result, typename... Arguments>
Result CallHook(Hook<Result(Arguments...)> hook, std::type_identity_t<Arguments>... arguments) {
  if constexpr (std::is_void_v<Result>) {
    ForEachHookElement(hook, HookDefault<kDefault>(hook),
                       [&](auto element) { element(arguments...); });
  } else {
    Result last{};
    ForEachHookElement(hook, HookDefault<kDefault>(hook),
                       [&](auto element) { last = element(arguments...); });
    return last;
  }
}

// Runs all of the hook's elements and says whether any of them answered true.
template <auto kDefault = nullptr>
bool CallHookAnyTrue(Hook<bool()> hook) {
  bool any = false;
  ForEachHookElement(hook, HookDefault<kDefault>(hook), [&](auto element) { any |= element(); });
  return any;
}

}  // namespace qorv
