#pragma once
// The game-of-the-day window: the promoted game's name and icon, and INSTALL,
// which opens its store page with the game-of-the-week referrer and closes.
// The icon comes from the pre-cached pictures, the local picture store, or a
// download that is kept locally for the more-games rows.
#include <memory>
#include <string>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class Text;
namespace render {
class Texture;
}
}  // namespace engine
namespace harbrook::net {
class ImageRequest;
}

class GameOfTheDayWindowUGUI : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/GameOfTheDayWindowUGUI";
    static constexpr const char* kReferrer = "utm_source=gameoftheweek";
    static constexpr const char* kShownEvent = "GOTD Shown";
    static constexpr const char* kClickedEvent = "GOTD Clicked";

    engine::Ref<engine::Text> gameNameLabel;
    engine::Ref<engine::Text> rewardLabel;
    engine::Ref<engine::Text> rewardDescriptionLabel;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> installButton;
    engine::Ref<engine::Button> closeButton;

    std::string assetName;
    std::string packageName;
    bool imageLoaded = false;
    int missingIconImageCount = 0;

    void Refresh();
    void OnInstallButtonClick();
    void OnImageLoaded(const std::shared_ptr<engine::render::Texture>& texture);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void LoadIcon();
    std::shared_ptr<harbrook::net::ImageRequest> download_;
};
