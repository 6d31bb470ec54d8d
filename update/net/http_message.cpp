#include "update/net/http_message.h"

#include <algorithm>

#include "platform/text.h"
#include "update/net/ascii.h"

namespace qorv {
namespace {

constexpr std::string_view kEndOfHeader = "\r\n\r\n";
constexpr size_t kLongestHeader = 16 << 10;
constexpr uint64_t kOk = 200;

std::optional<uint64_t> GetResponseCode(std::string_view header) {
  constexpr size_t kCodeOffset = std::string_view("HTTP/1.1 ").size();
  const size_t start = header.find("HTTP/");
  if (start == header.npos || start + kCodeOffset > header.size()) return std::nullopt;
  header.remove_prefix(start + kCodeOffset);
  return TakeDecimal(header);
}

std::optional<uint64_t> GetContentLength(std::string_view header) {
  constexpr std::string_view kField = "\r\nCONTENT-LENGTH:";
  const auto field = std::ranges::search(header, kField, {}, ToUpperAscii);
  std::string_view value = SkipWhiteSpace({field.end(), header.end()});
  return TakeDecimal(value);
}

}  // namespace

std::optional<std::string> BuildHttpRequest(std::string_view host, std::string_view path) {
  const auto isVisible = [](char character) {
    return character != ' ' && IsPrintableAscii(character);
  };
  if (path.empty() || !std::ranges::all_of(path, isVisible)) return std::nullopt;
  std::string request = "GET ";
  request.append(path).append(" HTTP/1.1\r\n");
  request.append("Accept: */*\r\nAccept-Encoding: gzip, deflate\r\n");
  request.append("Host: ").append(host).append("\r\n");
  return request.append("Connection: Keep-Alive\r\n\r\n");
}

Status HttpResponse::Feed(ByteSpan bytes) {
  if (!inBody_) RETURN_IF_ERROR(FeedHeader(bytes));
  return FeedBody(bytes);
}

// Leaves in `bytes` what follows the header.
Status HttpResponse::FeedHeader(ByteSpan& bytes) {
  for (; !header_.ends_with(kEndOfHeader); bytes = bytes.subspan(1)) {
    if (bytes.empty()) return Status::Success;
    if (header_.size() == kLongestHeader) return kHttpFailure;
    header_.push_back(static_cast<char>(bytes.front()));
  }
  if (GetResponseCode(header_) != kOk) return kHttpFailure;
  const uint64_t length = GetContentLength(header_).value_or(0);
  if (length > bodyLimit_) return Status::BadBufferSize;
  contentLength_ = length;
  inBody_ = true;
  return Status::Success;
}

// The room doubles, so that the cost stays in proportion to what has really arrived.
Status HttpResponse::FeedBody(ByteSpan bytes) {
  if (contentLength_ == 0) {
    received_ += bytes.size();
    return received_ > bodyLimit_ ? Status::BadBufferSize : Status::Success;
  }
  const size_t needed = std::min(received_ + bytes.size(), contentLength_);
  if (needed > body_.size() && !body_.Resize(std::min(2 * needed, contentLength_))) {
    return Status::OutOfResources;
  }
  received_ += CopyBytes(body_.Span().subspan(received_), bytes);
  return Status::Success;
}

}  // namespace qorv
