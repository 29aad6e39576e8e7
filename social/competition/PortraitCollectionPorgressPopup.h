#pragma once
// Celebrates a freshly unlocked portrait (its picture, USE and close), or a
// completed collection (its name and banner, and continue). A one-shot close
// action lets the opener turn the portrait view into the collection view
// instead of closing.
#include <functional>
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

    // The portrait view.
    engine::Ref<engine::GameObject> portraitView;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> subtitleText;
    engine::Ref<engine::Image> portraitImage;
    engine::Ref<engine::Button> useButton;
    engine::Ref<engine::Button> closeButton;
    // The completed-collection view.
    engine::Ref<engine::GameObject> collectionView;
    engine::Ref<engine::Text> collectionNameText;
    engine::Ref<engine::Image> bannerImage;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> collectionCloseButton;

    std::string unlockedPortrait;
    bool isCollection = false;
    // Runs instead of closing, once.
    std::function<void()> OnCLose;

    void InitPortraitUnlocked(const std::string& name, bool isCollection);
    // The close action when set (then cleared), else closes the window.
    void Close();
    // Makes the shown portrait the player's picture, then closes.
    void OnClickUse();
    // What showing the popup does: the event's unlock counts as seen, and the
    // picture bursts.
    void PlayShownEffects();

    // Where a portrait's picture is found when the profile pictures have none
    // of that name; features that grant portraits add theirs.
    static inline std::map<std::string, std::string> portraitSprites;
    static void AddPortraitSprite(const std::string& name, const std::string& spritePath) {
        portraitSprites[name] = spritePath;
    }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool wired_ = false;
};
