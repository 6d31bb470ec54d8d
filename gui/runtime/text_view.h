#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gui/runtime/text_layout.h"
#include "gui/runtime/widget.h"
#include "platform/guid.h"

namespace qorv {

// Shows one text in its element's foreground colour. After changing a field, mark the element
// layout-dirty or set the text again.
class CTextView : public CWidget {
 public:
  static constexpr WidgetClassInfo kClassInfo{u"CTextView"};

  explicit CTextView(CElement& parent) : CWidget(parent) { SetClassInfo(kClassInfo); }

  // Copies the text and, when the element sizes itself, sizes it to the text.
  void SetText(std::u16string_view text);
  const std::u16string& GetText() const { return text_; }

  // The paint that the text is measured and drawn with.
  kit::Paint GetTextPaint() const;

  // The text laid out as a paint would do it now, lines recorded: for editors that map points and
  // carets to indexes.
  const CTextLayout& GetLayout();

  void Paint(kit::Canvas& canvas) override;

  int TextSize = 18;             // Pixels; 0 or less is the kit's default.
  std::optional<Guid> FontGuid;  // None, or one that is not loaded, is the font table's first.
  Alignment HAlign = Alignment::Near;
  Alignment VAlign = Alignment::Center;
  int InsetX = 0;  // On both sides.
  int InsetY = 0;
  int LeftIndent = 0;  // Moves the text box.
  int RightInset = 0;  // Narrows the text box.
  int TabStop = 0;     // From the text box's left edge; see CTextLayout::TabStop.
  bool MultiLine = true;
  bool WordWrap = true;
  float LineSpacingScale = 1;
  float LineSpacingExtra = 4;
  bool BlurEnabled = false;
  int BlurRadius = 0;
  int ShadowOffset = 4;  // The shadow is moved and blurred by 2 less.
  kit::Color ShadowColor = kit::kBlack;
  bool CaretVisible = false;
  size_t CaretIndex = 0;

 private:
  void FitElementToText(CElement& element);
  void SetUpLayout(const kit::Paint& paint, int width, int height);
  void DrawText(kit::Canvas& canvas, const kit::Paint& paint, int displacement);
  void AlignLines(int elementWidth);

  std::u16string text_;
  CTextLayout layout_;
};

}  // namespace qorv
