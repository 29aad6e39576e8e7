#pragma once
// The running portrait event: every portrait of its collection with the next
// one's progress, the time left, the player's picture (a tap opens the
// collection screen) and a play button. It closes itself when the event ends
// or moves to another collection, and shows a freshly unlocked portrait.
#include <map>
#include <string>

#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

class ButtonPlayGame;
class FrameSkipper;
class Notification;
class PortraitCollectionPortraitItem;
namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class PortraitCollectionEventPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/PortraitCollectionEventPopup";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> bodyText;
    engine::Ref<engine::RectTransform> portraitParent;
    engine::Ref<engine::Image> playerPicture;
    engine::Ref<engine::GameObject> avatarBackground;
    engine::Ref<engine::Button> pictureButton;
    engine::Ref<engine::Text> timerText;
    engine::Ref<ButtonPlayGame> playButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<FrameSkipper> timer;
    std::string cellTemplate = "Prefabs/Portraits/PortraitCollectionPortraitItem";

    std::map<std::string, engine::Ref<PortraitCollectionPortraitItem>> myPortraits;
    std::string displayingCollection;

    void OnPressPlayResult(bool started);
    void OnAvatarChanged(const Notification& notification);
    // The timer's look: the time left, and closing when the event is over.
    void UpdateTimer();
    void OpenCollectionScreen();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine PortraitEarned();
    void DrawCells();
    void DrawPicture();

    bool observing_ = false;
};
