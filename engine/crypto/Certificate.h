#pragma once
// Reading X.509 certificates.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Certificate {
public:
    // The DER subject public key info of a DER certificate; none when the
    // bytes are not one whole certificate.
    static std::optional<std::string> PublicKeyInfo(std::string_view certificateDer);
};

}  // namespace engine
