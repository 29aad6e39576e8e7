#include "trivia/quiz/TextResource.h"

#include "engine/resources/Resources.h"

std::optional<TextResource> TextResource::Load(std::string_view path) {
    // Exists first: a missing question file is an expected answer with its own log line.
    if (!engine::Resources::FindFile(path, engine::Resources::textExtensions())) return std::nullopt;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    TextResource r;
    r.path = std::string(path);
    const size_t slash = r.path.rfind('/');
    r.name = slash == std::string::npos ? r.path : r.path.substr(slash + 1);
    r.text = std::move(*text);
    return r;
}
