#pragma once

#include "platform/handles.h"
#include "platform/protocols/post_hot_key.h"

namespace qorv::test {

// While drivers are being started, the setup driver's hot-key timer reads the keyboard twice a
// second and keeps whatever it finds. A probe that reads keys itself stops that timer first, as
// setup and POST do.
inline void StopPostHotKeyTimer() {
  if (auto* hotKeys = LocateProtocol<PostHotKeyProtocol>())
    IgnoreStatus(hotKeys->StopPostKeyTimer());
}

}  // namespace qorv::test
