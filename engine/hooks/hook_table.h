#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

namespace qorv {

// An extension point, and the signature that its elements are called with.
template <typename Signature>
struct Hook;

template <typename Result, typename... Arguments>
struct Hook<Result(Arguments...)> {
  using Element = Result (*)(Arguments...);

  // Fits a function to the hook: it may take the hook's arguments or none, and where the hook has
  // no result, the function's is dropped.
  template <auto kFunction>
  static Result Adapt(Arguments... arguments) {
    if constexpr (std::is_invocable_v<decltype(kFunction), Arguments...>) {
      return static_cast<Result>(kFunction(arguments...));
    } else {
      return static_cast<Result>(kFunction());
    }
  }

  template <auto... kFunctions>
  static constexpr std::array<Element, sizeof...(kFunctions)> kElements{&Adapt<kFunctions>...};

  uint32_t Id;
};

// One row of the table. The hook of that id knows the type of the elements.
struct HookGroup {
  uint32_t Id;
  const void* Elements;
  size_t Count;
};

// The functions that run for a hook, in order: `Runs<First, Second>(HOOK_ENGINE_INIT)`.
template <auto... kFunctions, typename Signature>
constexpr HookGroup Runs(Hook<Signature> hook) {
  const auto& elements = Hook<Signature>::template kElements<kFunctions...>;
  return {hook.Id, elements.data(), elements.size()};
}

// Defined where the driver is wired: driver/hook_table.cpp.
extern const std::span<const HookGroup> SetupHookTable;

// The hook's row, or null when the table has none.
const HookGroup* FindHookRange(uint32_t id);

// Hands `visit` each of the hook's elements in turn. The fallback, which may be null, stands in
// only for a hook that the table lacks; a row without elements runs nothing.
template <typename Signature>
void ForEachHookElement(Hook<Signature> hook, typename Hook<Signature>::Element fallback,
                        auto visit) {
  using Element = typename Hook<Signature>::Element;
  if (const HookGroup* group = FindHookRange(hook.Id)) {
    const auto* elements = static_cast<const Element*>(group->Elements);
    for (const Element element : std::span(elements, group->Count)) visit(element);
  } else if (fallback != nullptr) {
    visit(fallback);
  }
}

}  // namespace qorv
