/*
 * Compares the screen, or a part of it, with a reference picture and writes such pictures to disk.
 * ScreenMatches cuts the area to the screen, has the difference put into words and, if there is
 * one, saves what the screen really shows. When QORV_UPDATE_PICTURES is set it writes the
 * reference first and still compares, so a picture that was not written or read back properly
 * fails.
 */
#include "tests/support/picture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/runtime/image_loader.h"
#include "tests/firmware/display.h"
#include "tests/firmware/firmware.h"

namespace qorv::test {
namespace {

// Saving and comparing both use this, so their sizes agree and no pixel outside the screen is
// read. On a screen 1024 wide, an area from 1000 to 1100 ends at 1024.
kit::Rect ClampToScreen(std::optional<kit::Rect> area) {
  const kit::Rect screen{0, 0, static_cast<int>(Screen().Width), static_cast<int>(Screen().Height)};
  return area.value_or(screen).Intersection(screen);
}

// Empty when there is no difference.
std::string DescribeDifference(const std::filesystem::path& file, const kit::Rect& area) {
  if (!std::filesystem::exists(file)) return "is missing";
  const std::optional<kit::Bitmap> expected = DecodeImage(ReadHostFile(file));
  if (!expected) return "cannot be decoded";
  // Must come before the loop, which reads the decoded picture with the coordinates of the area.
  if (expected->Width() != area.Width() || expected->Height() != area.Height()) {
    return "has another size";
  }

  // Grows to the box around all differing pixels, counted from the area's corner and not the
  // screen's. Differences at (3, 4) and (10, 6) are reported as 8 by 3 pixels at 3, 4.
  kit::Rect differing;
  for (int y = 0; y < area.Height(); ++y) {
    for (int x = 0; x < area.Width(); ++x) {
      // The screen's alpha bits are forced to opaque, so that only its colours decide.
      if (expected->Row(y)[x] == (Screen().At(area.Left + x, area.Top + y) | kit::kBlack)) continue;
      differing = differing.Union(kit::Rect::FromSize(x, y, 1, 1));
    }
  }
  if (differing.IsEmpty()) return "";
  return (testing::Message() << "differs within " << differing.Width() << " by "
                             << differing.Height() << " pixels at " << differing.Left << ", "
                             << differing.Top)
      .GetString();
}

}  // namespace

// The driver's libpng only reads, so Pillow does the writing.
void SaveScreen(const std::filesystem::path& file, std::optional<kit::Rect> area) {
  const kit::Rect part = ClampToScreen(area);
  std::filesystem::create_directories(file.parent_path());
  // Python reads the picture from standard input and gets the path as its argument. Pillow picks
  // the format by the file's extension.
  const std::string command =
      "/usr/bin/python3 -c 'import io, sys; from PIL import Image; "
      "Image.open(io.BytesIO(sys.stdin.buffer.read())).save(sys.argv[1], optimize=True)' '" +
      file.string() + "'";
  FILE* pillow = popen(command.c_str(), "w");
  // A failed ASSERT leaves only this function, which has to return void for it. ScreenMatches
  // carries on after that.
  ASSERT_NE(pillow, nullptr);
  // A binary PPM: this header, then the rows from top to bottom with three bytes for each pixel
  // and no alpha.
  std::fprintf(pillow, "P6 %d %d 255\n", part.Width(), part.Height());
  for (int y = part.Top; y < part.Bottom; ++y) {
    std::string row;
    for (int x = part.Left; x < part.Right; ++x) {
      const kit::Color color = Screen().At(x, y);
      for (const uint8_t channel : {kit::RedOf(color), kit::GreenOf(color), kit::BlueOf(color)}) {
        row += static_cast<char>(channel);
      }
    }
    std::fwrite(row.data(), 1, row.size(), pillow);
  }
  // Waits for Python to finish, so the file is complete before anyone reads it.
  ASSERT_EQ(pclose(pillow), 0) << "cannot write " << file;
}

testing::AssertionResult ScreenMatches(const std::filesystem::path& reference,
                                       std::optional<kit::Rect> area) {
  const std::filesystem::path file = SourcePath(reference);
  if (std::getenv("QORV_UPDATE_PICTURES") != nullptr) SaveScreen(file, area);
  const std::string difference = DescribeDifference(file, ClampToScreen(area));
  if (difference.empty()) return testing::AssertionSuccess();

  // Only the file name is kept, so a later failure with the same name replaces the picture.
  const std::filesystem::path actual = BuildPath("failures") / reference.filename();
  SaveScreen(actual, area);
  return testing::AssertionFailure()
         << reference.string() << " " << difference << "; the screen is in " << actual.string();
}

}  // namespace qorv::test
