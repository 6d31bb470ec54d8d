#pragma once

namespace qorv {

// Selects the text mode, and the frame layout and style values that go with it.
void InitTextScreenStyle();

}  // namespace qorv
