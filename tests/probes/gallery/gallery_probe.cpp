// Shows the gallery's pages in turn, at each screen size. F2 goes on to the next.

#include "engine/strings/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "gui/runtime/application.h"
#include "platform/handles.h"
#include "platform/status_code.h"
#include "tests/probes/gallery/gallery.h"
#include "tests/probes/post_key_timer.h"

namespace qorv::test {

extern "C" Status GalleryMain(efi::Handle image) {
  auto* output = LocateProtocol<efi::GraphicsOutputProtocol>();
  const auto* strings = HandleProtocol<efi::HiiPackageList>(image);
  if (output == nullptr || strings == nullptr) return Status::NotFound;
  RETURN_IF_ERROR(LocateHiiProtocols());
  RETURN_IF_ERROR(gHiiDatabase->NewPackageList(gHiiDatabase, strings, image, &gSetupHiiHandle));

  StopPostHotKeyTimer();
  Gallery gallery;
  CGuiApplication& application = GetGuiApplication();
  bool goOn = false;
  gallery.OnEvent = [&](CControl&, ControlEventCode code, const ControlEventValue&) {
    // A key without an action of its own comes back from the page unclaimed.
    goOn |= code == static_cast<ControlEventCode>(SETUP_ACTION_NONE) &&
            application.GetKeyRecord().ScanCode == efi::ScanCode::F2;
  };
  for (const ScreenSize size : kGallerySizes) {
    RETURN_IF_ERROR(gallery.Open(*output, size));
    for (const GalleryPage& page : GalleryPages()) {
      ShowGalleryPage(gallery, page);
      DebugPrint("gallery: %a_%u\n", std::string(page.Name), size.Width);
      while (!std::exchange(goOn, false)) {
        HoldGalleryClock();
        application.RunPass();
      }
    }
  }
  gallery.Close();
  return Status::Success;
}

}  // namespace qorv::test
