#include "update/net/signature.h"

#include <bearssl.h>

#include <algorithm>
#include <array>

#include "platform/bios_capsule.h"
#include "platform/build_settings.h"

namespace qorv {
namespace {

using Digest = std::array<uint8_t, br_sha256_SIZE>;

Digest DigestOf(ByteSpan header, ByteSpan image) {
  br_sha256_context context;
  br_sha256_init(&context);
  br_sha256_update(&context, header.data(), header.size());
  br_sha256_update(&context, image.data(), image.size());
  Digest digest{};
  br_sha256_out(&context, digest.data());
  return digest;
}

// The digest that was signed; nothing when the signature is not of our key.
std::optional<Digest> SignedDigest(ByteSpan signature) {
  UpdatePublicKey key = kUpdatePublicKey;  // The library's record points to writable bytes.
  const br_rsa_public_key rsa = {key.Modulus.data(), key.Modulus.size(), key.Exponent.data(),
                                 key.Exponent.size()};
  Digest digest{};
  if (br_rsa_i31_pkcs1_vrfy(signature.data(), signature.size(), BR_HASH_OID_SHA256, digest.size(),
                            &rsa, digest.data()) != 1) {
    return std::nullopt;
  }
  return digest;
}

}  // namespace

bool IsSignedCapsule(ByteSpan file) {
  const auto imageOffset = CapsuleImageOffset(file);
  if (!imageOffset) return false;
  ByteReader in(file.first(*imageOffset));
  const ByteSpan header = in.Bytes(sizeof(BiosCapsuleHeader));
  const ByteSpan signature = in.Bytes(kUpdatePublicKey.Modulus.size());
  const bool filledWithZeros = std::ranges::all_of(in.Rest(), [](uint8_t b) { return b == 0; });
  return in.Ok() && filledWithZeros &&
         SignedDigest(signature) == DigestOf(header, file.subspan(*imageOffset));
}

}  // namespace qorv
