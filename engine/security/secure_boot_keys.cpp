#include "engine/security/secure_boot_keys.h"

#include <algorithm>

#include "platform/build_settings.h"
#include "platform/byte_reader.h"
#include "platform/handles.h"
#include "platform/protocols/secure_boot_hash.h"

namespace qorv {
namespace {

constexpr Guid kRsa2048Signatures = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;
constexpr Guid kX509Signatures = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;

// A header of the type's own follows, then the signatures, each led by its owner's GUID.
struct SignatureListHeader {
  Guid Type;
  uint32_t ListSize;
  uint32_t HeaderSize;
  uint32_t SignatureSize;
};
static_assert(sizeof(SignatureListHeader) == 28);

struct SignatureList {
  size_t Offset;
  Guid Type;
  ByteSpan FirstSignature;  // without its owner; empty when the list has no room for one
};

// Up to the first list that does not lie inside the value.
std::vector<SignatureList> ParseSignatureLists(ByteSpan value) {
  std::vector<SignatureList> lists;
  for (ByteReader in(value); !in.AtEnd();) {
    const size_t offset = in.Position();
    const auto header = in.Read<SignatureListHeader>();
    if (header.ListSize < sizeof(header)) break;
    ByteReader body(in.Bytes(header.ListSize - sizeof(header)));
    if (!in.Ok()) break;
    body.Skip(header.HeaderSize);
    ByteReader signature(body.Bytes(header.SignatureSize));
    signature.Skip(sizeof(Guid));
    lists.push_back({offset, header.Type, signature.Rest()});
  }
  return lists;
}

bool IsKnownCertificate(const SignatureList& list) {
  const auto* hasher = LocateProtocol<SecureBootHashProtocol>();
  const bool isCertificate = list.Type == kRsa2048Signatures || list.Type == kX509Signatures;
  if (hasher == nullptr || !isCertificate || list.FirstSignature.empty()) return false;
  const uint8_t* data = list.FirstSignature.data();
  const size_t size = list.FirstSignature.size();
  decltype(kKnownCertificateDigests)::value_type digest{};
  return Succeeded(hasher->Hash(hasher, &SecureBootHashProtocol::kSha256, 1, &data, &size,
                                digest.data())) &&
         std::ranges::count(kKnownCertificateDigests, digest) != 0;
}

}  // namespace

KeyVariableState ClassifyKeyVariable(ByteSpan value, ByteSpan factoryDefault) {
  if (value.empty()) return KeyVariableState::Absent;
  const std::vector<SignatureList> lists = ParseSignatureLists(value);
  if (std::ranges::any_of(lists, IsKnownCertificate)) return KeyVariableState::KnownCertificate;
  const auto startsWithDefault = [&](const SignatureList& list) {
    return SameBytes(ByteReader(value.subspan(list.Offset)).Bytes(factoryDefault.size()),
                     factoryDefault);
  };
  if (factoryDefault.empty() || std::ranges::none_of(lists, startsWithDefault))
    return KeyVariableState::Present;
  return value.size() == factoryDefault.size() ? KeyVariableState::FactoryDefault
                                               : KeyVariableState::DefaultAndMore;
}

}  // namespace qorv
