// What the secure-boot page says about each key variable.
#pragma once

#include "platform/bytes.h"

namespace qorv {

enum class KeyVariableState : uint8_t {
  Absent,
  Present,
  FactoryDefault,
  DefaultAndMore,
  KnownCertificate,  // one of kKnownCertificateDigests
};

// `value` and `factoryDefault` are sequences of signature lists, or empty.
KeyVariableState ClassifyKeyVariable(ByteSpan value, ByteSpan factoryDefault);

}  // namespace qorv
