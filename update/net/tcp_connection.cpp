#include "update/net/tcp_connection.h"

#include <algorithm>

namespace qorv {
namespace {

constexpr uint8_t kTimeToLive = 128;
constexpr std::chrono::seconds kSilenceLimit{30};

constexpr efi::Tcp4Option kOptions = {
    .ReceiveBufferSize = 65535,
    .SendBufferSize = 65535,
    .MaxSynBackLog = 5,
    .ConnectionTimeout = 15,
    .DataRetries = 12,
    .FinTimeout = 2,
    .TimeWaitTimeout = 1,
    .KeepAliveProbes = 6,
    .KeepAliveTime = 7200,
    .KeepAliveInterval = 30,
    .EnableNagle = true,
};

}  // namespace

Status Tcp4Pack::Connect(efi::Handle device, efi::Handle agent, const efi::Tcp4AccessPoint& ends,
                         std::span<const efi::Ip4Route> routes) {
  RETURN_IF_ERROR(tcp_.Create(device, agent));
  const efi::Tcp4ConfigData config = {
      .TimeToLive = kTimeToLive, .AccessPoint = ends, .ControlOption = &kOptions};
  RETURN_IF_ERROR(tcp_->Configure(tcp_.Get(), &config));
  RETURN_IF_ERROR(AddGatewayRoutes(tcp_.Get(), routes));

  completion_.Arm(token_.Completion);
  RETURN_IF_ERROR(tcp_->Connect(tcp_.Get(), &token_.Completion));
  return completion_.Await(token_.Completion, tcp_.Get(), kSilenceLimit);
}

Status Tcp4Pack::HttpTransmit(std::string text) {
  sent_ = std::move(text);
  const auto length = static_cast<uint32_t>(sent_.size());
  txData_ = {
      .Push = true, .DataLength = length, .FragmentCount = 1, .Fragment = {length, sent_.data()}};
  token_.TxData = &txData_;
  completion_.Arm(token_.Completion);
  RETURN_IF_ERROR(tcp_->Transmit(tcp_.Get(), &token_));
  return completion_.Await(token_.Completion, tcp_.Get(), kSilenceLimit);
}

Status Tcp4Pack::Tcp4_ReceiveFragment(ByteSpan& bytes) {
  rxData_ = {.DataLength = kFragmentSize,
             .FragmentCount = 1,
             .Fragment = {kFragmentSize, fragment_.data()}};
  token_.RxData = &rxData_;
  completion_.Arm(token_.Completion);
  RETURN_IF_ERROR(tcp_->Receive(tcp_.Get(), &token_));
  RETURN_IF_ERROR(completion_.Await(token_.Completion, tcp_.Get(), kSilenceLimit));
  bytes = ByteSpan(fragment_).first(std::min(rxData_.DataLength, kFragmentSize));
  return Status::Success;
}

Status Tcp4Pack::Close() {
  completion_.Arm(closeToken_.Completion);
  RETURN_IF_ERROR(tcp_->Close(tcp_.Get(), &closeToken_));
  return completion_.Await(closeToken_.Completion, tcp_.Get(), kSilenceLimit);
}

}  // namespace qorv
