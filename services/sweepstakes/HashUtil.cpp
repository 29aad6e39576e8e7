/*
 * Hashes text, byte arrays and whole files into hex through the engine's digest functions. The
 * text overloads do the work: byte arrays are viewed as text and files are read into a string
 * first, so equal content gives an equal digest whichever way it comes in.
 */
#include "services/sweepstakes/HashUtil.h"

#include "engine/crypto/Digest.h"
#include "engine/io/Files.h"

namespace harbrook::sweepstakes {
namespace {

// Borrows the vector's memory without a copy, so the view is good only while the vector lives
// unchanged.
std::string_view View(const HashUtil::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string FileBytes(const std::string& path) {
    // Checked first so that a missing file and a failed read give different exceptions.
    if (!engine::Files::Exists(path)) throw ArgumentError("File not found.", "path");
    auto bytes = engine::Files::ReadBytes(path);
    if (!bytes) throw std::runtime_error("the file could not be read");
    return std::move(*bytes);
}

}  // namespace

std::string HashUtil::MD5(std::string_view text) { return engine::Digest::Md5Hex(text); }
std::string HashUtil::MD5(const Bytes& bytes) { return MD5(View(bytes)); }
std::string HashUtil::SHA1(std::string_view text) { return engine::Digest::Sha1Hex(text); }
std::string HashUtil::SHA1(const Bytes& bytes) { return SHA1(View(bytes)); }
std::string HashUtil::SHA256(std::string_view text) { return engine::Digest::Sha256Hex(text); }
std::string HashUtil::SHA256(const Bytes& bytes) { return SHA256(View(bytes)); }
std::string HashUtil::SHA512(std::string_view text) { return engine::Digest::Sha512Hex(text); }
std::string HashUtil::SHA512(const Bytes& bytes) { return SHA512(View(bytes)); }

std::string HashUtil::MD5File(const std::string& path) { return MD5(FileBytes(path)); }
std::string HashUtil::SHA1File(const std::string& path) { return SHA1(FileBytes(path)); }
std::string HashUtil::SHA256File(const std::string& path) { return SHA256(FileBytes(path)); }
std::string HashUtil::SHA512File(const std::string& path) { return SHA512(FileBytes(path)); }

HashUtil::Bytes HashUtil::ToByte(std::string_view text) { return Bytes(text.begin(), text.end()); }
// Encodes the bytes as they are, with no hashing: three bytes give six digits.
std::string HashUtil::ToHex(const Bytes& bytes) { return engine::Digest::ToHex(View(bytes)); }

}  // namespace harbrook::sweepstakes
