#pragma once

namespace qorv {

// Lets the PostNoticeProtocol show what it has to say. The user may ask for setup there.
void RunPostNotice();

}  // namespace qorv
