#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "forms/control_copy.h"
#include "setupapp/model/node.h"

namespace qorv {

// What identifies a row across a rebuild of its page.
struct RowKey {
  uint16_t PageId;
  uint16_t StatementKey;
  uint16_t SecondKey;
  uint16_t Entry;

  bool operator==(const RowKey&) const = default;
};

// The question that a row shows: a control of the forms, or one entry of a generated list.
struct RowQuestion final : NodeAttachment {
  explicit RowQuestion(SetupControlRecord& control) : Control(&control) {}

  RowKey Key() const { return {Control->PageId, Control->StatementKey, Control->SecondKey, Entry}; }

  SetupControlRecord* Control;

  // Entries of generated lists only: the copy of the template that `Control` points to, and the
  // texts that replace the template's.
  ControlCopy Copy;
  uint16_t Entry = 0;
  std::optional<std::u16string> Prompt;
  std::optional<std::u16string> Help;

  // Refresh ticks until the next timed refresh, and between two of them; 0 for never.
  uint8_t RefreshCountdown = 0;
  uint8_t RefreshReload = 0;
  bool IsLiveValue = false;  // Its driver is asked to confirm the value at every timed refresh.
};

}  // namespace qorv
