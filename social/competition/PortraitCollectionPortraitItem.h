#pragma once
// One cell of the portrait screens: a portrait (unlocked, in use, on its way
// with a progress bar, or locked in the dark) or a plain avatar of the starter
// set, with the button that makes it the player's picture.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PortraitCollectionPortraitItem : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Portraits/PortraitCollectionPortraitItem";
    static constexpr float kWidth = 200;
    static constexpr float kHeight = 270;
    // Where the special rewards' cells keep their button.
    static constexpr float kSpecialButtonY = -105;

    engine::Ref<engine::Image> collectionImage;
    engine::Ref<engine::GameObject> loadingBarGroup;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::GameObject> buttonGroup;
    engine::Ref<engine::Button> useButton;
    engine::Ref<engine::GameObject> inUseGroup;

    // What the cell shows: a portrait's name, or an avatar index as text.
    std::string shownName;
    int shownAvatar = -1;

    void Init(const std::string& name, bool unlocked, bool inUse, float progress);
    void InitCollection(const std::string& collection, bool complete, bool inUse, float progress);
    void Init(int avatarIndex, bool inUse);
    void InitSpecialRewardStar(const std::string& name);
    void InitSpecialRewardPortraits(const std::string& name, bool inUse);

    void UseButtonPress(const std::string& name);
    void UseButtonPress(int avatarIndex);

    bool InUseShown() const;
    bool UseShown() const;
    bool ProgressShown() const;

    static void BuildTemplate(engine::GameObject& root);

private:
    void Reset();
    void OnUse(std::function<void()> action);
};
