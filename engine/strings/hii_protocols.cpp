#include "engine/strings/hii_protocols.h"

#include "platform/handles.h"

namespace qorv {
namespace {

template <typename Protocol>
void LocateOnce(Protocol*& instance) {
  if (instance == nullptr) instance = LocateProtocol<Protocol>();
}

}  // namespace

efi::HiiFontProtocol* gHiiFont;
efi::HiiDatabaseProtocol* gHiiDatabase;
efi::HiiStringProtocol* gHiiString;
efi::HiiConfigRoutingProtocol* gHiiConfigRouting;

Status LocateHiiProtocols() {
  LocateOnce(gHiiFont);
  LocateOnce(gHiiDatabase);
  LocateOnce(gHiiString);
  LocateOnce(gHiiConfigRouting);
  return gHiiFont && gHiiDatabase && gHiiString ? Status::Success : Status::NotFound;
}

efi::UnicodeCollation2Protocol* LocateUnicodeCollation() {
  using Protocol = efi::UnicodeCollation2Protocol;
  if (auto* collation = LocateProtocol<Protocol>()) return collation;
  return static_cast<Protocol*>(LocateProtocol(Protocol::kOlderGuid));
}

}  // namespace qorv
