#include "gui/runtime/focus_manager.h"

#include "gui/runtime/compositor.h"
#include "gui/runtime/pointer_router.h"

namespace qorv {
namespace {

template <class Iterator>
CElement* FirstEnabled(const Iterator& first, const Iterator& last) {
  const auto node = std::ranges::find(first, last, true, &FocusNode::Enabled);
  return node == last ? nullptr : node->Element.Get();
}

}  // namespace

void CFocusManager::ForgetDestroyedElements() {
  std::erase_if(nodes_, [](const FocusNode& node) { return !node.Element; });
}

CFocusManager::Nodes::iterator CFocusManager::Find(const CElement* element) {
  return std::ranges::find_if(
      nodes_, [element](const FocusNode& node) { return element && node.Element == element; });
}

CFocusManager::Nodes::iterator CFocusManager::FindFocused() {
  return std::ranges::find_if(nodes_,
                              [](const FocusNode& node) { return node.Focused && node.Element; });
}

bool CFocusManager::DispatchKey(SetupActionCode action) {
  const Ref<CElement> focused = GetFocusedElement();
  if (!focused) {
    CElement* target = GetCompositor().KeyTargetElement.Get();
    return target && target->OnKey(action);
  }

  const auto next = FindFocused() + 1;
  const bool forwards = focused->GetForwardKeysToNext() && next != nodes_.end();
  if ((forwards ? *next->Element : *focused).OnKey(action)) return true;
  for (Ref<CElement> parent = focused->GetParent(); parent; parent = parent->GetParent()) {
    if (parent->OnKey(action)) return true;
  }
  return false;
}

const FocusNode& CFocusManager::AddFocusable(CElement& element, bool enabled) {
  const auto known = Find(&element);
  FocusNode& node = known != nodes_.end() ? *known : nodes_.emplace_back(FocusNode{&element});
  node.Enabled = enabled;
  return node;
}

// The listed nodes trade places among themselves, so elements that are no run do no harm.
void CFocusManager::ReorderFocusables(std::span<CElement* const> elements) {
  std::vector<Nodes::iterator> places;
  Nodes ordered;
  for (const CElement* element : elements) {
    const auto node = Find(element);
    if (node == nodes_.end() || std::ranges::count(places, node) != 0) continue;
    places.push_back(node);
    ordered.push_back(*node);
  }
  std::ranges::sort(places);
  for (size_t i = 0; i < places.size(); ++i) *places[i] = ordered[i];
}

void CFocusManager::InsertFocusablesAfter(CElement* anchor, std::span<CElement* const> elements) {
  auto place = Find(anchor);
  if (place == nodes_.end()) return;
  for (CElement* element : elements) place = nodes_.insert(place + 1, {element, true});
}

void CFocusManager::RemoveFocusables(CElement* anchor, std::span<CElement* const> elements) {
  const auto start = Find(anchor);
  if (start == nodes_.end() || elements.empty() || Find(elements.back()) == nodes_.end()) return;
  const auto isListed = [elements](const FocusNode& node) {
    return std::ranges::count(elements, node.Element.Get()) != 0;
  };
  nodes_.erase(std::remove_if(start + 1, nodes_.end(), isListed), nodes_.end());
}

void CFocusManager::ClearFocusables() {
  if (!GetGuiApplication().IsQuitting()) ReleaseFocus();
  nodes_.clear();
}

void CFocusManager::FocusFirst() { SetFocus(QueryFocusable(FocusQuery::FirstEnabled)); }

const FocusNode* CFocusManager::GetFocusNode() {
  if (const auto node = FindFocused(); node == nodes_.end() || !node->Enabled) FocusFirst();
  const auto node = FindFocused();
  return node == nodes_.end() ? nullptr : &*node;
}

void CFocusManager::SetFocus(CElement* element) {
  const WeakRef<CElement> target(element);
  const auto mayFocus = [&] {
    const auto node = Find(target.Get());
    return node != nodes_.end() && node->Enabled;
  };
  if (!mayFocus() || !ReleaseFocus()) return;
  if (!mayFocus()) return;  // Losing the focus commits an edit, which can rebuild the screen.
  Find(element)->Focused = true;
  ++focusGiven_;
  element->FocusIn();
}

void CFocusManager::DropFocus(CElement* element) {
  if (element && element == GetFocusedElement()) ReleaseFocus();
}

bool CFocusManager::ReleaseFocus() {
  const Ref<CElement> focused = GetFocusedElement();
  if (!focused) return true;
  const uint32_t given = focusGiven_;
  SendFocusOut(*focused);
  CElement* heir = GetFocusedElement();
  if (heir == focused && focusGiven_ != given) return false;
  // Its handler may have given the focus to another element.
  if (heir && focused != heir) SendFocusOut(*heir);
  for (FocusNode& node : nodes_) node.Focused = false;
  return true;
}

// A handler that moves the focus or clears the list is not told a second time.
void CFocusManager::SendFocusOut(CElement& element) {
  if (leaving_ == &element) return;
  const WeakRef<CElement> outer = std::exchange(leaving_, &element);
  element.FocusOut();
  leaving_ = outer;
}

CElement* CFocusManager::QueryFocusable(FocusQuery query) {
  ForgetDestroyedElements();
  if (nodes_.empty()) return nullptr;
  const auto focused = FindFocused();
  const bool hasFocus = focused != nodes_.end();
  switch (query) {
    case FocusQuery::PreviousEnabled:
      return hasFocus ? FirstEnabled(std::reverse_iterator(focused), nodes_.rend()) : nullptr;
    case FocusQuery::NextEnabled:
      return hasFocus ? FirstEnabled(focused + 1, nodes_.end()) : nullptr;
    case FocusQuery::First: return nodes_.front().Element.Get();
    case FocusQuery::Last: return nodes_.back().Element.Get();
    case FocusQuery::LastEnabled: return FirstEnabled(nodes_.rbegin(), nodes_.rend());
    case FocusQuery::FirstEnabled: return FirstEnabled(nodes_.begin(), nodes_.end());
    case FocusQuery::Focused: return hasFocus ? focused->Element.Get() : nullptr;
  }
  return nullptr;
}

CFocusManager& GetFocusManager() { return GetPointerRouter().GetFocusManager(); }

}  // namespace qorv
