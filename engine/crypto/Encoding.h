#pragma once
// Text encodings for bytes and URLs.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Encoding {
public:
    // Standard alphabet with "=" padding.
    static std::string Base64Encode(std::string_view bytes);
    // Strict: wrong characters, wrong padding or a bad length give nullopt.
    static std::optional<std::string> Base64Decode(std::string_view text);

    // URL-safe alphabet ("-" and "_"), no padding; decoding accepts padding too.
    static std::string Base64UrlEncode(std::string_view bytes);
    static std::optional<std::string> Base64UrlDecode(std::string_view text);

    // Percent-encodes every byte but the RFC 3986 unreserved characters
    // (letters, digits, "-", ".", "_", "~"); a space becomes "%20".
    static std::string UrlEscape(std::string_view text);
    // Like UrlEscape but also keeps the reserved characters
    // (":/?#[]@!$&'()*+,;="), for escaping a whole query or address.
    static std::string UrlEscapeUri(std::string_view text);
    // Decodes "%XX" sequences; malformed ones stay as they are. With
    // plusIsSpace, "+" reads as a space (form encoding).
    static std::string UrlUnescape(std::string_view text, bool plusIsSpace = false);
};

}  // namespace engine
