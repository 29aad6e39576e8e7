#pragma once
// The bar that shows one running live event at a time: its icon and the
// handler's button text, arrows that page through the running events, and a
// last "VIEW ALL EVENTS" slot that opens the list of all events. A tap hands
// over to the event's handler. One bar sits in the lobby, a copy of it in the
// category selection window. It keeps no event state of its own: everything
// comes from the handlers, re-read on every refresh.
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace engine
namespace engine::render {
struct Sprite;
}
class KVEventHandler;
class Notification;
class UGUINetworkedButton;

class ZBLEventButtonLobby : public engine::Behaviour {
public:
    using Picture = std::shared_ptr<const engine::render::Sprite>;

    static constexpr const char* kLocalizeMessage = "OnLocalize";
    // The main title's lobby piece, in the band under the title (the event
    // button panel sits along the bottom).
    static constexpr const char* kLobbyPieceName = "ActiveEventsBar";
    static constexpr int kViewAllBestFit = 65;

    // ---- fields, in declared order ----
    engine::Ref<UGUINetworkedButton> event_button;
    engine::Ref<engine::Image> button_prefix;
    engine::Ref<engine::Text> event_text;
    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> RightButton;
    engine::Ref<engine::GameObject> eventsCointainer;
    engine::Ref<engine::Text> eventsCounter;
    engine::Ref<engine::HorizontalLayoutGroup> iconTextLayout;
    bool categorySelectPopupEventBar = false;
    Picture bigQuizIcon;
    Picture crazyCategoriesIcon;
    Picture triviaMastersIcon;
    Picture starChampionshipIcon;
    Picture triviaPursuitIcon;
    Picture flashSaleIcon;
    Picture leaderboardIcon;
    Picture pbMenuSprite;
    Picture youBetchaIcon;
    Picture progressiveIAPIcon;
    Picture freeFridayIcon;
    int CurrentEventIndex = 0;
    std::shared_ptr<KVEventHandler> currentEventHandler;
    bool showingAllEventsButton = false;

    void PrevEvent();
    void NextEvent();
    // The bar's tap, after the networked button's connection check.
    void OnClick(bool connected);
    void UpdateDisplay();

    void OnGameEventControllerUpdate(const Notification& n);
    void OnGameEventHandlerProgress(const Notification& n);
    void OnLocalize(const Notification& n);

    // The bar's widgets on `root`: the tap area with the icon left of a
    // best-fit text, the two arrows and, in the lobby, the header.
    static ZBLEventButtonLobby& Build(engine::GameObject& root, bool inCategorySelection);
    // The lobby piece: the bar above the row of level-gated buttons.
    static void BuildLobbyPiece(engine::GameObject& root);
    // The icons by event type, drawn by the lobby art script.
    static std::string IconPath(const std::string& name);
    void LoadIcons();
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The heading over the bar.
    virtual std::string CounterCaption() const;
    // The icon, caption and layout of the one event shown.
    virtual void ShowOneEvent(KVEventHandler& handler);
    // The bar's widgets on `root`; `add` puts the bar's component on `root`
    // once the widgets exist.
    static ZBLEventButtonLobby& BuildWith(engine::GameObject& root, bool inCategorySelection,
                                          const std::function<ZBLEventButtonLobby&(engine::GameObject&)>& add);

private:
    // Hides the bar: its whole object in the selection, else its container.
    void HideBar();
    void Page(int step);
    // Shapes the icon and text for the handler's event type; false for a type
    // without a layout.
    bool ShapeLayout(KVEventHandler& handler);
    engine::Routine RefreshNextFrame();
    bool observing_ = false;
};
