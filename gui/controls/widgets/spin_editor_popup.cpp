// How the spin editor's popup is built, styled and laid out.
#include <algorithm>

#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "gui/controls/layouts/placement_layout.h"
#include "gui/controls/widgets/image_source.h"
#include "gui/controls/widgets/parts.h"
#include "gui/controls/widgets/spin_editor.h"
#include "gui/controls/widgets/upcalls.h"
#include "gui/runtime/scale.h"

namespace qorv {
namespace {

using Id = ControlAttributeId;

// Design pixels.
constexpr int kArrowHeight = 20;
constexpr int kButtonHeight = 26;
constexpr int kDefaultSpacing = 4;

constexpr VisualState kButtonLooks[] = {VisualState::Normal, VisualState::Hovered,
                                        VisualState::Focused};
using ButtonImages = ImageAttributes[std::size(kButtonLooks)];

// By button group, then by those looks.
constexpr ButtonImages kButtonImages[] = {
    {{Id::UpFile, Id::UpSet, Id::UpImage, ImageId::SpinUp},
     {Id::UpFileHover, Id::UpSetHover, Id::UpImageHover, ImageId::SpinUpHot},
     {Id::UpFileFocused, Id::UpSetFocused, Id::UpImageFocused, ImageId::SpinUpHot}},
    {{Id::DownFile, Id::DownSet, Id::DownImage, ImageId::SpinDown},
     {Id::DownFileHover, Id::DownSetHover, Id::DownImageHover, ImageId::SpinDownHot},
     {Id::DownFileFocused, Id::DownSetFocused, Id::DownImageFocused, ImageId::SpinDownHot}},
    {{Id::ConfirmFile, Id::ConfirmSet, Id::ConfirmImage, ImageId::SpinButton},
     {Id::ConfirmFileHover, Id::ConfirmSetHover, Id::ConfirmImageHover, ImageId::SpinButtonHot},
     {Id::ConfirmFileFocused, Id::ConfirmSetFocused, Id::ConfirmImageFocused,
      ImageId::SpinButtonHot}},
    {{Id::CancelFile, Id::CancelSet, Id::CancelImage, ImageId::SpinButton},
     {Id::CancelFileHover, Id::CancelSetHover, Id::CancelImageHover, ImageId::SpinButtonHot},
     {Id::CancelFileFocused, Id::CancelSetFocused, Id::CancelImageFocused, ImageId::SpinButtonHot}},
};

CPushButton& AddButton(CElement& popup, const ButtonImages& images) {
  auto& button = CreateWidget<CPushButton>(popup);
  button.SetFocusable(false);
  for (size_t look = 0; look < std::size(kButtonLooks); ++look) {
    button.Style.ImageSlot[static_cast<size_t>(kButtonLooks[look])].Index = images[look].Default;
  }
  return button;
}

void TakeImage(ControlStyle& style, const ButtonImages& images, const ControlAttribute& attribute) {
  for (size_t look = 0; look < std::size(kButtonLooks); ++look) {
    const auto state = static_cast<size_t>(kButtonLooks[look]);
    images[look].Take(attribute, style.ImageFile[state], style.ImageSlot[state]);
  }
}

}  // namespace

// The children are made in the order in which the layout places them, three to a row.
CSpinEditor::CSpinEditor(CElement& parent)
    : CTextControl(parent), popup_(InnerElement().CreateChild()) {
  TextView().MultiLine = false;
  TextView().WordWrap = false;
  LayoutParam.SpacingX = LayoutParam.SpacingY = kDefaultSpacing;
  popup_.SetVisible(false);
  popup_.SetLayoutManager(MakeRef<CPlacementLayout>());

  AddArrowButtons(kUpButtons, Step::Up);
  for (CTextView*& field : fields_) {
    field = &AddOneLineTextView(popup_, kDefaultTextSize, Style.TextColor);
    field->HAlign = Alignment::Center;
  }
  AddArrowButtons(kDownButtons, Step::Down);
  AddCaptionButton(kSetButton, &CSpinEditor::OnSet);
  AddCaptionButton(kCancelButton, &CSpinEditor::OnCancel);
}

void CSpinEditor::AddArrowButtons(ButtonGroup group, Step step) {
  const auto callback = MakeControlCallback(*this, [this, step](uint32_t field) {
    if (isOpen_) Spin(field, step);
  });
  for (uint32_t field = 0; field < kFieldCount; ++field) {
    buttons_[group].push_back(&AddButton(popup_, kButtonImages[group]));
    buttons_[group].back()->SetCallback(callback, field);
  }
}

void CSpinEditor::AddCaptionButton(ButtonGroup group, void (CSpinEditor::*action)()) {
  CPushButton& button = AddButton(popup_, kButtonImages[group]);
  button.SetCallback(MakeControlCallback(*this, [this, action](uint32_t) {
    if (isOpen_) (this->*action)();
  }));
  button.Caption().GetElement()->SetHAlign(Alignment::Center);
  button.Caption().GetElement()->SetVAlign(Alignment::Center);
  buttons_[group].push_back(&button);
}

std::array<CElement*, CSpinEditor::kFieldCount> CSpinEditor::FieldElements() const {
  return {fields_[0]->GetElement(), fields_[1]->GetElement(), fields_[2]->GetElement()};
}

void CSpinEditor::TakeAttribute(const ControlAttribute& attribute) {
  if (attribute.Id == Id::FieldWidth) fieldWidth_ = attribute.AsInt();
  if (attribute.Id == Id::FieldHeight) fieldHeight_ = attribute.AsInt();
  TakeButtonImage(attribute);
  CTextControl::TakeAttribute(attribute);
}

void CSpinEditor::TakeButtonImage(const ControlAttribute& attribute) {
  for (size_t group = 0; group < kGroupCount; ++group) {
    for (CPushButton* button : buttons_[group]) {
      TakeImage(button->Style, kButtonImages[group], attribute);
    }
  }
}

void CSpinEditor::OnAttributesTaken() {
  CTextControl::OnAttributesTaken();
  ChangeBackground(TextElement(), Style.BackgroundColor);
  for (CElement* field : FieldElements()) ChangeBackground(*field, Style.BackgroundColor);

  for (const ButtonGroup group : {kSetButton, kCancelButton}) {
    CPushButton& button = *buttons_[group].front();
    button.Style.TextColor = Style.TextColor;
    button.Style.TextColorHover = Style.TextColorHover;
    button.Style.BackgroundColor = Style.BackgroundColor;
    ApplyFont(button.Caption());
  }
}

void CSpinEditor::ArrangePopup() {
  const int marginX = ScaleX(LayoutParam.MarginX);
  const int marginY = ScaleY(LayoutParam.MarginY);
  const int spacing = ScaleX(LayoutParam.SpacingX);
  ILayoutManager& layout = *popup_.GetLayoutManager();
  layout.SetMarginX(marginX);
  layout.SetMarginY(marginY);
  layout.SetSpacingX(spacing);
  layout.SetSpacingY(ScaleY(LayoutParam.SpacingY));

  constexpr int kColumns = kFieldCount;
  const int gaps = (kColumns - 1) * spacing;
  const int column =
      fieldWidth_ != 0 ? fieldWidth_ : (InnerElement().GetWidth() - 2 * marginX - gaps) / kColumns;
  const int row = kColumns * column + gaps;
  SetElementWidth(popup_, marginX + row);

  for (CTextView* field : fields_) {
    SetElementSize(*field->GetElement(), column,
                   fieldHeight_ != 0 ? fieldHeight_ : LineHeightOf(*field));
  }
  for (size_t group = 0; group < kGroupCount; ++group) {
    const bool isArrow = group == kUpButtons || group == kDownButtons;
    for (CPushButton* button : buttons_[group]) {
      SetElementSize(*button->GetElement(), isArrow ? column : (row - spacing) / 2,
                     ScaleY(isArrow ? kArrowHeight : kButtonHeight));
      button->UpdateVisualState();
    }
  }
  buttons_[kSetButton].front()->SetCaption(TranslatedCaption(StringId::EditorSet));
  buttons_[kCancelButton].front()->SetCaption(TranslatedCaption(StringId::Cancel));

  popup_.DoLayout();
  const CElement& last = *popup_.GetLastChild();
  SetElementHeight(popup_, last.GetY() + last.GetHeight() + marginY);
}

}  // namespace qorv
