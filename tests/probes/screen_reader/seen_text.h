// Reads a screen as its user would: the texts that are visible, and where they are.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/runtime/text_view.h"
#include "setupapp/model/node.h"

namespace qorv::test {

enum class TextRole : char {
  Tab = 'T',
  Prompt = 'P',
  Value = 'V',
  Button = 'B',
  ListRow = 'R',
  Other = '-'
};

struct SeenText {
  std::u16string Text;
  TextRole Role;
  kit::Rect Bounds;  // Of the control or list row that shows it.
  bool InView;       // False when it is scrolled out of sight.
  bool Cut;          // Partly in sight: a list or a box shows only some of it.
  bool Grayed;
  bool Marked;  // The selected tab, the row under a list's cursor, any text of the focused row.
  bool Focused;
};

// In reading order. A switch reads "On" or "Off"; an empty field reads as an empty text.
std::vector<SeenText> ReadScreen(const GuiNodeRecord& root);

// Every visible text view below the element.
void ForEachTextView(const CElement& element, const std::function<void(CTextView&)>& visit);

// What its ancestors' clipping leaves of the element.
kit::Rect VisiblePartOf(const CElement& element);

}  // namespace qorv::test
