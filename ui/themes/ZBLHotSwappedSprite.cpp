/*
 * Switches a text's colour or an image's sprite, type and colour between the screen's own look and
 * the current style's. The own look is saved on the first swap and is what later swaps restore.
 */
#include "ui/themes/ZBLHotSwappedSprite.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/themes/HBHotSwapperManager.h"

void ZBLHotSwappedSprite::SpriteSwap() {
    HBHotSwapperManager* manager = HBHotSwapperManager::Instance();
    if (!manager) return;
    // Compares the lookup pointers: no current style, or the default itself, counts as unstyled.
    const bool styled = manager->currentLookup && manager->currentLookup != manager->defaultLookup;
    if (myType == HotSwapSpriteType::questionTextColor) {
        auto* text = GetComponent<engine::Text>();
        if (!text) return;
        if (!saved_) {
            ownColor_ = text->color();
            saved_ = true;
        }
        text->SetColor(styled ? manager->GetColorForType(myType, ownColor_) : ownColor_);
        return;
    }
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    // Saving once matters: on a second swap the image may already hold the style's art.
    if (!saved_) {
        ownSprite_ = image->sprite();
        ownColor_ = image->color();
        ownType_ = static_cast<int>(image->type());
        saved_ = true;
    }
    auto sprite = styled ? manager->GetSpriteForCurrentStyleByType(myType) : nullptr;
    if (sprite) {
        image->SetSprite(sprite);
        image->SetType(engine::Image::Type::Simple);
        image->SetColor(engine::Color::white());
        styled_ = true;
    } else if (styled_) {
        image->SetSprite(ownSprite_);
        image->SetType(static_cast<engine::Image::Type>(ownType_));
        image->SetColor(ownColor_);
        styled_ = false;
    }
}
