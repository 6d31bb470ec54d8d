#include "tests/textui/text_setup.h"
#include <iostream>
namespace qorv::test {
using Browse = TextSetup;
IN_BOTH_GEOMETRIES(Browse);
TEST_P(Browse, Dump) {
  Start([] { StoreOption(1); StoreOption(2); StoreOrder({2, 1}); });
  for (int i = 0; i < 9; ++i) { if (GetParam()==Geometry::Narrow || i==1||i==2) std::cout << ScreenText() << SelectedTab() << " / " << SelectedPrompt() << "\n"; Press(ScanCode::Right); }
}
}
