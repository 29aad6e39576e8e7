#pragma once
// Announces a new portrait event: the collection's name and banner, the time
// left and a play button. Seeing it starts the event.
#include "ui/windows/MXRWindow.h"

class ButtonPlayGame;
class FrameSkipper;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PortraitCollectionEventStartPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/PortraitCollectionEventStartPopup";

    engine::Ref<engine::Text> collectionNameText;
    engine::Ref<engine::Image> bannerImage;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> bodyText;
    engine::Ref<ButtonPlayGame> playButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<FrameSkipper> timer;

    // The play button, for the level-complete button to take over its click.
    ButtonPlayGame* getPlayButton() const { return playButton.get(); }
    void OnPressPlayResult(bool started);
    void UpdateTimer();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Show();
    bool wired_ = false;
};
