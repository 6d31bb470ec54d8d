#pragma once

namespace qorv {

// Elements of HOOK_DRAW_POST_LOGO.

// Draws the logo and the badging images, publishes them as the BGRT, and names the setup keys.
void DrawPostLogo();
// Adds the large logo on a 4K screen.
void DrawPostLogo4K();

}  // namespace qorv
