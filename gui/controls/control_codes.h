// The codes by which screens and controls speak of each other.
#pragma once

#include <cstdint>

namespace qorv {

// Selects the class that the widget factory builds for a node.
enum class ControlClassCode : uint32_t {
  None = 0,

  TextLabel = 1001,
  PushButton = 1002,
  ToggleSwitch = 1003,
  ListBox = 1004,
  ImageBox = 1005,
  EditBox = 1006,
  PlainElement = 1007,
  DropDownList = 1008,
  DialGauge = 1009,
  DateEditor = 1010,
  TimeEditor = 1011,
  ProgressBar = 1012,
  ActionListItem = 1013,
  TextArea = 1014,
  ClockDisplay = 1015,
  CurveChart = 1016,
  ImageLabel = 1017,
  GlowSeparator = 1018,
  ImageView = 1019,
  CrossFadeButton = 1020,
  PictureButton = 1021,
  IconButton = 1022,

  Page = 2001,
  VerticalList = 2002,
  HorizontalList = 2003,
  Box = 2004,
  SlideOut = 2005,
  Flow = 2006,
  ReorderList = 2007,
  TreeNode = 2008,
  FanCurveGraph = 2009,
  Popup = 2010,
  SetupPage = 2011,
};

enum class ControlState : uint8_t { Normal = 0, Grayed = 1, Hidden = 2 };

// What a control reports to its event handler. Every other value is a SetupActionCode that no
// control claimed.
enum ControlEventCode : uint32_t {
  CONTROL_EVENT_NOTIFY = 3,
  CONTROL_EVENT_SELECT = 9,
  CONTROL_EVENT_CANCEL = 13,
  CONTROL_EVENT_REFRESH = 23,
  CONTROL_EVENT_FOCUS_IN = 26,
  CONTROL_EVENT_FOCUS_OUT = 27,
  CONTROL_EVENT_BUTTON_HOVER = 28,
  CONTROL_EVENT_BUTTON_NOTIFY = 29,
  CONTROL_EVENT_PAGE_SELECT = 30,
  CONTROL_EVENT_TEXT_EDIT = 31,
  CONTROL_EVENT_LABEL_CLICK = 32,
};

// What a control sends to the OnCommand of the nearest enclosing control.
enum ChildNotifyCode : uint32_t {
  CHILD_SIZE_CHANGED = 3,
  CHILD_FOCUS_IN = 0x10001,
  CHILD_FOCUS_OUT = 0x10002,
  CHILD_POINTER_ENTER = 0x10003,
  CHILD_POINTER_LEAVE = 0x10004,
  CHILD_LAYOUT_CHANGED = 0x10009,
};

// What a screen broadcasts over a tree.
enum TreeCommand : uint32_t { NAV_COLLAPSE_ALL = 0x900E, NAV_EXPAND_ALL = 0x900F };

}  // namespace qorv
