#pragma once
// Text that players wrote (club names, mottos, player names, chat) shown inside
// rich text: wrapped in a literal span, so that tags in it show as typed.
#include <string>
#include <string_view>

namespace engine::rich_text {

constexpr std::string_view kLiteralOpen = "<noparse>";
constexpr std::string_view kLiteralClose = "</noparse>";

// The text as a literal span. A closing marker inside the text ends the span,
// shows as written outside it, and a new span carries on.
std::string Literal(std::string_view text);

}  // namespace engine::rich_text
