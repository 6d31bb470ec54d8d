#include "gui/runtime/event_listener.h"

namespace qorv {

CEventListener::CEventListener() {
  nextListener_ = std::exchange(GetDeferredEventQueue().head_, this);
  if (nextListener_) nextListener_->prevListener_ = this;
}

CEventListener::~CEventListener() {
  (prevListener_ ? prevListener_->nextListener_ : GetDeferredEventQueue().head_) = nextListener_;
  if (nextListener_) nextListener_->prevListener_ = prevListener_;
}

void CEventListener::Post() {
  pending_ = true;
  GetDeferredEventQueue().pending_ = true;
}

void CDeferredEventQueue::Flush() {
  while (std::exchange(pending_, false)) {
    // A handler may destroy any listener. The one that is held stays linked, so its link is
    // current.
    for (Ref<CEventListener> listener = head_; listener; listener = listener->nextListener_) {
      if (std::exchange(listener->pending_, false)) listener->HandleEvent();
    }
  }
}

CDeferredEventQueue& GetDeferredEventQueue() {
  static CDeferredEventQueue queue;
  return queue;
}

}  // namespace qorv
