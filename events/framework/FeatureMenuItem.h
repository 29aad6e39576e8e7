#pragma once
// One feature row of the side menu: icon, name, a lock with the unlock level
// while the feature is closed, and badges that point at something to collect.
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "events/framework/KVFeatureMenu.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class FeatureMenuItem : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> actionableIcons;
    engine::Ref<engine::Image> featureIcon;
    engine::Ref<engine::Text> featureNameText;
    engine::Ref<engine::Text> featureUnlockLevel;
    // The level text's holder.
    engine::Ref<engine::GameObject> featureUnlockLevelHolder;
    engine::Ref<engine::GameObject> lockImage;
    bool itemInteractable = false;
    std::function<void()> myClickAction;

    virtual void Setup(const KVFeatureMenu::FeatureMenuItemConfig& config);
    void OnPressed();
};
