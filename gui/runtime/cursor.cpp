#include "gui/runtime/cursor.h"

#include "generated/image_ids.h"
#include "gui/runtime/compositor.h"
#include "platform/volume_files.h"

namespace qorv {
namespace {

constexpr int kCursorSize = 32;

struct CursorShowing {
  bool HasMoved = false;
  bool IsWanted = true;
} gShowing;

void ApplyShowing() {
  CElement* cursor = GetCompositor().CursorElement.Get();
  const bool visible = gShowing.HasMoved && gShowing.IsWanted;
  if (cursor && cursor->GetVisible() != visible) cursor->SetVisible(visible);
}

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
  element.SetVisible(false);
  gShowing = {};
  return widget;
}

void MoveCursor(kit::Point at) {
  CElement* cursor = GetCompositor().CursorElement.Get();
  if (!cursor) return;
  cursor->SetX(at.X);
  cursor->SetY(at.Y);
  gShowing.HasMoved = true;
  ApplyShowing();
}

void ShowCursor(bool shown) {
  gShowing.IsWanted = shown;
  ApplyShowing();
}

void SetCursorShape(CursorShape shape) {
  if (CElement* cursor = GetCompositor().CursorElement.Get()) ShowShape(*cursor, shape);
}

}  // namespace qorv
