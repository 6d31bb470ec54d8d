#include "generated/builtin_font.h"

#include "gui/kit/upcalls.h"

namespace qorv {

std::span<const uint8_t> kit::GetDefaultFontFile() { return kBuiltinFont; }

}  // namespace qorv
