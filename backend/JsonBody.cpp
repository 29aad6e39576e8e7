/*
 * Turns a request body into a JSON object or a 400 reply. The raw text is scanned for depth before
 * the parser builds anything, so an over-deep document is refused without being parsed.
 */
#include "backend/JsonBody.h"

namespace backend {

bool NestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        // Brackets inside strings are not nesting, and an escaped quote does not end the string:
        // "a\"[" adds no depth.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"')
            inString = true;
        else if (ch == '{' || ch == '[') {
            // Depth equal to the limit passes: with limit 2, "[[" is accepted and a third "["
            // fails. Bracket pairs are not matched here; the parser rejects those errors.
            if (++depth > limit) return false;
        } else if (ch == '}' || ch == ']')
            --depth;
    }
    return true;
}

std::optional<nlohmann::ordered_json> ParseJsonObject(std::string_view body, Reply& error) {
    if (!NestingWithin(body, kMaxNesting)) {
        error = ErrorReply(400, "the JSON body is nested too deeply");
        return std::nullopt;
    }
    // With exceptions turned off, bad syntax yields a discarded value, which the next check turns
    // into a reply.
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(body, nullptr, false);
    if (value.is_discarded()) {
        error = ErrorReply(400, "malformed JSON body");
        return std::nullopt;
    }
    if (!value.is_object()) {
        error = ErrorReply(400, "the body must be a JSON object");
        return std::nullopt;
    }
    return value;
}

}  // namespace backend
