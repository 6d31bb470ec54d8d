// Hardware that neither the host firmware nor the emulator has. A test has one of each at most.
#pragma once

#include "platform/efi/block_io.h"
#include "platform/efi/component_name.h"
#include "platform/efi/disk_info.h"
#include "platform/efi/legacy_bios.h"
#include "tests/boot/boot_support.h"

namespace qorv::test {

// A 500 GB disk on port 1, where the first SATA volume that a test attaches has its partition.
class FakeSataDisk {
 public:
  FakeSataDisk();

  efi::Handle Handle() const { return handle_; }
  const Bytes& Path() const { return path_; }
  Status ReadFirstBlock();

 private:
  efi::Handle handle_ = nullptr;
  Bytes path_;
  efi::BlockIoMedia media_;
  efi::BlockIoProtocol blocks_;
  efi::DiskInfoProtocol info_;
  efi::ComponentName2Protocol names_;
};

// Its BBS table has hard disks at 1, 2 and 3 and a network card at 4, each on the USB port of that
// number. Booting notes the priorities and fails.
class FakeLegacyBios : efi::LegacyBiosProtocol {
 public:
  FakeLegacyBios();

  static Bytes OptionPath(efi::BbsDeviceType type);

  std::array<efi::BbsEntry, 5> Devices{};
  std::array<Bytes, 5> Paths;
  std::vector<Order> Boots;
};

}  // namespace qorv::test
