/*
 * Three tables map names to pictures, filled from the icon configuration and the parser's
 * sub-categories. Both picture lookups call Init(false) first, so the tables exist whichever
 * caller comes first, and hasInit makes later calls cheap. The English name lookups bypass the
 * tables and search the configuration's translations directly.
 */
#include "trivia/progression/ZBLUtils.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/render/SpriteCache.h"
#include "events/framework/DailyQuizShowManager.h"
#include "events/framework/KVEventHandler.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "trivia/progression/ZBLIconConfig.h"
#include "trivia/quiz/ZBLDataParser.h"

namespace {

std::string Lower(std::string text) {
    // The text is folded byte by byte. The parameter is unsigned because std::tolower is undefined
    // for negative values, which bytes of accented UTF-8 letters can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool ListsTranslation(const ZBLIconConfig::ZBLIcon& icon, const std::string& lowered) {
    return std::any_of(icon.translations.begin(), icon.translations.end(),
                       [&](const std::string& t) { return Lower(t) == lowered; });
}

ZBLUtils::Picture PictureOf(const ZBLIconConfig::ZBLIcon& icon) {
    if (icon.sprite.empty()) return nullptr;
    // Packaged pictures are decoded into the cache on first use.
    return engine::render::SpriteCache::Default().Get(icon.sprite);
}

// The first entry in configuration order wins. Only translations are compared, so a name that no
// entry lists there comes back exactly as it was passed in.
std::string EnglishName(const ZBLIconConfig& config, const std::string& category) {
    const std::string lowered = Lower(category);
    for (const auto& icon : config.icons)
        if (ListsTranslation(icon, lowered)) return icon.name;
    return category;
}

}  // namespace

const ZBLIconConfig& ZBLUtils::Config() {
    if (!config) config = ZBLIconConfig::Load(ZBLIconConfig::DefaultPath());
    // After a failed load an empty configuration is stored, which keeps the returned reference
    // valid and stops further load attempts.
    if (!config) config = std::make_shared<ZBLIconConfig>();
    return *config;
}

void ZBLUtils::Init(bool force) {
    if (hasInit && !force) return;
    const ZBLIconConfig& icons = Config();
    if (ZBLDataParser* parser = ZBLDataParser::Instance()) {
        for (const auto& [primary, subs] : parser->getAllSubCategories()) {
            for (const std::string& sub : subs) {
                const std::string lowered = Lower(sub);
                const ZBLIconConfig::ZBLIcon* entry = nullptr;
                for (const auto& icon : icons.icons)
                    if (Lower(icon.name) == lowered || ListsTranslation(icon, lowered)) {
                        entry = &icon;
                        break;
                    }
                // The primary category's icon is the fallback, tried only after the whole list has
                // been searched. A sub-category "Jazz" under "Music" without an entry of its own
                // gets the "Music" picture; if neither has one, no row is added.
                if (!entry)
                    for (const auto& icon : icons.icons)
                        if (icon.name == primary) {
                            entry = &icon;
                            break;
                        }
                if (entry) categoryIconData[sub] = PictureOf(*entry);
            }
        }
    }
    // emplace keeps a row that already exists, so a special category does not replace a
    // sub-category of the same name. The event rows below are overwritten instead.
    for (const auto& icon : icons.specialCats) categoryIconData.emplace(icon.name, PictureOf(icon));
    for (const auto& icon : icons.dailyQuizCats) quizShowIconData.emplace(icon.name, PictureOf(icon));
    for (const auto& icon : icons.eventIcons) eventIconData[icon.name] = PictureOf(icon);
    hasInit = true;
}

ZBLUtils::Picture ZBLUtils::GetCategoryIcon(const std::string& category) {
    Init(false);
    // Show pictures take precedence only while a show is playing, and a category missing there
    // falls through to the general table.
    if (DailyQuizShowManager::IsShowPlaying())
        if (auto it = quizShowIconData.find(category); it != quizShowIconData.end()) return it->second;
    if (auto it = categoryIconData.find(category); it != categoryIconData.end()) return it->second;
    ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance();
    if (promo && promo->IsActivePromo(category)) return promo->GetIcon(category);
    engine::Log::Error(category + " icon not found");
    return nullptr;
}

ZBLUtils::Picture ZBLUtils::GetEventIcon(KVEventHandler* handler) {
    if (!handler) return nullptr;
    Init(false);
    auto it = eventIconData.find(handler->GetEventDisplayName());
    return it == eventIconData.end() ? nullptr : it->second;
}

std::string ZBLUtils::GetEnglishIconNameForCategory(const std::string& category) {
    return EnglishName(Config(), category);
}

std::string ZBLUtils::EnglishIconNameFor(const std::string& category) {
    if (ZBLUtils* utils = Instance()) return EnglishName(utils->Config(), category);
    // Without the scene's lookup the packaged configuration still names the folder.
    static std::shared_ptr<ZBLIconConfig> packaged;
    static std::string packagedPath;
    static bool tried = false;
    const std::string path = ZBLIconConfig::DefaultPath();
    // Remembering the attempt itself means a failed load is not repeated on each call. A changed
    // path triggers a fresh load.
    if (!tried || packagedPath != path) {
        packaged = ZBLIconConfig::Load(path);
        packagedPath = path;
        tried = true;
    }
    return packaged ? EnglishName(*packaged, category) : category;
}
