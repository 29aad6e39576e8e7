#pragma once
// Swaps its object's image sprite, raw image texture or text font for an asset
// of a content bundle when it wakes, then removes itself.
#include <string>
#include <string_view>

#include "engine/object/Component.h"

class UIParasite : public engine::Behaviour {
public:
    enum class UIType { Sprite = 0, Texture = 1, Font = 2 };

    UIType toOverride = UIType::Sprite;
    std::string bundleName;
    std::string assetName;

    // Sets the fields before the component wakes.
    void Setup(UIType uiToOverride, std::string_view bundle, std::string_view asset);

protected:
    void Awake() override;
};
