#pragma once
// The button that opens the leagues screen from the lobby or the game. It
// shows my club's name and picture (or "LEAGUE"), a marker while a season
// reward waits, checks the connection on a tap and opens the leagues loading
// popup. The screen that carries it says what happens on the way in (it
// usually closes itself) and on the way back (it usually reopens itself).
#include <functional>
#include <memory>

#include "engine/object/Component.h"

class Notification;
class UGUINetworkedButton;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace MXR::Social {
class AvatarConfig;
}

namespace MXR::Social::Leagues {

class LeaguesEntryButton : public engine::Behaviour {
public:
    engine::Ref<UGUINetworkedButton> networkedButton;
    engine::Ref<engine::Text> labelText;
    bool gameButton = false;
    bool disablesButton = true;
    bool useFlyout = false;
    engine::Ref<engine::Image> clubAvatarImage;
    engine::Ref<engine::Image> defaultImage;
    engine::Ref<engine::GameObject> rewardAvailableTooltip;
    engine::Ref<engine::GameObject> rewardIcon;
    bool displayLeagueName = true;
    std::shared_ptr<MXR::Social::AvatarConfig> guildAvatarHandler;
    // Run when a tap takes the player into the leagues windows.
    std::function<void()> onLeaguesEntryAction;
    // Handed to the loading popup: run when it closes.
    std::function<void()> onExitLeaguesAction;

    UGUINetworkedButton* getButton() const { return networkedButton.get(); }

    void Check();
    void UpdateButton();
    // The networked button's answer: the tap after the connection check.
    void OnConnectionClick(bool connected);
    // The end of the collect animation: credits a daily reward above 0.
    void OnCollectAnimationEnd();
    void OnServerSync(const Notification& notification);
    void OnMyProfileUpdate(const Notification& notification);
    void OnLocalize(const Notification& notification);

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandExitAction(engine::GameObject* opened);
    bool observing_ = false;
};

}  // namespace MXR::Social::Leagues
