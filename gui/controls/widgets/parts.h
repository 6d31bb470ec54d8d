// Helpers for the elements and text views that controls are made of. Each leaves its element alone
// when nothing would change, since every setter of an element costs a repaint.
#pragma once

#include <string>
#include <string_view>

#include "gui/controls/geometry.h"
#include "gui/runtime/text_view.h"

namespace qorv {

// A text view whose size is given in design pixels.
CTextView& AddTextView(CElement& parent, int textSize, kit::Color color);
// The same, for a text that is cut off instead of being wrapped.
CTextView& AddOneLineTextView(CElement& parent, int textSize, kit::Color color);

void ShowText(CTextView& view, std::u16string_view text);
// Shows as much of the text as fits on one line of the view, and "..." where it is cut.
void ShowTextCutToFit(CTextView& view, std::u16string_view text);
// The width of the view's text on one line, and the height of such a line.
int TextWidthOf(CTextView& view);
int LineHeightOf(const CTextView& view);
// The height that the view's text needs when it is wrapped at the view's width.
int WrappedHeightOf(CTextView& view);
// The height of a view that shows this many lines of its text.
int HeightOfLines(const CTextView& view, int lines);

void SetElementSize(CElement& element, int width, int height);
void SetElementWidth(CElement& element, int width);
void SetElementHeight(CElement& element, int height);
void MatchSize(CElement& element, const CElement& model);

// The start of something `inner` long that is centred in something `outer` long.
constexpr int CenteredIn(int outer, int inner) { return outer / 2 - inner / 2; }

// For these two, a colour of 0 keeps the current one.
void ChangeForeground(CElement& element, kit::Color color);
void ChangeBackground(CElement& element, kit::Color color);
// Here 0 removes the background.
void ReplaceBackground(CElement& element, kit::Color color);

void HideImage(CElement& element);

}  // namespace qorv
