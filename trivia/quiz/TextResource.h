#pragma once
// A packaged text resource as the question loaders read it: its resource path
// (without extension), its name (the last path segment) and its text.
#include <optional>
#include <string>
#include <string_view>

struct TextResource {
    std::string path;
    std::string name;
    std::string text;

    // The resource at `path`; none when it is missing or its path is refused.
    static std::optional<TextResource> Load(std::string_view path);
};
