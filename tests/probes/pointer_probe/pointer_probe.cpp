// Logs every state of the board's pointer, for ever.

#include <utility>

#include "platform/handles.h"
#include "platform/protocols/pointer_input.h"
#include "platform/status_code.h"

namespace qorv {

extern "C" Status PointerProbeMain(efi::Handle) {
  constexpr uint64_t kPollMicroseconds = 10'000;
  auto* pointer = LocateProtocol<PointerInputProtocol>();
  if (pointer == nullptr) return Status::NotFound;
  RETURN_IF_ERROR(pointer->SetRange(pointer, 0, 0, 1024, 768));
  RETURN_IF_ERROR(pointer->EnableDevices(pointer, kAllPointerDevices));

  for (std::u16string last;; Stall(kPollMicroseconds)) {
    int32_t x = 0, y = 0, z = 0;
    PointerButtonCode button{};
    uint32_t devices = 0;
    RETURN_IF_ERROR(pointer->Service(pointer));
    RETURN_IF_ERROR(pointer->Poll(pointer));
    RETURN_IF_ERROR(pointer->GetPosition(pointer, &x, &y, &z));
    RETURN_IF_ERROR(pointer->GetButtonCode(pointer, &button));
    RETURN_IF_ERROR(pointer->GetDeviceCount(pointer, &devices));
    const std::u16string state = Format(u"%d,%d button %u devices %u", x, y, button, devices);
    if (std::exchange(last, state) != state) DebugPrint("pointer: %s\n", state);
  }
}

}  // namespace qorv
