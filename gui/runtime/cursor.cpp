#include "gui/runtime/cursor.h"

#include "generated/image_ids.h"
#include "gui/runtime/compositor.h"
#include "platform/volume_files.h"

namespace qorv {
namespace {

constexpr int kCursorSize = 32;

void ShowShape(CElement& cursor, CursorShape shape) {
  const ImageId image =
      shape == CursorShape::Arrow ? ImageId::CursorArrow : ImageId::CursorClickable;
  cursor.SetImageFromFirmwareVolume(kGuiImageFile, static_cast<uint16_t>(image));
}

}  // namespace

CWidget& InitCursorWidget(CElement& parent) {
  CWidget& widget = CreateWidget<CWidget>(parent);
  CElement& element = *widget.GetElement();
  element.SetWidth(kCursorSize);
  element.SetHeight(kCursorSize);
  ShowShape(element, CursorShape::Arrow);
  element.SetShowImage(true);
  return widget;
}

void SetCursorShape(CursorShape shape) {
  if (CElement* cursor = GetCompositor().CursorElement.Get()) ShowShape(*cursor, shape);
}

}  // namespace qorv
