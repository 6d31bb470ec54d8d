// The setup does not write the flash itself: every image brings the driver that does.
#pragma once

#include <string>
#include <vector>

#include "platform/pool.h"
#include "platform/protocols/lumo_flash.h"
#include "setupapp/tools/firmware_identity.h"

namespace qorv {

// A build setting: how many bytes a flash driver of this board takes an image to have.
extern const size_t kFlashSize;

// One attempt to write one file. When it ends, the running firmware's flash interface is back.
class FlashHandOver {
 public:
  using ProgressHandler = void (*)(uint32_t written, uint32_t total);

  // The file must outlive the attempt.
  explicit FlashHandOver(ByteSpan file) : file_(file) {}
  FlashHandOver(const FlashHandOver&) = delete;
  ~FlashHandOver();

  // Finds the file's flash driver and starts it in place of the running one.
  Status CheckBiosImage();
  // Lets that driver judge the file. Unsupported when it refuses it.
  Status ValidateBiosImage();

  // These need a file that was accepted.
  FirmwareIdentity Identity() const;
  // Keys are locked meanwhile. A failure leaves the driver's reason, if any, in `errorText`.
  Status FlashBiosImage(ProgressHandler onProgress, std::u16string& errorText);

 private:
  Status StartDriver(ByteSpan image);
  LumoFlashProtocol* BroughtInterface() const;

  ByteSpan file_;
  Buffer padded_;  // The file as its driver gets it.
  bool driverRan_ = false;
  std::vector<LumoFlashProtocol*> others_;  // What was installed when it began to.
  LumoFlashProtocol* running_ = nullptr;    // While it is uninstalled.
  efi::Handle driver_ = nullptr;
  LumoFlashProtocol* accepting_ = nullptr;
};

}  // namespace qorv
