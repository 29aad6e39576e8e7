/*
 * Reads a title's style record into item lists, turns those into dictionaries by name, and pushes
 * the current style onto the scene's swappable elements. BuildSceneContent runs LoadStyles first,
 * and Start later registers what it read. From then on SetStyle and SetDefaultStyle only move
 * currentLookup and call SwapExistingSwappables. The elements then come back through the
 * Get...ForType methods, so currentLookup must be set before the swap begins.
 */
#include "ui/themes/HBHotSwapperManager.h"

#include <nlohmann/json.hpp>

#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "ui/themes/HVSHotSwapLookup.h"
#include "ui/themes/KVResources.h"
#include "engine/object/Object.h"
#include "ui/themes/HBHotSwappedSprite.h"

// Registers the items before the first swap. If LoadStyles or a caller set no default, the style
// current at this moment becomes the one SetDefaultStyle returns to.
void HBHotSwapperManager::Start() {
    for (const auto& entry : lookupDictionaryItems) AddLookupToDic(entry.name, entry.item);
    for (const auto& entry : spriteDictionaryItems) spriteDictionary[entry.name] = entry.sprite;
    if (!defaultLookup) defaultLookup = currentLookup;
    SwapExistingSwappables();
    // No null test is needed here, because AddLookupToDic does not store null lookups. Styles
    // begin their own logic only after the first re-skin.
    for (const auto& [name, lookup] : lookupDictionary) lookup->DoBeginLogic();
}

void HBHotSwapperManager::AddLookupToDic(const std::string& name, std::shared_ptr<HBHotSwapLookup> lookup) {
    if (name.empty() || !lookup) return;
    lookupDictionary[name] = std::move(lookup);
}

// Uses find rather than operator[], which would add an empty entry for an unknown name.
std::shared_ptr<HBHotSwapLookup> HBHotSwapperManager::GetDicLookup(const std::string& name) const {
    auto it = lookupDictionary.find(name);
    return it == lookupDictionary.end() ? nullptr : it->second;
}

HBHotSwapLookup::Sprite HBHotSwapperManager::GetDicSprite(const std::string& spriteName) const {
    auto it = spriteDictionary.find(spriteName);
    return it == spriteDictionary.end() ? nullptr : it->second;
}

// The lookup is resolved before currentLookup is touched, so a failed switch keeps the running
// style and triggers no re-skin.
void HBHotSwapperManager::SetStyle(const std::string& name) {
    if (lookupDictionary.empty() || name.empty()) return;
    std::shared_ptr<HBHotSwapLookup> lookup = GetDicLookup(name);
    if (!lookup) return;
    currentLookup = std::move(lookup);
    SwapExistingSwappables();
}

// Works before any style is known too: defaultLookup may be null, and the getters then return null
// or the caller's fallback.
void HBHotSwapperManager::SetDefaultStyle() {
    currentLookup = defaultLookup;
    SwapExistingSwappables();
}

// Null means there is nothing to show, either because no style is current or because the style
// returned none; SpriteSwap then keeps the old sprite.
HBHotSwapLookup::Sprite HBHotSwapperManager::GetSpriteForCurrentStyleByType(HotSwapSpriteType type) const {
    return currentLookup ? currentLookup->GetSprite(type) : nullptr;
}

HBHotSwapLookup::Texture HBHotSwapperManager::GetTextureForCurrentStyleByType(HotSwapSpriteType type) const {
    return currentLookup ? currentLookup->GetTexture(type) : nullptr;
}

// The fallback counts only when no style is current. Once there is one, its answer is used
// whatever it is.
engine::Color HBHotSwapperManager::GetColorForType(HotSwapSpriteType type, engine::Color defaultColor) const {
    return currentLookup ? currentLookup->GetColor(type) : defaultColor;
}

bool HBHotSwapperManager::GetBoolForType(HotSwapSpriteType type, bool defaultBool) const {
    return currentLookup ? currentLookup->GetBool(type) : defaultBool;
}

void HBHotSwapperManager::SwapExistingSwappables() {
    // A missing notification center skips only the message; the elements below are still
    // re-skinned.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(nullptr, kSwapMessage);
    for (HBHotSwappedSprite* element : engine::Object::FindObjectsOfType<HBHotSwappedSprite>()) element->SpriteSwap();
}

namespace {

// A packaged picture by its content path, shared through the sprite cache.
HBHotSwapLookup::Sprite PackagedSprite(const nlohmann::json& record, const char* key) {
    // A missing or non-string value gives null without a log line, since a style may leave a
    // picture out. Only a path that names no file is warned about.
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return nullptr;
    const std::string path = it->get<std::string>();
    auto& cache = engine::render::SpriteCache::Default();
    // The cache is keyed by content path, so two styles naming the same path share one sprite and
    // the file search is skipped the second time.
    if (auto cached = cache.Find(path)) return cached;
    if (auto file = engine::Resources::FindFile(path, {".png"})) return cache.LoadFile(path, file->string());
    engine::Log::Warning("HBHotSwapperManager: no picture " + path);
    return nullptr;
}

// The type test comes before get, which would throw on a number or other non-string value. Such
// values read as an empty string.
std::string Text(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Builds one style from its record. Kind "HVS" gives the lookup with a chapter background; any
// other kind, or none, gives the plain one. The common fields are then filled through the base
// pointer, so both kinds share that code.
std::shared_ptr<HBHotSwapLookup> ReadStyle(const nlohmann::json& record) {
    const std::string kind = Text(record, "kind");
    std::shared_ptr<ZBLHotSwapLookup> style;
    if (kind == "HVS") {
        auto religious = std::make_shared<HVSHotSwapLookup>();
        religious->chapterBackground = Text(record, "chapterBackground");
        style = religious;
    } else {
        style = std::make_shared<ZBLHotSwapLookup>();
    }
    style->lobbyBackground = PackagedSprite(record, "lobbyBackground");
    style->gameplayBackground = PackagedSprite(record, "gameplayBackground");
    style->popupBackground = PackagedSprite(record, "popupBackground");
    style->popupBanner = PackagedSprite(record, "popupBanner");
    style->darkQuestionBG = PackagedSprite(record, "darkQuestionBG");
    style->categoryPopupBackground = PackagedSprite(record, "categoryPopupBackground");
    style->gameplayBackgroundName = Text(record, "gameplayBackgroundName");
    style->categoryPopupBackgroundName = Text(record, "categoryPopupBackgroundName");
    style->answerBGSpriteRegular = Text(record, "answerBGSpriteRegular");
    style->answerBGSpritePress = Text(record, "answerBGSpritePress");
    engine::Color color;
    // The colour is copied only after a successful parse, so a missing or malformed value keeps
    // the default of the style class. The shadow flag below follows the same rule for
    // non-booleans.
    if (engine::Color::TryParseHtml(Text(record, "questionTextColor"), color)) style->questionTextColor = color;
    if (auto it = record.find("questionTextShadow"); it != record.end() && it->is_boolean())
        style->questionTextShadow = it->get<bool>();
    return style;
}

}  // namespace

// Fills only the item lists and the two style pointers; names can't be found through GetDicLookup
// or GetDicSprite until Start copies the lists. It appends, so loading a second record adds to the
// first, and repeated names are settled in Start, where the later entry wins.
bool HBHotSwapperManager::LoadStyles(std::string_view path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return false;
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // either. The test below therefore covers both broken JSON and JSON of the wrong shape.
    nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
    if (!record.is_object()) {
        engine::Log::Error("HBHotSwapperManager: " + std::string(path) + " is not a style record");
        return false;
    }
    if (auto it = record.find("sprites"); it != record.end() && it->is_object())
        for (const auto& [name, sprite] : it->items())
            spriteDictionaryItems.push_back({name, PackagedSprite(*it, name.c_str())});
    const std::string defaultName = Text(record, "defaultStyle");
    if (auto it = record.find("styles"); it != record.end() && it->is_array()) {
        for (const auto& entry : *it) {
            if (!entry.is_object()) continue;
            const std::string name = Text(entry, "name");
            std::shared_ptr<HBHotSwapLookup> style = ReadStyle(entry);
            lookupDictionaryItems.push_back({name, style});
            // With styles A and B and defaultStyle "B", both pointers end on B. If two entries are
            // called "B", the later one is taken, matching the one that the dictionary keeps.
            // Without a match both pointers stay as they were.
            if (name == defaultName) defaultLookup = currentLookup = style;
        }
    }
    return true;
}

HBHotSwapperManager* HBHotSwapperManager::BuildSceneContent() {
    const std::string path = KVResources::gameResourcesPath() + "HotSwap/HotSwapStyles";
    // Checked before creating anything, so a title without styles gets no "HotSwapper" object at
    // all.
    if (!engine::Resources::Exists(path)) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("HotSwapper");
    // The object stays inactive while the component is added and the record is read, because Start
    // needs the filled lists. Activating it earlier could let Start register nothing.
    go->SetActive(false);
    auto& manager = go->AddComponent<HBHotSwapperManager>();
    manager.LoadStyles(path);
    go->SetActive(true);
    return &manager;
}
