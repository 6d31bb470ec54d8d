#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/event.h"
#include "platform/file.h"
#include "platform/ref.h"
#include "platform/variable.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/firmware.h"
#include "tests/support/printers.h"

namespace qorv::test {
namespace {

using testing::ElementsAre;

TEST(ByteReader, FailsForGoodAtTheFirstShortRead) {
  const uint8_t bytes[] = {1, 2, 3, 'a', 0, 'b'};
  ByteReader in(bytes);
  EXPECT_EQ(in.Be16(), 0x0102);
  EXPECT_TRUE(in.Bytes(SIZE_MAX).empty());
  in.Seek(0);
  EXPECT_EQ(in.U8(), 0);
  EXPECT_FALSE(in.Ok());

  ByteReader unterminated(ByteSpan(bytes).subspan(3));
  EXPECT_EQ(unterminated.Utf16String(), u"");
  EXPECT_FALSE(unterminated.Ok());
}

TEST(DevicePath, IsValidOnlyWithWholeNodesAndAnEnd) {
  const std::pair<std::vector<uint8_t>, bool> cases[] = {
      {{1, 1, 6, 0, 0, 3, 0x7F, 0xFF, 4, 0}, true},
      {{1, 1, 6, 0, 0, 3}, false},
      {{1, 1, 0, 0, 0x7F, 0xFF, 4, 0}, false},
      {{1, 1, 60, 0, 0x7F, 0xFF, 4, 0}, false},
      {{}, false},
  };
  for (const auto& [path, valid] : cases) EXPECT_EQ(IsValidDevicePath(path), valid);
}

TEST(Buffer, KeepsItsContentsWhenItCannotGrow) {
  Buffer buffer = Buffer::Copy(BytesOf(uint16_t{0x0201}));
  gAllocationFault.FailOnce();
  EXPECT_FALSE(buffer.Resize(3));
  EXPECT_TRUE(buffer.Resize(3));
  EXPECT_THAT(std::vector(buffer.begin(), buffer.end()), ElementsAre(1, 2, 0));
}

TEST(WeakRef, IsNullBeforeTheDestructorRuns) {
  struct Node : RefCounted {
    ~Node() override {
      const Ref<Node> self(this);
      EXPECT_FALSE(*Watcher);
      EXPECT_FALSE(WeakRef<Node>(this));
    }
    WeakRef<Node>* Watcher;
  };
  Ref<Node> node = MakeRef<Node>();
  WeakRef<Node> first = node.Get();
  const WeakRef<Node> second = first;
  node->Watcher = &first;
  node = nullptr;
  EXPECT_FALSE(second);
}

void EFIAPI Count(efi::EventHandle, void* runs) { ++*static_cast<int*>(runs); }

TEST(Event, ADeferredNotificationRunsOnceWhenTheLastDeferralEndsUnlessItsEventIsClosed) {
  int runs = 0;
  int runsOfClosed = 0;
  const Event kept = Event::Notification(Count, &runs);
  Event closed = Event::Notification(Count, &runsOfClosed);
  {
    const DeferredNotifications outer;
    {
      const DeferredNotifications inner;
      kept.Signal();
      closed.Signal();
      kept.Signal();
    }
    EXPECT_EQ(runs, 0);
    closed.Close();
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(runsOfClosed, 0);
  kept.Signal();
  EXPECT_EQ(runs, 2);
}

TEST(File, ReplacingEmptiesTheFileAndAFullVolumeFailsTheWrite) {
  const AttachedVolume stick = AttachVolume("stick", {.Capacity = 4});
  WriteHostFile(stick.Folder / "A.BIN", {1, 2, 3});
  File file;
  ASSERT_OK(File::OpenRoot(stick.Handle, file));
  ASSERT_OK(file.Open(u"\\a.bin", OpenMode::Replace, file));
  EXPECT_OK(file.Write(BytesOf(uint8_t{9})));
  EXPECT_EQ(file.Write(BytesOf(uint32_t{})), Status::VolumeFull);
  EXPECT_THAT(ReadHostFile(stick.Folder / "A.BIN"), ElementsAre(9));
}

TEST(Variable, OnlyStoredOnesReachTheNextBoot) {
  const std::u16string longName(100, u'n');
  const Variable stored{longName.c_str(), efi::kGlobalVariable};
  const Variable passing{u"Passing", efi::kGlobalVariable};
  InNewBoot([&] {
    EXPECT_OK(stored.WriteAs(uint16_t{7}, efi::kStoredBoot));
    EXPECT_OK(passing.WriteAs(uint16_t{8}, efi::kVolatileBoot));
  });
  InNewBoot([&] {
    EXPECT_EQ(stored.ReadAs<uint16_t>(), 7);
    EXPECT_EQ(stored.ReadAs<uint32_t>(), std::nullopt);
    EXPECT_THAT(ListVariables(), ElementsAre(testing::Field(&ListedVariable::Name, longName)));
    EXPECT_OK(passing.Delete());
  });
}

}  // namespace
}  // namespace qorv::test
