/*
 * Holds the category lists of one language at a time and swaps them on demand. GetSubCategories
 * cuts the locale to its language, reloads through ZBLDataParser when the map is empty or the
 * language differs, and tries "en" if nothing came back.
 */
#include "trivia/quiz/ZBLSubCategoryDictionary.h"

#include "engine/base/Log.h"
#include "trivia/quiz/ZBLDataParser.h"

const std::vector<std::string>* ZBLSubCategoryDictionary::Find(const CategoryMap& map, const std::string& primary) {
    for (const auto& [name, list] : map)
        if (name == primary) return &list;
    return nullptr;
}

// Both members parse the locale for themselves, because subCategories is declared, and so
// initialised, before language.
ZBLSubCategoryDictionary::ZBLSubCategoryDictionary(const std::string& locale)
    : subCategories(ZBLDataParser::LoadCategoryInfo(ParseLanguageFromLocale(locale))),
      language(ParseLanguageFromLocale(locale)) {}

std::string ZBLSubCategoryDictionary::ParseLanguageFromLocale(const std::string& locale) {
    return locale.substr(0, locale.find('-'));
}

void ZBLSubCategoryDictionary::Reload(const std::string& newLanguage) {
    language = newLanguage;
    subCategories = ZBLDataParser::LoadCategoryInfo(newLanguage);
    // The category icon table rebuilds itself with the icon lookup, which is
    // not part of the game yet.
}

const ZBLSubCategoryDictionary::CategoryMap& ZBLSubCategoryDictionary::GetSubCategories(const std::string& locale) {
    const std::string wanted = ParseLanguageFromLocale(locale);
    if (subCategories.empty()) {
        engine::Log::Info("Creating SubCategories for: " + locale);
        Reload(wanted);
    } else if (wanted != language) {
        Reload(wanted);
    }
    if (subCategories.empty()) {
        engine::Log::Error("Failed to GetSubCategories for: " + locale);
        // This sets language to "en" as well, so a later call for "fr-FR" sees a difference and
        // tries "fr" again.
        Reload("en");
    }
    if (subCategories.empty()) engine::Log::Error("Failed to GetSubCategories after fallback...");
    return subCategories;
}
