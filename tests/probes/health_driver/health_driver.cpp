// A driver with one controller in each state of health, and a form for the one that wants it.

#include "tests/support/ailing_driver.h"
#include "tests/support/form_set_driver.h"

namespace qorv::test {

extern "C" Status HealthDriverMain(efi::Handle image) {
  constexpr Guid kControllerGuid = "7E1B4C52-0A6D-4F39-B8C4-52D90E7A3110"_guid;
  constexpr const char16_t* kNames[] = {u"Sound disk", u"Degraded array", u"New array",
                                        u"Dead disk",  u"Moved disk",     u"Updated adapter"};

  static FormSetDriver forms(efi::kDriverHealthFormSetGuid, u"Array configuration");
  const StringId message = forms.Text(u"A word from the storage driver");
  RETURN_IF_ERROR(forms.Install(
      ifr::Form(1, ifr::Checkbox({.Id = 1, .Prompt = forms.Text(u"Mirror the disks")}))));

  static AilingDriver driver;
  driver.Handle = image;
  driver.Message = {forms.Handle, message};
  driver.Form = forms.Handle;
  for (uint32_t health = 0; const char16_t* name : kNames) {
    efi::Handle controller = nullptr;
    RETURN_IF_ERROR(InstallProtocol(controller, kControllerGuid, &driver));
    driver.Devices.push_back({controller, nullptr, efi::DriverHealthStatus{health++}, name});
  }
  RETURN_IF_ERROR(driver.InstallNames());
  return driver.InstallHealth();
}

}  // namespace qorv::test
