/*
 * Accepts a server certificate only when its public key equals the pinned key byte for byte; a
 * missing pin, a pin that does not decode or a certificate without a readable key is refused.
 */
#include "devtools/qabot/AcceptAllCertificatesSignedWithASpecificKeyPublicKey.h"

#include "engine/crypto/Certificate.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"

namespace harbrook::Autopilot {

bool AcceptAllCertificatesSignedWithASpecificKeyPublicKey::ValidateCertificate(
    const std::string& certificateData) const {
    if (pinnedKey_.empty()) return false;
    const std::optional<std::string> pinned = engine::Encoding::Base64Decode(pinnedKey_);
    if (!pinned || pinned->empty()) return false;
    const std::optional<std::string> shown = engine::Certificate::PublicKeyInfo(certificateData);
    return shown && engine::Digest::SafeEquals(*shown, *pinned);
}

}  // namespace harbrook::Autopilot
