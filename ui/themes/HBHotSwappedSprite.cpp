/*
 * Re-skins one element: myType picks which component is touched, and the manager's current style
 * supplies the value. Without a manager instance the element keeps its look.
 */
#include "ui/themes/HBHotSwappedSprite.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/themes/HBHotSwapperManager.h"

void HBHotSwappedSprite::SpriteSwap() {
    HBHotSwapperManager* manager = HBHotSwapperManager::Instance();
    if (!manager) return;
    switch (myType) {
        case HotSwapSpriteType::chapterBackground:
            // A null texture, as when no style is current, leaves the present picture in place.
            if (auto* raw = GetComponent<engine::RawImage>())
                if (auto texture = manager->GetTextureForCurrentStyleByType(myType)) raw->SetTexture(texture);
            break;
        case HotSwapSpriteType::questionTextShadow:
            // Outline derives from Shadow, so this list holds outlines too; the cast keeps them
            // out of the switch.
            for (engine::Shadow* shadow : GetComponents<engine::Shadow>())
                if (!dynamic_cast<engine::Outline*>(shadow))
                    shadow->SetEnabled(manager->GetBoolForType(myType, shadow->enabled()));
            break;
        case HotSwapSpriteType::questionTextColor:
            // The present colour goes in as the fallback, so with no current style the text is set
            // to its own colour.
            if (auto* text = GetComponent<engine::Text>()) text->SetColor(manager->GetColorForType(myType, text->color()));
            break;
        default:
            if (auto* image = GetComponent<engine::Image>())
                if (auto sprite = manager->GetSpriteForCurrentStyleByType(myType)) image->SetSprite(sprite);
            break;
    }
}
