// An HTTP/1.1 GET request, and the reader of its response.
#pragma once

#include <optional>
#include <string>

#include "platform/pool.h"
#include "platform/status.h"

namespace qorv {

// A refusal by the server, a response that makes no sense, or a broken connection.
inline constexpr Status kHttpFailure{~0ULL};

// Nothing when the path has a character that would change the request's meaning.
std::optional<std::string> BuildHttpRequest(std::string_view host, std::string_view path);

// Takes a response in whatever pieces it arrives.
class HttpResponse {
 public:
  explicit HttpResponse(size_t bodyLimit) : bodyLimit_(bodyLimit) {}

  // Fails for any status code but 200, and for a header or a body that is too long.
  Status Feed(ByteSpan bytes);

  bool HasBegun() const { return !header_.empty(); }
  // Never true without a Content-Length above 0, since a cut body could not be told from a whole.
  bool IsComplete() const { return contentLength_ != 0 && received_ == contentLength_; }
  Buffer TakeBody() { return std::move(body_); }

 private:
  Status FeedHeader(ByteSpan& bytes);
  Status FeedBody(ByteSpan bytes);

  size_t bodyLimit_;
  std::string header_;
  bool inBody_ = false;
  size_t contentLength_ = 0;
  size_t received_ = 0;
  Buffer body_;
};

}  // namespace qorv
