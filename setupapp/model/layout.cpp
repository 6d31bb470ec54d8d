#include "setupapp/model/layout.h"

namespace qorv {

void BuildControlAttributes(std::vector<ControlAttribute>& list, LayoutEntries entries) {
  for (const auto& [attribute, axis] : entries) {
    if (axis == ScaleAxis::None) {
      list.push_back(attribute);
    } else {
      const int length = attribute.AsInt();
      list.emplace_back(attribute.Id,
                        axis == ScaleAxis::Horizontal ? ScaleX(length) : ScaleY(length));
    }
  }
}

}  // namespace qorv
