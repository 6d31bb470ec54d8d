// Makes JPEG files, and decodes them for comparison, with libjpeg-turbo.
#pragma once

#include <cstdint>
#include <vector>

namespace qorv::test {

using Bytes = std::vector<uint8_t>;

struct JpegOptions {
  int Width = 100;
  int Height = 50;
  int Quality = 85;
  int LumaAcross = 2;
  int LumaDown = 2;
  bool OptimalTables = false;
  bool Progressive = false;
  int RestartInterval = 0;
  bool Grey = false;
  bool Jfif = true;
  Bytes Thumbnail = {};
};

// A picture of gradients, hard edges and noise.
Bytes EncodeTestPicture(const JpegOptions& options);

// Opaque ARGB, without smooth upsampling.
std::vector<uint32_t> DecodeWithReference(const Bytes& file);

}  // namespace qorv::test
