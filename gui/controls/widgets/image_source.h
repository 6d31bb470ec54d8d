#pragma once

#include <optional>

#include "gui/controls/control_style.h"

namespace qorv {

// A whole firmware-volume file or, without one, an image of a set.
struct ImageSource {
  std::optional<Guid> File;
  IndexedImage Image;

  bool IsSet() const { return File || Image.IsSet(); }
  // With neither, nothing changes.
  void ShowOn(CElement& element) const;
};

// The three attributes that give one image of a control, and the image that it has without them.
struct ImageAttributes {
  ControlAttributeId File;
  ControlAttributeId Set;
  ControlAttributeId Index;
  ImageId Default;

  // Stores the attribute if it is one of the three.
  void Take(const ControlAttribute& attribute, std::optional<Guid>& file,
            IndexedImage& image) const;
};

}  // namespace qorv
