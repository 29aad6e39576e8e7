#pragma once
// The certificate handler of the screenshot upload: it trusts a server
// exactly when the certificate's public key is the pinned one.
#include <string>

namespace harbrook::Autopilot {

class AcceptAllCertificatesSignedWithASpecificKeyPublicKey {
public:
    // The pinned key: Base64 of its DER subject public key info. Empty in this
    // build, since the maker's test server is not ours; the run's option sets
    // it. An empty pin trusts no server.
    static inline std::string PUB_KEY;

    // Takes the pin as it is now, so the handler can travel to the HTTP worker.
    AcceptAllCertificatesSignedWithASpecificKeyPublicKey() : pinnedKey_(PUB_KEY) {}

    // `certificateData` is the server's leaf certificate (DER). The keys are
    // compared as bytes, decoded from Base64: Base64 is case-sensitive, so a
    // text differing only in letter case names another key.
    bool ValidateCertificate(const std::string& certificateData) const;

private:
    std::string pinnedKey_;
};

}  // namespace harbrook::Autopilot
