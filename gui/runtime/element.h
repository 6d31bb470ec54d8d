#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "gui/kit/canvas.h"
#include "gui/runtime/alignment.h"
#include "gui/runtime/command.h"
#include "gui/runtime/event_listener.h"
#include "gui/runtime/layout_manager.h"
#include "platform/guid.h"
#include "platform/ref.h"
#include "platform/setup_action.h"

namespace qorv {

class CElement;
class CRenderSurface;
class CWidget;
struct CompositePass;

struct PointerEvent {
  int X = 0;  // Relative to the element that the router addressed, also after bubbling.
  int Y = 0;
  CElement* Hit = nullptr;  // The element under the pointer, or null.
};

enum class HitTest {
  Any,            // The topmost visible element.
  PointerOpaque,  // The topmost one that is pointer-opaque, else the element that was asked.
};

enum class LayoutScope { FitOnly, FitAndArrange };

// A node of the drawing tree: geometry, look, children (later ones on top) and an optional owner
// widget. A parent holds its children; see `CWidget` for the whole ownership model.
class CElement final : public RefCounted {
 public:
  // An element without a parent, to be made with `MakeRef`.
  CElement();
  ~CElement() override;

  // A new last child, with this element's foreground colour. The layout manager is not told.
  CElement& CreateChild();

  // Tree

  CElement* GetParent() const { return parent_; }
  CWidget* GetOwner() const;
  // The element holds the widget from now on.
  void SetOwner(CWidget* widget);
  // The nearest ancestor that has an owner, or null.
  CElement* FindOwnedAncestor() const;

  // Appends a child that is in no tree. The layout manager learns of it by `NotifyChildAdded`.
  CElement& AddChild(CElement& child);
  void NotifyChildAdded(CElement& child);
  // Destroys the child, with its widget and subtree, unless someone else holds it.
  void RemoveChild(CElement& child);
  void RemoveFromParent();

  void BringChildToFront(CElement& child);
  void SendChildToBack(CElement& child);
  void BringToFront();
  void SendToBack();
  // Relinks the listed children in this order, behind all that are not listed. Lays nothing out.
  void ReorderChildren(std::span<CElement* const> order);

  CElement* GetFirstChild() const { return firstChild_; }
  CElement* GetLastChild() const { return lastChild_; }
  CElement* GetNextSibling() const { return nextSibling_; }
  CElement* GetPrevSibling() const { return prevSibling_; }
  // Plain stores: the caller keeps the list whole and its members the same.
  void SetFirstChild(CElement* child) { firstChild_ = child; }
  void SetLastChild(CElement* child) { lastChild_ = child; }
  void SetNextSibling(CElement* sibling) { nextSibling_ = sibling; }
  void SetPrevSibling(CElement* sibling) { prevSibling_ = sibling; }

  // For `for (CElement& child : element.Children())`; the loop must not remove the current child.
  class ChildRange;
  ChildRange Children() const;

  // This element or the first below it, depth first.
  CElement* FindById(uint32_t id);
  uint32_t GetId() const { return id_; }
  void SetId(uint32_t id) { id_ = id; }

  // Geometry. The setters fire their event and tell the owner even when the value stays the same.

  int GetX() const { return x_; }
  int GetY() const { return y_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void SetX(int x);
  void SetY(int y);
  void SetWidth(int width);
  void SetHeight(int height);

  int GetAbsX() const { return absX_; }
  int GetAbsY() const { return absY_; }
  // On the screen.
  kit::Rect GetBounds() const { return kit::Rect::FromSize(absX_, absY_, width_, height_); }
  bool ContainsPoint(int x, int y) const { return GetBounds().Contains(x, y); }
  bool IsOnScreen() const;
  // Positive when `other` lies further right or down.
  int CompareByX(const CElement& other) const { return other.absX_ - absX_; }
  int CompareByY(const CElement& other) const { return other.absY_ - absY_; }
  CElement* ElementAt(int x, int y, HitTest mode);

  // The place inside the parent, kept across size changes.
  Alignment GetHAlign() const { return hAlign_; }
  Alignment GetVAlign() const { return vAlign_; }
  void SetHAlign(Alignment alignment);
  void SetVAlign(Alignment alignment);
  int GetMarginX() const { return marginX_; }
  int GetMarginY() const { return marginY_; }
  void SetMarginX(int margin) { marginX_ = margin; }
  void SetMarginY(int margin) { marginY_ = margin; }

  // X and Y count from the position anchor: the parent, or the parent's content anchor.
  CElement* GetPositionAnchor() const { return positionAnchor_.Get(); }
  void SetPositionAnchor(CElement* anchor);
  CElement* GetContentAnchor() const { return contentAnchor_.Get(); }
  void SetContentAnchor(CElement* anchor) { contentAnchor_ = anchor; }
  bool GetIgnoreContentAnchor() const { return ignoreContentAnchor_; }
  void SetIgnoreContentAnchor(bool ignore) { ignoreContentAnchor_ = ignore; }

  // The nearest clipping ancestor, else the compositor's root.
  CElement* FindLayoutRoot() const;
  // Moves the element by the least that brings it inside its layout root.
  void ScrollIntoView();
  bool GetKeepInView() const { return keepInView_; }
  void SetKeepInView(bool keep) { keepInView_ = keep; }

  // Layout

  ILayoutManager* GetLayoutManager() const { return layoutManager_.Get(); }
  // Holds the manager and lays out at once; null changes nothing. Returns the manager in force.
  ILayoutManager* SetLayoutManager(Ref<ILayoutManager> manager);
  void Layout(LayoutScope scope);
  void DoLayout();
  // Sizes an auto-sizing element to the right and bottom extent of its visible children.
  void FitToContent();

  bool GetAutoSize() const { return autoSize_; }
  bool GetAutoWidth() const { return autoWidth_; }
  bool GetAutoHeight() const { return autoHeight_; }
  void SetAutoSize(bool automatic) { autoSize_ = automatic; }
  void SetAutoWidth(bool automatic) { autoWidth_ = automatic; }
  void SetAutoHeight(bool automatic) { autoHeight_ = automatic; }
  int GetFitPadLeft() const { return fitPadLeft_; }
  int GetFitPadRight() const { return fitPadRight_; }
  void SetFitPadLeft(int padding) { fitPadLeft_ = padding; }
  void SetFitPadRight(int padding) { fitPadRight_ = padding; }
  // Set for children that are arranged by dragging: moving them does not run the parent's layout.
  bool GetExcludeFromLayout() const { return excludeFromLayout_; }
  void SetExcludeFromLayout(bool exclude) { excludeFromLayout_ = exclude; }

  // Look

  bool GetVisible() const { return visible_; }
  void SetVisible(bool visible);
  uint8_t GetAlpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha);
  // The alpha multiplied by that of every ancestor.
  uint8_t GetEffectiveAlpha() const;
  // 0 is no background.
  kit::Color GetBackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(kit::Color color);
  // The colour of text and glows.
  kit::Color GetForegroundColor() const { return foregroundColor_; }
  void SetForegroundColor(kit::Color color);

  // Which parts of their box or text the painters draw.
  bool GetShadowEnabled() const { return shadowEnabled_; }
  bool GetBorderEnabled() const { return borderEnabled_; }
  bool GetFillEnabled() const { return fillEnabled_; }
  void SetShadowEnabled(bool enabled) { SetPaintFlag(shadowEnabled_, enabled); }
  void SetBorderEnabled(bool enabled) { SetPaintFlag(borderEnabled_, enabled); }
  void SetFillEnabled(bool enabled) { SetPaintFlag(fillEnabled_, enabled); }
  kit::BlurStyle GetShadowBlurStyle() const { return shadowBlurStyle_; }
  void SetShadowBlurStyle(kit::BlurStyle style) { shadowBlurStyle_ = style; }

  // Degrees clockwise about the pivot, which counts from the top left corner.
  int GetRotation() const { return rotation_; }
  int GetPivotX() const { return pivotX_; }
  int GetPivotY() const { return pivotY_; }
  void SetRotation(int degrees);
  void SetPivotX(int x);
  void SetPivotY(int y);

  // Also makes hit tests outside the element fail, and the element a layout root.
  bool GetClipChildren() const { return clipChildren_; }
  void SetClipChildren(bool clip);
  bool GetBlurBehind() const { return blurBehind_; }
  void SetBlurBehind(bool blur);
  // Composites the subtree from one bitmap.
  bool GetFlattenChildren() const { return flattenChildren_; }
  void SetFlattenChildren(bool flatten);
  // Grows the area that an invalidation covers.
  bool GetOutsetEnabled() const { return outsetEnabled_; }
  int GetOutsetSize() const { return outsetSize_; }
  void SetOutsetEnabled(bool enabled);
  void SetOutsetSize(int size);
  bool GetColorMatrixEnabled() const { return colorMatrixEnabled_; }
  void SetColorMatrixEnabled(bool enabled);
  void SetColorMatrix(const kit::ColorMatrix& matrix);
  float GetScale() const { return scale_; }
  void SetScale(float scale);
  float GetExtraScale() const { return extraScale_; }
  void SetExtraScale(float scale);

  // Images belong to the image cache. One is drawn, stretched, only while `ShowImage` is set.

  bool GetShowImage() const { return showImage_; }
  void SetShowImage(bool show);
  // After writing to its pixels, call `MarkLayoutDirty`.
  kit::Bitmap* GetImage() const { return image_; }
  void SetImageUrl(std::string_view name);
  void SetImageFromFirmwareVolume(const Guid& file, uint16_t index);
  // `colors` holds rows of the element's width, 32 bits of ARGB a pixel.
  void SetImageFromMemory(std::span<const uint8_t> colors, const Guid& key);

  // Rendering

  // Has the area composited again, from the pixels that are there.
  void Invalidate();
  // Has the element painted again in the next pass.
  void MarkLayoutDirty();
  void InvalidateLayout();
  bool IsLayoutDirty() const { return layoutDirty_; }
  bool GetHasContent() const { return hasContent_; }
  void SetHasContent(bool hasContent) { hasContent_ = hasContent; }
  bool GetOpaqueSurface() const { return opaqueSurface_; }
  void SetOpaqueSurface(bool opaque) { opaqueSurface_ = opaque; }
  bool GetKeepSurfaceContents() const { return keepSurfaceContents_; }
  void SetKeepSurfaceContents(bool keep) { keepSurfaceContents_ = keep; }

  // Repaints the dirty elements of the subtree.
  void Render();
  // Draws the subtree's part of one dirty rectangle.
  void Composite(CompositePass& pass);
  // The topmost element of the subtree that hides all of `area` and whatever lies behind it.
  const CElement* FindCover(const kit::Rect& area) const;
  bool ContainsBlurBehind() const;
  // The part of the screen that the element's own pixels can reach.
  kit::Rect GetScreenArea() const;

  // Null too for an element that shows only a plain colour or an unstretched image.
  CRenderSurface* GetRenderSurface() const { return surface_.get(); }
  // For owners that write pixels themselves; empty when memory is short.
  std::span<kit::Pixel> GetSurfacePixels();
  void ReleaseRenderSurfaces();
  bool ReleaseSurfacesIfOffscreen();
  void InvalidateFlattenedSurface() { flattenedValid_ = false; }

  // Deferred events

  // Holds the listener and posts it whenever one of the `ElementEvents` in the mask is fired.
  CEventListener& AddEventHandler(Ref<CEventListener> listener, ElementEvents mask);
  void RemoveEventHandler(CEventListener& listener);
  void FireEvent(ElementEvents events);

  // Focus and selection

  bool GetFocusable() const { return focusable_; }
  void SetFocusable(bool focusable) { focusable_ = focusable; }
  // May be found by the focus search.
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool GetForwardKeysToNext() const { return forwardKeysToNext_; }
  void SetForwardKeysToNext(bool forward) { forwardKeysToNext_ = forward; }
  // The first visible, owned, focusable and enabled element at or inside `start` or its following
  // (preceding) siblings, trying active children first. `start` may be null.
  static CElement* FindFocusableForward(CElement* start);
  static CElement* FindFocusableBackward(CElement* start);

  // The element inside this one through which the focus last entered.
  CElement* GetActiveChild() const { return activeChild_.Get(); }
  // One that does not lie inside counts as null.
  void SetActiveChild(CElement* child);
  // With `TracksSelection`, moves the selected mark to the end of the chain of active children.
  void UpdateSelectedChild();
  bool GetTracksSelection() const { return tracksSelection_; }
  void SetTracksSelection(bool tracks) { tracksSelection_ = tracks; }
  CElement* GetSelectedElement() const { return selectedElement_.Get(); }
  void SetSelectedElement(CElement* element) { selectedElement_ = element; }
  bool GetSelected() const { return selected_; }
  void SetSelected(bool selected) { selected_ = selected; }

  bool GetPointerOpaque() const { return pointerOpaque_; }
  void SetPointerOpaque(bool opaque) { pointerOpaque_ = opaque; }
  // Marks that the runtime does not read.
  bool GetSlideOutMarker() const { return slideOutMarker_; }
  void SetSlideOutMarker(bool marked) { slideOutMarker_ = marked; }
  bool GetReservedFlag() const { return reservedFlag_; }
  void SetReservedFlag(bool set) { reservedFlag_ = set; }

  // Input. These go to the owner or, without one, to the parent.
  void OnPointerDown(const PointerEvent& event);
  void OnPointerUp(const PointerEvent& event);
  void OnPointerUpOutside(const PointerEvent& event);
  void OnPointerHover(const PointerEvent& event);
  void OnPointerLeave(const PointerEvent& event);

  // These go to the owner only.
  void OnClick(const PointerEvent& event);
  void OnAuxButton(const PointerEvent& event);
  void OnDrag(const PointerEvent& event);
  bool OnKey(SetupActionCode action);
  void FocusIn();
  void FocusOut();
  void OnTimer(uint32_t argument);
  void SendCommand(Command command);
  uint64_t OwnerHookA();
  void OwnerHookB();
  uint64_t OwnerHookC();
  void OwnerHookD();
  void OwnerHookE();

  // No widget reacts to these buttons.
  void OnSecondaryDown(const PointerEvent&) {}
  void OnSecondaryUp(const PointerEvent&) {}
  void OnExtraButtonA(const PointerEvent&) {}
  void OnExtraButtonB(const PointerEvent&) {}
  void OnExtraButtonC(const PointerEvent&) {}

  void SendCommandToAncestor(Command command);
  void BroadcastCommand(Command command);

 private:
  // Where compositing finds the element's own pixels.
  enum class Content : uint8_t { None, Color, Image, Surface };

  struct EventHandler {
    Ref<CEventListener> Listener;
    ElementEvents Mask;
  };

  // The nearest element that has an owner, from this one up, or null.
  CElement* FindOwned();

  void SetParent(CElement* parent);
  void Link(CElement& child, CElement* before);
  void Unlink(CElement& child);
  void MoveChild(CElement& child, CElement* before);

  void Move(int& coordinate, int value, ElementEvents event, void (CWidget::*handler)());
  void Resize(int& extent, int value, ElementEvents event, void (CWidget::*handler)());
  kit::Point ComputeAbsolutePosition() const;
  void UpdateAbsolutePositions();
  void ApplyAlignment();
  void RunLayoutManager();
  void LayOutParent();

  void RequestLayout();
  void SetPaintFlag(bool& flag, bool value);
  void SetImage(kit::Bitmap* image);
  template <class T>
  void SetComposited(T& property, T value);
  void InvalidateSubtree();
  void FlattenUpward();
  kit::Rect GetOutsetBounds() const;
  kit::Rect GetSubtreeExtent() const;
  kit::Rect ApplyRotation(const kit::Rect& area) const;
  kit::Rect MapThroughAncestors(kit::Rect area) const;

  void Repaint();
  Content ChoosePlainContent() const;
  bool IsOffscreen() const;
  kit::Bitmap* BeginSurfacePaint();
  uint8_t GetAlphaBelow(const CElement* ancestor) const;
  bool IsContentOpaque() const;
  void DrawContent(kit::Canvas& canvas, uint8_t alpha) const;
  void CompositeSeparately(CompositePass& pass);
  void CompositeFlattened(CompositePass& pass);
  void RenderIntoSurface();

  CElement* parent_ = nullptr;
  CElement* firstChild_ = nullptr;
  CElement* lastChild_ = nullptr;
  CElement* nextSibling_ = nullptr;
  CElement* prevSibling_ = nullptr;
  Ref<CElement> parentsHold_;  // The parent's reference, kept here as the links are plain pointers.
  Ref<CWidget> owner_;
  Ref<ILayoutManager> layoutManager_;
  WeakRef<CElement> activeChild_;
  WeakRef<CElement> selectedElement_;
  WeakRef<CElement> contentAnchor_;
  WeakRef<CElement> positionAnchor_;
  std::vector<EventHandler> eventHandlers_;

  std::unique_ptr<CRenderSurface> surface_;
  std::unique_ptr<CRenderSurface> flattened_;
  std::unique_ptr<kit::ColorMatrix> colorMatrix_;
  kit::Bitmap* image_ = nullptr;

  uint32_t id_ = 0;
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  int absX_ = 0;
  int absY_ = 0;
  int rotation_ = 0;
  int pivotX_ = 0;
  int pivotY_ = 0;
  int outsetSize_ = 0;
  int marginX_ = 0;
  int marginY_ = 0;
  int fitPadLeft_ = 0;
  int fitPadRight_ = 0;
  float scale_ = 1;
  float extraScale_ = 0;
  kit::Color backgroundColor_ = kit::kTransparent;
  kit::Color foregroundColor_ = kit::kTransparent;
  uint8_t alpha_ = kit::kOpaque;
  Alignment hAlign_ = Alignment::None;
  Alignment vAlign_ = Alignment::None;
  kit::BlurStyle shadowBlurStyle_ = kit::BlurStyle::Normal;
  Content content_ = Content::None;

  bool visible_ = true;
  bool borderEnabled_ = true;
  bool fillEnabled_ = true;
  bool shadowEnabled_ = false;
  bool layoutDirty_ = false;
  bool surfacesReleased_ = false;
  bool hasContent_ = false;
  bool showImage_ = false;
  bool flattenChildren_ = false;
  bool flattenedValid_ = false;
  bool clipChildren_ = false;
  bool blurBehind_ = false;
  bool outsetEnabled_ = false;
  bool colorMatrixEnabled_ = false;
  bool opaqueSurface_ = false;
  bool keepSurfaceContents_ = false;
  bool ignoreContentAnchor_ = false;
  bool excludeFromLayout_ = false;
  bool autoSize_ = false;
  bool autoWidth_ = false;
  bool autoHeight_ = false;
  bool keepInView_ = false;
  bool focusable_ = false;
  bool enabled_ = false;
  bool forwardKeysToNext_ = false;
  bool tracksSelection_ = false;
  bool selected_ = false;
  bool pointerOpaque_ = false;
  bool slideOutMarker_ = false;
  bool reservedFlag_ = false;
};

class CElement::ChildRange {
 public:
  struct Iterator {
    CElement* Current;

    CElement& operator*() const { return *Current; }
    void operator++() { Current = Current->GetNextSibling(); }
    bool operator==(const Iterator&) const = default;
  };

  explicit ChildRange(CElement* first) : first_(first) {}
  Iterator begin() const { return {first_}; }
  Iterator end() const { return {nullptr}; }

 private:
  CElement* first_;
};

inline CElement::ChildRange CElement::Children() const { return ChildRange(firstChild_); }

}  // namespace qorv
