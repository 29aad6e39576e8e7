#include "ui/themes/HBHotSwapperManager.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/Object.h"
#include "ui/themes/HBHotSwappedSprite.h"

void HBHotSwapperManager::Start() {
    for (const auto& entry : lookupDictionaryItems) AddLookupToDic(entry.name, entry.item);
    for (const auto& entry : spriteDictionaryItems) spriteDictionary[entry.name] = entry.sprite;
    if (!defaultLookup) defaultLookup = currentLookup;
    SwapExistingSwappables();
    for (const auto& [name, lookup] : lookupDictionary) lookup->DoBeginLogic();
}

void HBHotSwapperManager::AddLookupToDic(const std::string& name, std::shared_ptr<HBHotSwapLookup> lookup) {
    if (name.empty() || !lookup) return;
    lookupDictionary[name] = std::move(lookup);
}

std::shared_ptr<HBHotSwapLookup> HBHotSwapperManager::GetDicLookup(const std::string& name) const {
    auto it = lookupDictionary.find(name);
    return it == lookupDictionary.end() ? nullptr : it->second;
}

HBHotSwapLookup::Sprite HBHotSwapperManager::GetDicSprite(const std::string& spriteName) const {
    auto it = spriteDictionary.find(spriteName);
    return it == spriteDictionary.end() ? nullptr : it->second;
}

void HBHotSwapperManager::SetStyle(const std::string& name) {
    if (lookupDictionary.empty() || name.empty()) return;
    std::shared_ptr<HBHotSwapLookup> lookup = GetDicLookup(name);
    if (!lookup) return;
    currentLookup = std::move(lookup);
    SwapExistingSwappables();
}

void HBHotSwapperManager::SetDefaultStyle() {
    currentLookup = defaultLookup;
    SwapExistingSwappables();
}

HBHotSwapLookup::Sprite HBHotSwapperManager::GetSpriteForCurrentStyleByType(HotSwapSpriteType type) const {
    return currentLookup ? currentLookup->GetSprite(type) : nullptr;
}

HBHotSwapLookup::Texture HBHotSwapperManager::GetTextureForCurrentStyleByType(HotSwapSpriteType type) const {
    return currentLookup ? currentLookup->GetTexture(type) : nullptr;
}

engine::Color HBHotSwapperManager::GetColorForType(HotSwapSpriteType type, engine::Color defaultColor) const {
    return currentLookup ? currentLookup->GetColor(type) : defaultColor;
}

bool HBHotSwapperManager::GetBoolForType(HotSwapSpriteType type, bool defaultBool) const {
    return currentLookup ? currentLookup->GetBool(type) : defaultBool;
}

void HBHotSwapperManager::SwapExistingSwappables() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(nullptr, kSwapMessage);
    for (HBHotSwappedSprite* element : engine::Object::FindObjectsOfType<HBHotSwappedSprite>()) element->SpriteSwap();
}
