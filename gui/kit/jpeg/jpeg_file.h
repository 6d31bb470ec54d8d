// The marker segments of a baseline JFIF file, checked and ready for decoding.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace qorv {

inline constexpr int kJpegBlockSide = 8;
inline constexpr int kJpegBlockSize = kJpegBlockSide * kJpegBlockSide;
inline constexpr size_t kJpegMaxCodeLength = 16;

// A canonical Huffman code: how many codes there are of each length, and their symbols in order.
struct JpegHuffmanTable {
  std::span<const uint8_t> Counts;
  std::span<const uint8_t> Symbols;
};

struct JpegComponentTables {
  std::span<const uint8_t> Quantisation;  // In zigzag order.
  JpegHuffmanTable Dc;
  JpegHuffmanTable Ac;
};

enum class JpegSampling { FullChroma, QuarterChroma, Unsupported };

// Its spans point into the bytes that it was parsed from.
struct JpegFile {
  int Width = 0;
  int Height = 0;
  JpegSampling Sampling = JpegSampling::Unsupported;
  JpegComponentTables Luma;    // Always the tables numbered 0,
  JpegComponentTables Chroma;  // and those numbered 1, whatever the headers assign.
  std::span<const uint8_t> Scan;
};

// Accepts only JFIF with an 8-bit baseline frame of three components, two quantisation tables,
// four Huffman tables and no restart interval.
std::optional<JpegFile> JpegParseMarkers(std::span<const uint8_t> bytes);

}  // namespace qorv
