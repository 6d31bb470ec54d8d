#include "platform/build_settings.h"

namespace qorv {}  // namespace qorv
