#pragma once

#include <cstdint>

namespace qorv {

// Names a node's run in a LayoutTable, and the node itself for FindNodeByLayoutId. A screen that
// gives each node its layout in its own table needs none.
enum class LayoutId : uint32_t {
  None = 0,

  // The main screen.
  TabBar = 30742,
  Tab = 30743,
  TitleButton = 30744,
  FormPageContainer = 30745,
  FormPage = 30746,
  RowsHolder = 30748,
  HelpLine = 30751,
  Indicator = 30781,
  WideIndicator = 30785,
  VoltageIndicator = 30786,
  RowSeparator = 30787,
  SubmenuArrow = 30788,

  // Question rows.
  QuestionRow = 0x10000,
  Prompt = 0x10001,
  LinkPrompt = 0x10002,
  Checkbox = 0x10004,
  SubtitlePrompt = 0x10005,
  TextPrompt = 0x10006,
  TextValue = 0x10007,
  CheckboxPrompt = 0x10009,
  DropDown = 0x1000A,
  OneOfPrompt = 0x1000B,
  DateValue = 0x1000F,
  TimeValue = 0x10010,
  TitleRow = 0x10011,
  EditField = 0x10012,
  FirstLevelPrompt = 0x10013,  // One of five, by the number of indicators that follow.
  DenseSubtitlePrompt = 0x1001D,
  DenseTextPrompt = 0x1001E,
  DenseTextValue = 0x1001F,
  TextRow = 0x10020,
  ClockRow = 0x10021,
  LinkRow = 0x10022,
};

// The id `steps` after `first`, in a family of ids.
constexpr LayoutId operator+(LayoutId first, uint32_t steps) {
  return static_cast<LayoutId>(static_cast<uint32_t>(first) + steps);
}

}  // namespace qorv
