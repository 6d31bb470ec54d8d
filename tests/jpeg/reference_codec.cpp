#include "tests/jpeg/reference_codec.h"

#include <cstdio>
#include <cstdlib>
#include <random>

// It needs <cstdio> first.
#include <jpeglib.h>

namespace qorv::test {
namespace {

void Configure(jpeg_compress_struct& encoder, const JpegOptions& options) {
  encoder.image_width = options.Width;
  encoder.image_height = options.Height;
  encoder.input_components = 3;
  encoder.in_color_space = JCS_RGB;
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, options.Quality, TRUE);
  encoder.comp_info[0].h_samp_factor = options.LumaAcross;
  encoder.comp_info[0].v_samp_factor = options.LumaDown;
  if (options.Grey) jpeg_set_colorspace(&encoder, JCS_GRAYSCALE);
  if (options.Progressive) jpeg_simple_progression(&encoder);
  encoder.optimize_coding = options.OptimalTables;
  encoder.restart_interval = options.RestartInterval;
  encoder.write_JFIF_header = options.Jfif;
}

}  // namespace

Bytes EncodeTestPicture(const JpegOptions& options) {
  jpeg_error_mgr errors{};
  jpeg_compress_struct encoder{};
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  uint8_t* output = nullptr;
  size_t size = 0;
  jpeg_mem_dest(&encoder, &output, &size);
  Configure(encoder, options);

  jpeg_start_compress(&encoder, TRUE);
  if (!options.Thumbnail.empty()) {
    jpeg_write_marker(&encoder, JPEG_APP0 + 1, options.Thumbnail.data(), options.Thumbnail.size());
  }
  std::mt19937 random(1);
  for (int y = 0; y < options.Height; ++y) {
    Bytes row;
    for (int x = 0; x < options.Width; ++x) {
      row.push_back(x * 255 / options.Width);
      row.push_back(y * 215 / options.Height + random() % 40);
      row.push_back((x / 11 + y / 7) % 2 * 255);
    }
    uint8_t* rows = row.data();
    jpeg_write_scanlines(&encoder, &rows, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);

  Bytes file(output, output + size);
  std::free(output);
  return file;
}

std::vector<uint32_t> DecodeWithReference(const Bytes& file) {
  jpeg_error_mgr errors{};
  jpeg_decompress_struct decoder{};
  decoder.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, file.data(), file.size());
  jpeg_read_header(&decoder, TRUE);
  decoder.do_fancy_upsampling = FALSE;
  decoder.out_color_space = JCS_EXT_BGRA;

  jpeg_start_decompress(&decoder);
  std::vector<uint32_t> pixels(size_t{decoder.output_width} * decoder.output_height);
  while (decoder.output_scanline < decoder.output_height) {
    auto* row = reinterpret_cast<uint8_t*>(&pixels[decoder.output_scanline * decoder.output_width]);
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  return pixels;
}

}  // namespace qorv::test
