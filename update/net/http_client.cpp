#include "update/net/http_client.h"

#include "platform/status_code.h"
#include "platform/text.h"
#include "update/net/ascii.h"
#include "update/net/dns_client.h"
#include "update/net/http_message.h"

namespace qorv {
namespace {

constexpr uint16_t kHttpPort = 80;
constexpr size_t kLongestIndexPath = 167;
constexpr size_t kLargestIndex = 1 << 20;

Status OpenConnection(HttpClientContext& context) {
  context.Connection = std::make_unique<Tcp4Pack>();
  const Status status = context.Connection->Connect(context.Device, context.ImageHandle,
                                                    context.Ends, context.Routes);
  if (Failed(status)) {
    DebugPrint("Connect to Flag Fail=%r\n", status);
    context.Connection.reset();
  }
  return status;
}

Status HTTPReceive(Tcp4Pack& connection, HttpResponse& response) {
  while (!response.IsComplete()) {
    ByteSpan fragment;
    const Status status = connection.Tcp4_ReceiveFragment(fragment);
    if (status == Status::ConnectionFin || status == Status::Timeout) return status;
    if (Failed(status)) return kHttpFailure;
    RETURN_IF_ERROR(response.Feed(fragment));
  }
  return Status::Success;
}

// A failure ends the connection, on which the rest of the response might still arrive.
Status Exchange(HttpClientContext& context, const std::string& request, HttpResponse& response) {
  if (!context.Connection) RETURN_IF_ERROR(OpenConnection(context));
  const Status status = Failed(context.Connection->HttpTransmit(request))
                            ? kHttpFailure
                            : HTTPReceive(*context.Connection, response);
  if (Failed(status)) context.Connection.reset();
  return status;
}

Status EFIAPI StrToIPv4(const char16_t* text, efi::Ipv4Address* address) {
  *address = AsciiStrToIPv4(Narrow(ViewOf(text))).value_or(*address);
  return Status::Success;
}

Status EFIAPI HTTPInit(QorvHttpProtocol* self, HttpClientContext** context,
                       const efi::Ipv4Address* station, const efi::Ipv4Address* mask) {
  *context = new HttpClientContext{.ImageHandle = self->ImageHandle,
                                   .Ends = {.StationAddress = *station,
                                            .SubnetMask = *mask,
                                            .RemotePort = kHttpPort,
                                            .ActiveFlag = true}};
  return Status::Success;
}

Status EFIAPI HTTPConnect(QorvHttpProtocol*, efi::Handle device, const efi::Ip4IpConfigData* routes,
                          HttpClientContext* context) {
  if (device == nullptr) return Status::Aborted;
  context->Device = device;
  context->Ends.RemoteAddress = gServerAddress;
  context->Routes.assign(RoutesOf(routes).begin(), RoutesOf(routes).end());
  return OpenConnection(*context);
}

Status EFIAPI GET_Idx(QorvHttpProtocol*, HttpClientContext* context, const char* host,
                      const char* path) {
  if (std::string_view(path).size() > kLongestIndexPath) return Status::InvalidParameter;
  Buffer text;
  RETURN_IF_ERROR(HTTP_GET(*context, host, path, kLargestIndex, text));
  context->IdexDataptr = AnalyzeIdx({reinterpret_cast<const char*>(text.data()), text.size()});
  return Status::Success;
}

Status EFIAPI HTTPDisconnect(QorvHttpProtocol*, HttpClientContext* context) {
  const std::unique_ptr<Tcp4Pack> connection = std::move(context->Connection);
  return connection ? connection->Close() : Status::NotStarted;
}

}  // namespace

Status HTTP_GET(HttpClientContext& context, std::string_view host, std::string_view path,
                size_t sizeLimit, Buffer& body) {
  const auto request = BuildHttpRequest(host, path);
  if (!request) return Status::InvalidParameter;
  HttpResponse response(sizeLimit);
  Status status = Exchange(context, *request, response);
  // Servers close a connection that lies idle, as it does while the user reads the offer.
  if (Failed(status) && status != Status::Timeout && !response.HasBegun()) {
    status = Exchange(context, *request, response);
  }
  DebugPrint("GET %a: %r\n", path, status);
  RETURN_IF_ERROR(status);
  body = response.TakeBody();
  return Status::Success;
}

QorvHttpProtocol gHttpClient = {
    .DeviceHandle = ListDevices<QorvHttpProtocol, efi::Tcp4Protocol::kServiceGuid>,
    .StrToIPv4 = StrToIPv4,
    .HTTPInit = HTTPInit,
    .HTTPConnect = HTTPConnect,
    .GET_Idx = GET_Idx,
    .HTTPDisconnect = HTTPDisconnect,
};

}  // namespace qorv
