#pragma once

#include <cstdint>

namespace qorv {

// Names a text in an HII string package; 0 is no text. The names of the program's own texts are in
// generated/string_ids.h, and the same type carries the ids of other drivers' packages.
enum class StringId : uint16_t;

// Names one of the GUI's images; the names are in generated/image_ids.h.
enum class ImageId : uint32_t;

inline constexpr StringId kNoString{0};

}  // namespace qorv
