#pragma once

#include "engine/variables/variable_cache.h"
#include "forms/form_data.h"
#include "tests/support/form_set_driver.h"
#include "tests/textui/text_setup.h"

namespace qorv::test {

// For what the board's forms do not have: a driver's form set, opened from the Advanced tab.
class DeviceForm : public TextSetup {
 protected:
  void Open(const ifr::Ifr& statements, const ifr::Ifr& moreForms = {}) {
    Start([&] { ASSERT_OK(driver_.Install(ifr::Form(1, statements, driver_.Title) + moreForms)); });
    OpenTab("Advanced");
    Activate("Test device");
  }

  ifr::Question Asking(std::u16string_view prompt, uint16_t offset, uint8_t flags = 0) {
    return {.Id = static_cast<uint16_t>(offset + 1),
            .Offset = offset,
            .Flags = flags,
            .Prompt = driver_.Text(prompt)};
  }

  ifr::Ifr Link(std::u16string_view prompt, uint16_t formId, uint16_t id, uint8_t flags = 0) {
    return ifr::Ask(efi::IfrOp::Ref,
                    {.Id = id, .Flags = flags, .Store = 0, .Prompt = driver_.Text(prompt)}, formId);
  }

  template <typename T>
  T Cached(uint32_t offset) const {
    return GetVariableValue<T>(*FindVariableByVarstoreId(ifr::kBufferStore, driver_.Handle),
                               offset);
  }

  void RefuseChanges() {
    driver_.OnCallback = [](const FormSetDriver::Call& call) {
      return call.Action == efi::BrowserAction::Changing ? Status::AccessDenied
                                                         : Status::Unsupported;
    };
  }

  FormSetDriver driver_{"5E1C7A90-33D4-4B6E-8F21-0A9B7C4D2E61"_guid};
};

}  // namespace qorv::test
