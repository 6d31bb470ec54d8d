#pragma once

#include "platform/protocols/post_manager.h"

namespace qorv {

// While it lives, the popups that other modules ask the POST manager for are the graphical ones.
class GraphicalPostPopups {
 public:
  GraphicalPostPopups();
  GraphicalPostPopups(const GraphicalPostPopups&) = delete;
  ~GraphicalPostPopups();

 private:
  PostManagerProtocol* manager_;
  PostManagerProtocol enginesOwn_{};
};

}  // namespace qorv
