#pragma once
// The flyout of portrait progress. For now it shows one freshly unlocked
// portrait: its picture under "NEW PORTRAIT!" and an OK that closes it.
#include <map>
#include <string>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PortraitCollectionPorgressPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/PortraitCollectionPorgressPopup";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> subtitleText;
    engine::Ref<engine::Image> portraitImage;
    engine::Ref<engine::Button> okButton;
    std::string portraitName;
    bool isCollection = false;

    // Shows the portrait `name` as unlocked; `collection` tells a collection's
    // portrait from a special reward.
    void InitPortraitUnlocked(const std::string& name, bool collection);

    // Where a portrait's picture is found, by portrait name; features that
    // grant portraits add theirs.
    static inline std::map<std::string, std::string> portraitSprites;
    static void AddPortraitSprite(const std::string& name, const std::string& spritePath) {
        portraitSprites[name] = spritePath;
    }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
};
