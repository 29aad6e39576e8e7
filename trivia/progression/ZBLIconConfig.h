#pragma once
// The icon configuration of the trivia titles: pictures of sub-categories
// (with their names in other languages), of primary categories as the
// fallback, of live events, special categories and daily quiz show
// categories. Packaged as JSON under the title's config folder; `sprite` is
// the picture's resource path, drawn through the sprite cache.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"

class ZBLIconConfig {
public:
    class ZBLIcon {
    public:
        // The English name.
        std::string name;
        // The same name in the other languages.
        std::vector<std::string> translations;
        std::string sprite;
    };

    std::vector<ZBLIcon> icons;
    std::vector<ZBLIcon> eventIcons;
    std::vector<ZBLIcon> specialCats;
    std::vector<ZBLIcon> dailyQuizCats;

    // "<title root>config/ZBLIconConfig".
    static std::string DefaultPath();
    // The configuration at a resource path; null (logged) when it is missing or
    // not a JSON object. Entries of the wrong form are skipped and logged; with
    // `problems` they are also listed there.
    static std::shared_ptr<ZBLIconConfig> Load(std::string_view resourcePath,
                                               std::vector<std::string>* problems = nullptr);
    static std::shared_ptr<ZBLIconConfig> FromJson(const engine::Json& json,
                                                   std::vector<std::string>* problems = nullptr);
};
