#include "engine/ui/RichText.h"

namespace engine::rich_text {

std::string Literal(std::string_view text) {
    std::string out(kLiteralOpen);
    size_t from = 0;
    for (size_t at = text.find(kLiteralClose); at != std::string_view::npos; at = text.find(kLiteralClose, from)) {
        out.append(text.substr(from, at - from));
        // Outside a span the marker is no tag: it reads as the typed text.
        out.append(kLiteralClose).append(kLiteralClose).append(kLiteralOpen);
        from = at + kLiteralClose.size();
    }
    out.append(text.substr(from)).append(kLiteralClose);
    return out;
}

}  // namespace engine::rich_text
