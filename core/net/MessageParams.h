#pragma once
// A short server notice, kept until some screen shows it.
#include <optional>
#include <string>
#include <string_view>

enum class PromptType { OK = 0, CLOSE = 1, OK_CLOSE = 2 };

// The value's own name ("OK", "CLOSE", "OK_CLOSE").
std::string_view PromptTypeName(PromptType type);
// The value of an exact name; nothing otherwise.
std::optional<PromptType> ParsePromptType(std::string_view text);

struct MessageParams {
    std::string Message;
    PromptType Prompt = PromptType::OK;
    bool Localize = false;

    // "[MessageParams] Message={0}, Prompt={1}, Localize={2}"
    std::string ToString() const;
};
