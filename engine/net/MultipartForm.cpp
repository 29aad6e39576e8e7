/*
 * Keeps each part as finished header text plus raw bytes and joins them into one request body on
 * demand. An add first checks the names, then makes sure the boundary occurs in neither the new
 * nor the stored bytes, and only then stores the part. Since an add can replace the boundary,
 * ContentType and Body must both be read after the last add, or they disagree.
 */
#include "engine/net/MultipartForm.h"

#include <random>

namespace engine {
namespace {

std::string NewBoundary() {
    static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    thread_local std::mt19937_64 rng{std::random_device{}()};
    // sizeof counts the terminating zero and the upper end is inclusive: 62 characters give 63 - 2
    // = 61, the last valid index.
    std::uniform_int_distribution<int> pick(0, int(sizeof(kAlphabet)) - 2);
    std::string out = "----form-";
    for (int i = 0; i < 32; ++i) out.push_back(kAlphabet[pick(rng)]);
    return out;
}

// Header parameters are written in quotes: a quote, backslash or line break
// would end them early or start a new header.
bool Plain(std::string_view text) { return text.find_first_of("\"\\\r\n") == std::string_view::npos; }

}  // namespace

MultipartForm::MultipartForm() : boundary_(NewBoundary()) {}

void MultipartForm::KeepBoundaryOutOf(std::string_view bytes) {
    // A replacement must be tested against the stored parts too, because they were only compared
    // with earlier boundaries.
    auto inside = [&](const std::string& b) {
        if (bytes.find(b) != std::string_view::npos) return true;
        for (const Part& p : parts_)
            if (p.bytes.find(b) != std::string::npos) return true;
        return false;
    };
    while (inside(boundary_)) boundary_ = NewBoundary();
}

bool MultipartForm::AddField(std::string_view name, std::string_view value) {
    if (name.empty() || !Plain(name)) return false;
    KeepBoundaryOutOf(value);
    parts_.push_back({"Content-Disposition: form-data; name=\"" + std::string(name) + "\"\r\n", std::string(value)});
    return true;
}

bool MultipartForm::AddFile(std::string_view name, std::string_view fileName, std::string_view contentType,
                            std::string_view bytes) {
    // An empty file name or content type passes; only the field name is required.
    if (name.empty() || !Plain(name) || !Plain(fileName) || !Plain(contentType)) return false;
    KeepBoundaryOutOf(bytes);
    std::string headers = "Content-Disposition: form-data; name=\"" + std::string(name) + "\"; filename=\"" +
                          std::string(fileName) + "\"\r\n";
    headers += "Content-Type: " + std::string(contentType.empty() ? "application/octet-stream" : contentType) + "\r\n";
    parts_.push_back({std::move(headers), std::string(bytes)});
    return true;
}

std::string MultipartForm::ContentType() const { return "multipart/form-data; boundary=" + boundary_; }

std::string MultipartForm::Body() const {
    std::string out;
    for (const Part& p : parts_) {
        out += "--" + boundary_ + "\r\n";
        out += p.headers;
        out += "\r\n";
        out += p.bytes;
        out += "\r\n";
    }
    out += "--" + boundary_ + "--\r\n";
    return out;
}

}  // namespace engine
