#pragma once
// Hex digests of texts (as UTF-8), bytes and files, over the engine's digests.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::sweepstakes {

// A bad argument, with the name of the parameter it was passed as.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string parameter)
        : std::invalid_argument(message), paramName(std::move(parameter)) {}
    std::string paramName;
};

class HashUtil {
public:
    using Bytes = std::vector<unsigned char>;

    // Lower-case hex, two digits per byte.
    static std::string MD5(std::string_view text);
    static std::string MD5(const Bytes& bytes);
    static std::string SHA1(std::string_view text);
    static std::string SHA1(const Bytes& bytes);
    static std::string SHA256(std::string_view text);
    static std::string SHA256(const Bytes& bytes);
    static std::string SHA512(std::string_view text);
    static std::string SHA512(const Bytes& bytes);

    // The digest of the file's bytes; a missing file throws ArgumentError
    // "File not found." for "path", an unreadable one std::runtime_error.
    static std::string MD5File(const std::string& path);
    static std::string SHA1File(const std::string& path);
    static std::string SHA256File(const std::string& path);
    static std::string SHA512File(const std::string& path);

    static Bytes ToByte(std::string_view text);
    static std::string ToHex(const Bytes& bytes);
};

}  // namespace harbrook::sweepstakes
