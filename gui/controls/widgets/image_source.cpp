#include "gui/controls/widgets/image_source.h"

namespace qorv {

void ImageSource::ShowOn(CElement& element) const {
  if (!File) {
    Image.ShowOn(element);
    return;
  }
  element.SetShowImage(true);
  element.SetImageFromFirmwareVolume(*File, {});
}

void ImageAttributes::Take(const ControlAttribute& attribute, std::optional<Guid>& file,
                           IndexedImage& image) const {
  if (attribute.Id == File) file = attribute.AsGuid();
  if (attribute.Id == Set) image.Set = attribute.AsGuid();
  if (attribute.Id == Index) image.Index = attribute.AsImage();
}

}  // namespace qorv
