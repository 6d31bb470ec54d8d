#pragma once

namespace qorv::board {

// Firmware images and profiles of another model are refused.
inline constexpr char kBoardModel[] = "K881LX-P";

}  // namespace qorv::board
