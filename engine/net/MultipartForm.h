#pragma once
// A multipart/form-data body: text fields and file parts in the order added,
// between random boundaries that appear in none of the parts.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MultipartForm {
public:
    MultipartForm();

    // Names, file names and content types must not hold quotes or line
    // breaks; such a part is refused (false) and left out.
    bool AddField(std::string_view name, std::string_view value);
    bool AddFile(std::string_view name, std::string_view fileName, std::string_view contentType,
                 std::string_view bytes);

    // "multipart/form-data; boundary=...".
    std::string ContentType() const;
    // The encoded parts and the closing boundary.
    std::string Body() const;
    const std::string& Boundary() const { return boundary_; }

private:
    struct Part {
        std::string headers;
        std::string bytes;
    };
    // A new boundary when the current one occurs inside `bytes`.
    void KeepBoundaryOutOf(std::string_view bytes);
    std::vector<Part> parts_;
    std::string boundary_;
};

}  // namespace engine
