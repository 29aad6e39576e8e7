/*
 * Converts a prompt type to and from its name and formats a notice as text.
 */
#include "core/net/MessageParams.h"

std::string_view PromptTypeName(PromptType type) {
    switch (type) {
        case PromptType::OK: return "OK";
        case PromptType::CLOSE: return "CLOSE";
        case PromptType::OK_CLOSE: return "OK_CLOSE";
    }
    // Reached only by a value outside the enum's three.
    return "";
}

// Compares against PromptTypeName, so both directions share one spelling; "ok" in lower case gives
// nothing.
std::optional<PromptType> ParsePromptType(std::string_view text) {
    for (PromptType type : {PromptType::OK, PromptType::CLOSE, PromptType::OK_CLOSE})
        if (text == PromptTypeName(type)) return type;
    return std::nullopt;
}

std::string MessageParams::ToString() const {
    return "[MessageParams] Message=" + Message + ", Prompt=" + std::string(PromptTypeName(Prompt)) +
           ", Localize=" + (Localize ? "True" : "False");
}
