#pragma once

namespace qorv {

// Part of the engine's teardown: destroys gUiApplication, if there is one. While POST calls are
// nested more than two deep it is kept, and only its exit request is cleared.
void ReleaseUiApplication();

}  // namespace qorv
