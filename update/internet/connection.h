// The connection to the update server, made with the five network clients. Nothing here is seen on
// the screen.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/secret.h"
#include "platform/status.h"
#include "update/net/update_index.h"

namespace qorv {

enum class ConnectionType : uint8_t { None, Cable, Pppoe, FixedAddress };

// What the user has typed. A PPPoE attempt wipes the password.
extern std::u16string gPppoeAccount;
extern Secret gPppoePassword;
enum FixedAddressRow : size_t { kOwnAddressRow, kMaskRow, kGatewayRow, kDnsRow, kFixedAddressRows };
extern std::array<std::array<uint32_t, 4>, kFixedAddressRows> gFixedAddressOctets;

// Replaces any earlier connection. A failure leaves nothing open.
Status ConnectUpdateServer(ConnectionType type);
// Ends whatever there is of a connection.
void DisconnectUpdateServer();

// These two need a connection.

// The newest image in this board's index, when it is newer than the running firmware.
// IncompatibleVersion, with nothing asked of the server, when the running version cannot be read.
Status FindNewerBios(std::optional<IdxEntry>& newer);
// `image` is signed, and lasts as long as the connection. Nothing is written anywhere.
Status DownloadBios(const IdxEntry& entry, ByteSpan& image);
// Leaves a copy of the downloaded image on every USB stick, once it has been judged worth writing.
void CopyBiosToSticks();

// A version is the decimal number that its two parts make one after the other, such as 1003: only
// digits, at least one, and no more than 64 bits hold. Empty for any other text.
std::optional<uint64_t> ReadVersion(std::u16string_view text);

// The running firmware's, from its build settings. Empty when ReadVersion cannot read it.
std::optional<uint64_t> RunningVersion();

enum class VersionOrder { Newer, Same, Older, ImageUnreadable, RunningUnreadable };
// How the version that an image's flash driver reports stands to the running one, both read by
// ReadVersion. When neither can be read, the running one is named.
VersionOrder CompareVersions(std::u16string_view image, std::u16string_view running);
// ... to the running firmware's.
VersionOrder CompareWithRunning(std::u16string_view image);

}  // namespace qorv
