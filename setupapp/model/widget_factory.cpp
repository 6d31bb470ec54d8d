/*
 * Turns a node's class code into a live control. A table pairs codes with instances of one
 * function template, and CreateControlForNode searches it for the node's code, calls the function
 * and stores the results in the node. Plain elements are dealt with before the search, because
 * they have an element but no control.
 */
#include "setupapp/model/widget_factory.h"

#include "gui/controls/containers/box_container.h"
#include "gui/controls/containers/fan_curve_graph.h"
#include "gui/controls/containers/flow_container.h"
#include "gui/controls/containers/horizontal_list_container.h"
#include "gui/controls/containers/page_container.h"
#include "gui/controls/containers/popup_container.h"
#include "gui/controls/containers/reorder_list_container.h"
#include "gui/controls/containers/setup_page_container.h"
#include "gui/controls/containers/slide_out_container.h"
#include "gui/controls/containers/tree_node_container.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "gui/controls/curve_chart.h"
#include "gui/controls/glow_separator.h"
#include "gui/controls/widgets/clock_display.h"
#include "gui/controls/widgets/date_time_editor.h"
#include "gui/controls/widgets/dial_gauge.h"
#include "gui/controls/widgets/drop_down_list.h"
#include "gui/controls/widgets/edit_box.h"
#include "gui/controls/widgets/icon_button.h"
#include "gui/controls/widgets/image_box.h"
#include "gui/controls/widgets/list_box.h"
#include "gui/controls/widgets/list_item.h"
#include "gui/controls/widgets/picture_button.h"
#include "gui/controls/widgets/progress_bar.h"
#include "gui/controls/widgets/push_button.h"
#include "gui/controls/widgets/text_area.h"
#include "gui/controls/widgets/text_label.h"
#include "gui/controls/widgets/toggle_switch.h"
#include "gui/runtime/desktop.h"

namespace qorv {
namespace {

// Gives each control class a creation function of the same signature, so the table can hold
// ordinary function pointers. The concrete type is lost on return, and callers see a CControl.
template <typename Control>
CControl& Make(CElement& parent) {
  return CreateWidget<Control>(parent);
}

struct ControlClass {
  ControlClassCode Code;
  CControl& (*Create)(CElement& parent);
};

using Code = ControlClassCode;

// A new class needs a row here besides its enumerator, or its nodes get neither control nor
// element. The first row with a matching code wins, so the order of the rows is free as long as no
// code appears twice.
constexpr ControlClass kControlClasses[] = {
    {Code::TextLabel, Make<CTextLabel>},
    {Code::PushButton, Make<CPushButton>},
    {Code::ToggleSwitch, Make<CToggleSwitch>},
    {Code::ListBox, Make<CListBox>},
    {Code::ImageBox, Make<CImageBox>},
    {Code::EditBox, Make<CEditBox>},
    {Code::DropDownList, Make<CDropDownList>},
    {Code::DialGauge, Make<CDialGauge>},
    {Code::DateEditor, Make<CDateEditor>},
    {Code::TimeEditor, Make<CTimeEditor>},
    {Code::ProgressBar, Make<CProgressBar>},
    {Code::ActionListItem, Make<CActionListItem>},
    {Code::TextArea, Make<CTextArea>},
    {Code::ClockDisplay, Make<CClockDisplay>},
    {Code::CurveChart, Make<CCurveChart>},
    {Code::ImageLabel, Make<CImageLabel>},
    {Code::GlowSeparator, Make<CGlowSeparator>},
    {Code::ImageView, Make<CImageView>},
    {Code::CrossFadeButton, Make<CCrossFadeButton>},
    {Code::PictureButton, Make<CPictureButton>},
    {Code::IconButton, Make<CIconButton>},
    {Code::Page, Make<CPageContainer>},
    {Code::VerticalList, Make<CVerticalListContainer>},
    {Code::HorizontalList, Make<CHorizontalListContainer>},
    {Code::Box, Make<CBoxContainer>},
    {Code::SlideOut, Make<CSlideOutContainer>},
    {Code::Flow, Make<CFlowContainer>},
    {Code::ReorderList, Make<CReorderListContainer>},
    {Code::TreeNode, Make<CTreeNodeContainer>},
    {Code::FanCurveGraph, Make<CFanCurveGraph>},
    {Code::Popup, Make<CPopupContainer>},
    {Code::SetupPage, Make<CQorvSetupPageContainer>},
};

}  // namespace

// Writes only what it creates: a plain element leaves node.Control as it was, and an unknown class
// leaves both pointers as they were. Code that uses a node afterwards cannot take a control for
// granted.
void CreateControlForNode(GuiNodeRecord& node, CElement& parent) {
  if (node.Class == Code::PlainElement) {
    node.Element = &parent.CreateChild();
    // There is no control here to give the element a size, so it starts out as large as the
    // desktop.
    node.Element->SetWidth(GetDesktop().GetWidth());
    node.Element->SetHeight(GetDesktop().GetHeight());
    return;
  }
  for (const ControlClass& known : kControlClasses) {
    if (known.Code != node.Class) continue;
    // The control has to be stored first, since the element is fetched from it.
    node.Control = &known.Create(parent);
    node.Element = node.Control->GetElement();
    return;
  }
}

}  // namespace qorv
