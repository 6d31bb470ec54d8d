#include "setupapp/tools/volumes.h"

#include "platform/device_path.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/file_systems.h"
#include "tests/setupapp/setup_test_support.h"

namespace qorv::test {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(Volumes, UsbLabelsCountUsbVolumesOnly) {
  AttachVolume("disk", {.Attachment = Bus::Sata});
  AttachVolume("stick", {.Capacity = 7640ULL << 20});
  const VolumeList list = EnumerateVolumes();
  ASSERT_THAT(list.UsbToVolume, ElementsAre(1));
  EXPECT_EQ(Utf8(list.Volumes[1].Label), "fs1:\\ [7640 MB]");
  EXPECT_EQ(Utf8(list.Volumes[1].UsbLabel), "fs0:\\ [USB 7640 MB]");

  using enum efi::DevicePathKind;
  const auto isUsb = [](std::initializer_list<efi::DevicePathKind> kinds) {
    Bytes path;
    for (const auto kind : kinds) path = AppendDevicePathNode(path, kind, {});
    return IsUsbVolumePath(path);
  };
  EXPECT_TRUE(isUsb({Usb, Usb, MessagingVendor}));
  EXPECT_FALSE(isUsb({Usb, CdRom}));
  EXPECT_FALSE(isUsb({Sata, Usb}));
}

TEST(Volumes, OnlyAPathOnAListedVolumeOpens) {
  WriteHostFile(AttachVolume("stick").Folder / "x", {1});
  const VolumeList list = EnumerateVolumes();
  for (const auto& [path, opens] : {std::pair{u"fs0:\\x", true},
                                    {u"fsa:\\x", true},
                                    {u"fs12:\\x", false},
                                    {u"fs18446744073709551616:\\x", false},
                                    {u"fs0:x", false}}) {
    File file;
    EXPECT_EQ(Succeeded(OpenVolumeFile(list, path, OpenMode::Read, file)), opens) << Utf8(path);
  }
  EXPECT_EQ(WriteWholeFile(list, u"fs0:\\" + std::u16string(345, u'n'), Bytes{1}),
            Status::BadBufferSize);
}

TEST(Volumes, TheFilterLooksAnywhereInTheNameAndMindsTheCase) {
  const auto root = AttachVolume("stick").Folder;
  for (const char* name : {"A.CAP", "b.Cap", "c.cap.txt", "d.txt", "sub/x"})
    WriteHostFile(root / "bios" / name, {});
  const auto listing = ListDirectory(EnumerateVolumes(), u"fs0:\\bios\\", {u".cap", u".CAP"});
  Texts names;
  for (const FileDetails& entry : listing.value()) names.push_back(Utf8(entry.Name));
  EXPECT_THAT(names, ElementsAre("..", "A.CAP", "c.cap.txt", "sub"));
}

TEST(Volumes, AFailedWriteLosesNothingAndLeavesNothing) {
  const auto root = AttachVolume("stick", {.Capacity = 100}).Folder;
  AttachVolume("locked", {.ReadOnly = true});
  const VolumeList list = EnumerateVolumes();
  const Bytes old(40, 1);
  ASSERT_OK(WriteWholeFile(list, u"fs0:\\a", old));

  EXPECT_EQ(WriteWholeFile(list, u"fs0:\\a", Bytes(101)), Status::VolumeFull);
  EXPECT_EQ(WriteWholeFile(list, u"fs0:\\b", Bytes(61)), Status::VolumeFull);
  EXPECT_EQ(WriteWholeFile(list, u"fs1:\\a", old), Status::Unsupported);
  gFileWriteFault.FailOnce();
  EXPECT_EQ(WriteWholeFile(list, u"fs0:\\a", Bytes{2}), Status::DeviceError);
  EXPECT_EQ(ReadHostFile(root / "a"), old);

  EXPECT_OK(WriteWholeFile(list, u"fs0:\\a", Bytes{2}));
  EXPECT_EQ(ReadHostFile(root / "a"), Bytes{2});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 1);
}

}  // namespace
}  // namespace qorv::test
