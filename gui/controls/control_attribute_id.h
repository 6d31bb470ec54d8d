#pragma once

#include <cstdint>

namespace qorv {

// Names one setting of a control. A class ignores the ids that it does not know, and a few ids
// mean different things to different classes.
enum class ControlAttributeId : uint32_t {
  // Every control: geometry, in screen pixels.
  X = 301,
  Y = 302,
  Width = 303,
  Height = 304,
  InsetX = 322,
  InsetY = 323,
  AutoSizeHeight = 330,
  AutoSizeWidth = 331,
  AutoSize = 332,

  // Every control: text and background. A colour of 0 keeps the current colour.
  Font = 309,
  FontSize = 310,
  TextColor = 305,
  TextColorFocused = 314,
  TextColorGrayed = 315,
  TextColorHover = 316,
  TextColorHoverFocused = 317,
  BackgroundColor = 306,
  BackgroundColorFocused = 336,
  BackgroundColorHover = 337,
  BackgroundColorHoverFocused = 338,
  BackgroundColorGrayed = 339,
  Alpha = 329,

  // Every control: the panel's box.
  DrawFill = 393,
  DrawBorder = 394,
  DrawShadow = 395,
  CornerRadius = 410,
  BorderColor = 1000,
  BorderColorFocused = 1001,
  BorderColorGrayed = 1002,
  BorderColorHover = 1003,
  BorderColorHoverFocused = 1004,
  FillColor = 1005,
  FillColorFocused = 1006,
  FillColorGrayed = 1007,
  FillColorHover = 1008,
  FillColorHoverFocused = 1009,
  ColorEntry10 = 1024,

  // Every control: focus.
  Focusable = 335,
  SelectionRoot = 366,
  KeyToFocusNeighbour = 409,

  // Every control: images. An ImageFile is a whole firmware-volume file; an Image is one of the
  // set that the matching ImageSet names (the GUI's own set unless given).
  ImageFile = 313,
  ImageFileFocused = 324,
  ImageFileHover = 326,
  ImageFileHoverFocused = 327,
  ImageSet = 367,
  ImageSetFocused = 368,
  ImageSetHover = 370,
  ImageSetHoverFocused = 371,
  Image = 372,
  ImageFocused = 373,
  ImageHover = 375,
  ImageHoverFocused = 376,
  ImageSetSlot5 = 377,
  ImageSetSlot6 = 378,
  ImageSetSlot7 = 379,
  ImageSetSlot8 = 380,
  ImageSetSlot9 = 381,
  ImageSlot5 = 382,
  ImageSlot6 = 383,
  ImageSlot7 = 384,
  ImageSlot8 = 385,
  ImageSlot9 = 386,

  // The layout parameters, in design pixels: the containers scale them.
  Orientation = 340,  // ListOrientation
  ExtraCrossSize = 341,
  MarginX = 342,
  MarginY = 343,
  SpacingX = 344,
  SpacingY = 345,
  ListStartOffset = 346,
  ListGap = 347,

  // Containers.
  Expandable = 348,
  NavigationMode = 353,  // PageNavigation
  RefreshPeriod = 354,   // In ticks of 100 ms.
  SelectOnFocus = 388,
  PassOnAtEnds = 400,
  WholeRows = 414,  // A list shows only rows that it can show whole.
  ClipChildren = 405,
  PlacementMode = 407,  // PlacementMode
  ExpandedIcon = 599,
  CollapsedIcon = 600,
  NodeActionIcon = 602,
  NodeActionIconHot = 603,

  // Graphs.
  CurveRecord = 361,
  GraphOffsetX = 364,
  GraphOffsetY = 365,
  ChartRecord = 387,
  LineColor = 389,
  BarColor = 412,

  // Text. The primary alignment is the vertical one in labels, edit fields and drop-downs, and the
  // horizontal one in buttons and tree nodes; the secondary is the other axis.
  TextAlignPrimary = 312,
  TextAlignSecondary = 328,
  TextX = 333,
  TextRightInset = 334,
  LabelMinHeight = 402,
  ImageTextX = 403,
  ImageTextY = 404,
  AutoCommit = 355,
  ZeroPadded = 413,  // A number field shows as many digits as its longer limit has.

  // Push and icon buttons.
  CaptionAutoSize = 349,
  IconSize = 350,
  CaptionWidth = 351,
  IconPlacement = 352,
  ActivateOnFocus = 392,
  CaptionBackground = 396,
  CaptionBackgroundFocused = 397,
  SelectWhenUnfocusable = 399,
  NotifyHover = 401,
  CaptionWraps = 406,
  ButtonActionIcon = 604,
  ButtonActionIconHot = 605,

  // List boxes and drop-downs.
  ListAutoSize = 390,
  OpenUpwardCheck = 391,
  CancelOnOutsideRelease = 408,
  RowPadding = 411,  // Above and below the text of each row.
  DropButtonHeight = 512,
  DropButtonWidth = 513,
  ListTextColor = 1010,
  ListBackgroundColor = 1011,
  ListTextColorFocused = 1012,
  ListBackgroundColorFocused = 1013,
  ListTextColorHover = 1014,
  ListBackgroundColorHover = 1015,
  RowTextColor = 1016,
  RowBackgroundColor = 1017,
  RowTextColorFocused = 1018,
  RowBackgroundColorFocused = 1019,
  RowTextColorHover = 1020,
  RowBackgroundColorHover = 1021,
  RowTextColorHoverFocused = 1022,
  RowBackgroundColorHoverFocused = 1023,

  // Toggle switches.
  ToggleTextMode = 398,
  OnFile = 501,
  OffFile = 502,
  OnFileGrayed = 503,
  OffFileGrayed = 504,
  OnFileHover = 505,
  OffFileHover = 506,
  OnFileFocused = 507,
  OffFileFocused = 508,
  OnFileHoverFocused = 509,
  OffFileHoverFocused = 510,
  OnSet = 539,
  OffSet = 540,
  OnSetGrayed = 541,
  OffSetGrayed = 542,
  OnSetHover = 543,
  OffSetHover = 544,
  OnSetHoverFocused = 545,
  OffSetHoverFocused = 546,
  OnSetFocused = 547,
  OffSetFocused = 548,
  OnImage = 549,
  OffImage = 550,
  OnImageGrayed = 551,
  OffImageGrayed = 552,
  OnImageHoverFocused = 553,
  OffImageHoverFocused = 554,
  OnImageHover = 555,
  OffImageHover = 556,
  OnImageFocused = 557,
  OffImageFocused = 558,

  // Dial gauges.
  DialFaceFile = 514,
  DialNeedleFile = 515,
  DialSecondNeedleFile = 516,
  DialStartAngle = 517,
  DialEndAngle = 518,
  DialFaceSet = 559,
  DialNeedleSet = 560,
  DialSecondNeedleSet = 561,
  DialFaceImage = 562,
  DialNeedleImage = 563,
  DialSecondNeedleImage = 564,

  // Date and time editors.
  FieldWidth = 527,
  FieldHeight = 528,
  UpFile = 519,
  UpFileHover = 521,
  UpFileFocused = 522,
  DownFile = 523,
  DownFileHover = 525,
  DownFileFocused = 526,
  ConfirmFile = 529,
  ConfirmFileHover = 531,
  ConfirmFileFocused = 532,
  CancelFile = 533,
  CancelFileHover = 535,
  CancelFileFocused = 536,
  UpSet = 565,
  UpSetHover = 567,
  UpSetFocused = 568,
  DownSet = 569,
  DownSetHover = 571,
  DownSetFocused = 573,
  ConfirmSet = 574,
  ConfirmSetHover = 576,
  ConfirmSetFocused = 577,
  CancelSet = 578,
  CancelSetHover = 580,
  CancelSetFocused = 581,
  UpImage = 582,
  UpImageHover = 584,
  UpImageFocused = 585,
  DownImage = 586,
  DownImageHover = 588,
  DownImageFocused = 589,
  ConfirmImage = 590,
  ConfirmImageHover = 592,
  ConfirmImageFocused = 593,
  CancelImage = 594,
  CancelImageHover = 596,
  CancelImageFocused = 597,
};

// The values of ControlAttributeId::Orientation.
enum class ListOrientation : int32_t { Unset = -1, Column = 0, Row = 1 };

// The values of ControlAttributeId::NavigationMode: what a page does with navigation commands.
enum class PageNavigation : uint8_t {
  Wrap = 0,              // Arrows cycle among the children.
  PassOnAtEnds = 1,      // Arrows leave at either end; a top-level page wraps.
  Horizontal = 2,        // Left and right leave at the ends, Tab cycles, up and down do nothing.
  WrapDownLeaves = 3,    // Left and right cycle, down leaves, up does nothing.
  WrapUpLeaves = 4,      // Left and right cycle, up leaves, down does nothing.
  WrapBothLeave = 5,     // Left and right cycle, up and down leave.
  StopAtEnds = 6,        // Left and right stop at the ends, up and down do nothing.
  PassEverythingOn = 7,  // The page takes no part in navigation.
};

// The values of ControlAttributeId::PlacementMode: where a box puts its children, and which
// commands cycle the focus among them.
enum class PlacementMode : uint32_t {
  TopLeft = 0,              // None does.
  TopLeftArrowsAndTab = 1,  // Left, right and Tab do.
  TopLeftArrows = 2,        // Left and right do.
  BottomRight = 3,          // From the bottom-right corner leftwards; left and right do.
};

}  // namespace qorv
