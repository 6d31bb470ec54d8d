// A loader that logs how it was started and ends. With the option "fail" it ends with an error.

#include "platform/device_path.h"
#include "platform/efi/loaded_image.h"
#include "platform/handles.h"
#include "platform/status_code.h"
#include "platform/text.h"
#include "platform/variable.h"

namespace qorv::test {

extern "C" Status BootReporterMain(efi::Handle image) {
  const auto& self = *HandleProtocol<efi::LoadedImageProtocol>(image);
  const std::u16string options =
      Utf16FromBytes({static_cast<const uint8_t*>(self.LoadOptions), self.LoadOptionsSize});
  const auto current = Variable{u"BootCurrent", efi::kGlobalVariable}.ReadAs<uint16_t>();
  DebugPrint("reporter: Boot%04X '%s' %s\n", current.value_or(UINT16_MAX), options,
             DevicePathToText(DevicePathBytes(self.FilePath)));
  return options == u"fail" ? Status::LoadError : Status::Success;
}

}  // namespace qorv::test
