#pragma once
// The sub-category names of one language, by primary category, as the folder
// listings give them. Reloads itself when asked for another language.
#include <string>
#include <utility>
#include <vector>

class ZBLSubCategoryDictionary {
public:
    // Primary category to sub-category names, in the order of the primary
    // category names.
    using CategoryMap = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // The list of `primary`, or null.
    static const std::vector<std::string>* Find(const CategoryMap& map, const std::string& primary);

    ZBLSubCategoryDictionary() = default;
    explicit ZBLSubCategoryDictionary(const std::string& locale);

    // The lists for the locale's language; falls back to "en" when that
    // language has none.
    const CategoryMap& GetSubCategories(const std::string& locale);
    const std::string& GetLanguage() const { return language; }

    // The text before the first "-" (the whole text without one).
    static std::string ParseLanguageFromLocale(const std::string& locale);

    // Keyed by primary category; a primary whose folder holds no file has no entry.
    CategoryMap subCategories;
    std::string language;

private:
    void Reload(const std::string& newLanguage);
};
