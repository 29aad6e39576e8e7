/*
 * Applies one bundle asset to one component during Awake. The chosen type selects both the
 * component and the loader call, and a shared helper turns a failed load into an empty value.
 */
#include "ui/themes/UIParasite.h"

#include "core/app/ResourceLoader.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Awake reads these fields once, so a call after it changes nothing on screen.
void UIParasite::Setup(UIType uiToOverride, std::string_view bundle, std::string_view asset) {
    toOverride = uiToOverride;
    bundleName = std::string(bundle);
    assetName = std::string(asset);
}

void UIParasite::Awake() {
    ResourceLoader* loader = ResourceLoader::Instance();
    // A bundle that is not loaded counts as a missing asset: the target is emptied all the same.
    auto ask = [&](auto get) {
        try {
            // The decltype is not evaluated, so it names the getter's result type without touching
            // a null loader. No loader gives an empty value, just as the catch does.
            return loader ? get(*loader) : decltype(get(*loader)){};
        } catch (const ResourceNotLoadedError& e) {
            engine::Log::Warning(std::string("UIParasite: ") + e.what());
            return decltype(get(*loader)){};
        }
    };
    switch (toOverride) {
        case UIType::Sprite:
            if (auto* image = gameObject().GetComponent<engine::Image>())
                image->SetSprite(ask([&](ResourceLoader& l) { return l.GetSpriteFromBundle(bundleName, assetName); }));
            break;
        case UIType::Texture:
            if (auto* raw = gameObject().GetComponent<engine::RawImage>())
                raw->SetTexture(ask([&](ResourceLoader& l) { return l.GetTextureFromBundle(bundleName, assetName); }));
            break;
        case UIType::Font:
            if (auto* text = gameObject().GetComponent<engine::Text>())
                text->SetFont(ask([&](ResourceLoader& l) { return l.GetFontFromBundle(bundleName, assetName); }));
            break;
    }
    // Runs for each type, even when the target component was absent.
    engine::Destroy(this);
}
