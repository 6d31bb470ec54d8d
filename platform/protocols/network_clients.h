// The internet update's clients, which the driver installs together on one handle.
//
// A `DeviceHandle` member lists the devices that the client can use, in a pool buffer for the
// caller to free. An `...Init` member makes a context, which the caller deletes; that ends what the
// context had open. `routes` may be null.
#pragma once

#include "platform/efi/ip4_config.h"

namespace qorv {

struct DnsClientContext;
struct HttpClientContext;
struct PPPOEService;
struct PppoeConfigData;

struct QorvCableProtocol {
  static constexpr Guid kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;
  using Self = QorvCableProtocol;

  efi::Handle ImageHandle;
  Status(EFIAPI* DeviceHandle)(Self* self, size_t* count, efi::Handle** handles);
  // Asks DHCP; NotReady without an answer. The caller frees the result's route table.
  Status(EFIAPI* Start)(Self* self, efi::Handle device, efi::Ip4IpConfigData* result);
  Status(EFIAPI* Stop)(Self* self);
};

struct QorvPppoeProtocol {
  static constexpr Guid kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;
  using Self = QorvPppoeProtocol;

  efi::Handle ImageHandle;
  efi::Handle Handle;
  Status(EFIAPI* DeviceHandle)(Self* self, size_t* count, efi::Handle** handles);
  Status(EFIAPI* PPPOEInit)(Self* self, efi::Handle device, PPPOEService** service,
                            const PppoeConfigData* config);
  // Unsupported when no access concentrator grants a session.
  Status(EFIAPI* Discovery)(Self* self, PPPOEService* service);
  // InvalidParameter when the login is refused. Afterwards the service no longer has the password.
  Status(EFIAPI* Session)(Self* self, PPPOEService* service, efi::Ipv4Address* ownAddress,
                          efi::Ipv4Address* dnsServer);
  Status(EFIAPI* Stop)(Self* self, PPPOEService* service);
};

struct QorvDnsProtocol {
  static constexpr Guid kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;
  using Self = QorvDnsProtocol;

  efi::Handle ImageHandle;
  efi::Handle Handle;
  Status(EFIAPI* DNSDeviceHandle)(Self* self, size_t* count, efi::Handle** handles);
  Status(EFIAPI* DNSInit)(Self* self, DnsClientContext** context, const efi::Ipv4Address* mask);
  Status(EFIAPI* DNSConnect)(Self* self, efi::Handle device, const efi::Ip4IpConfigData* routes,
                             DnsClientContext* context);
  // The address found is the one that HTTPConnect connects to.
  Status(EFIAPI* GetIPbyName)(Self* self, DnsClientContext* context, const char* host);
  Status(EFIAPI* GetIdxIPbyName)(Self* self, DnsClientContext* context);
};

struct QorvHttpProtocol {
  static constexpr Guid kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;
  using Self = QorvHttpProtocol;

  efi::Handle ImageHandle;
  efi::Handle Handle;
  HttpClientContext* HTTPptr;
  Status(EFIAPI* DeviceHandle)(Self* self, size_t* count, efi::Handle** handles);
  // Always succeeds; a text that is no address leaves `address` as it was.
  Status(EFIAPI* StrToIPv4)(const char16_t* text, efi::Ipv4Address* address);
  Status(EFIAPI* HTTPInit)(Self* self, HttpClientContext** context, const efi::Ipv4Address* station,
                           const efi::Ipv4Address* mask);
  Status(EFIAPI* HTTPConnect)(Self* self, efi::Handle device, const efi::Ip4IpConfigData* routes,
                              HttpClientContext* context);
  Status(EFIAPI* GET_Idx)(Self* self, HttpClientContext* context, const char* host,
                          const char* path);
  void* Reserved;
  Status(EFIAPI* HTTPDisconnect)(Self* self, HttpClientContext* context);
};

struct QorvDownloadProtocol {
  static constexpr Guid kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;
  using Self = QorvDownloadProtocol;

  HttpClientContext* HTTPptr;
  // With `unpack` the file is a zip archive of a signed capsule, and SecurityViolation refuses any
  // other contents; `image` lasts as long as the context. `copy` writes it to every USB volume.
  Status(EFIAPI* Download_File)(Self* self, const char* host, const char* path, bool unpack,
                                bool copy, const uint8_t** image, size_t* size);
};

}  // namespace qorv
