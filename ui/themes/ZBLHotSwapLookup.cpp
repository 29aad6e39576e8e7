/*
 * Resolves a style's sprites, colour and flag by type, and starts the downloads of its two
 * backgrounds. DoBeginLogic hands each download a callback from IntoSlot, which fills a sprite
 * member when the picture arrives; GetSprite then returns that member. Answer-button sprites come
 * from the manager's dictionary by name instead.
 */
#include "ui/themes/ZBLHotSwapLookup.h"

#include "engine/base/Log.h"
#include "ui/themes/HBHotSwapperManager.h"

// The callback holds only a weak reference, so a pending download does not keep the style alive.
// The style must be owned by a shared_ptr, or the reference is empty and the picture is dropped.
HBHotSwapLookup::ImageCallback ZBLHotSwapLookup::IntoSlot(Sprite ZBLHotSwapLookup::*slot) {
    std::weak_ptr<HBHotSwapLookup> weak = weak_from_this();
    return [weak, slot](const std::string&, const Texture& texture) {
        auto self = std::dynamic_pointer_cast<ZBLHotSwapLookup>(weak.lock());
        // No picture: the slot keeps what it had.
        if (self && texture) (*self).*slot = SpriteFromTexture(texture);
    };
}

void ZBLHotSwapLookup::DoBeginLogic() {
    // Crosswise on purpose: each name feeds the other slot.
    if (!gameplayBackgroundName.empty())
        DownloadImage(gameplayBackgroundName, IntoSlot(&ZBLHotSwapLookup::categoryPopupBackground));
    if (!categoryPopupBackgroundName.empty())
        DownloadImage(categoryPopupBackgroundName, IntoSlot(&ZBLHotSwapLookup::gameplayBackground));
}

// The base class answers first; the types below are tried only when it has no sprite.
HBHotSwapLookup::Sprite ZBLHotSwapLookup::GetSprite(HotSwapSpriteType type) const {
    if (Sprite base = HBHotSwapLookup::GetSprite(type)) return base;
    // Taking a pointer to member lets one lambda read the same name field from this style and from
    // the default one.
    auto fromDictionary = [&](const std::string ZBLHotSwapLookup::*name) -> Sprite {
        HBHotSwapperManager* manager = HBHotSwapperManager::Instance();
        if (!manager) return nullptr;
        if (Sprite own = manager->GetDicSprite(this->*name)) return own;
        // The default style's name is tried next; a default of another class gives null.
        auto* fallback = dynamic_cast<const ZBLHotSwapLookup*>(manager->defaultLookup.get());
        return fallback ? manager->GetDicSprite(fallback->*name) : nullptr;
    };
    switch (type) {
        case HotSwapSpriteType::answerBGSpriteRegular: return fromDictionary(&ZBLHotSwapLookup::answerBGSpriteRegular);
        case HotSwapSpriteType::answerBGSpritePress: return fromDictionary(&ZBLHotSwapLookup::answerBGSpritePress);
        case HotSwapSpriteType::questionDarkenSprite: return darkQuestionBG;
        case HotSwapSpriteType::categoryPopupBackground: return categoryPopupBackground;
        default: return nullptr;
    }
}

engine::Color ZBLHotSwapLookup::GetColor(HotSwapSpriteType type) const {
    if (type == HotSwapSpriteType::questionTextColor) return questionTextColor;
    engine::Log::Error("HBHotSwapLookup: no color for type: " + std::string(HotSwapSpriteTypeName(type)));
    // White is returned after the error, so the caller still gets a usable colour.
    return {1, 1, 1, 1};
}

bool ZBLHotSwapLookup::GetBool(HotSwapSpriteType type) const {
    if (type == HotSwapSpriteType::questionTextShadow) return questionTextShadow;
    engine::Log::Error("HBHotSwapLookup: no bool for type: " + std::string(HotSwapSpriteTypeName(type)));
    return false;
}
