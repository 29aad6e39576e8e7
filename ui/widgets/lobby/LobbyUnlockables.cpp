/*
 * Builds the lobby's row of feature buttons in code. Register names the components in the type
 * registry and stores a builder for each button; Build then creates the row and instantiates those
 * templates by the same names, so Register has to run first. Each builder calls BuildButton for
 * the common look and for the element that holds the level rule, then adds its own parts and hands
 * them to component fields. Badges such as the reward and exclamation marks start inactive and
 * wait for the component that received them to switch them on.
 */
#include "ui/widgets/lobby/LobbyUnlockables.h"

#include "core/app/App.h"
#include "core/util/ButtonWindowToggle.h"
#include "engagement/KVInviteManager.h"
#include "engagement/KVInvitePopupButton.h"
#include "engine/ui/controls/Slider.h"
#include "events/framework/KVEventsListPopup.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/progression/ZBLPurchasePointTracker.h"

#include <string>

#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"
#include "ui/widgets/lobby/KVLobbyRightColUIController.h"
#include "services/KVToggleSaleBanner.h"
#include "ui/widgets/lobby/ToggleEnabledByPlayerLevel.h"
#include "ui/widgets/lobby/ToggleOnAsyncSceneLoad.h"
#include "ui/widgets/lobby/UnlockableElements.h"
#include "ui/widgets/lobby/UnlockableUILeaderboard.h"
#include "ui/widgets/lobby/UnlockableUILeagues.h"
#include "social/leagues/LeaguesEntryButton.h"
#include "ui/widgets/lobby/UnlockableUITournaments.h"
#include "social/competition/TournamentsButton.h"
#include "social/competition/TournamentsEconomy.h"
#include "core/util/WidgetStyle.h"

namespace LobbyUnlockables {
namespace {

// For the pale rank pill and the golden OPEN! bar, where the white of the other captions would be
// hard to read.
const engine::Color kTextDark(0.16f, 0.13f, 0.25f, 1);
// The buttons' white icons, drawn by scripts/content/make_lobby_row_icons.py.
constexpr const char* kIconFolder = "UI/Lobby/";

// Position counts from the parent's centre with y upwards, so {0, -62} in a button 180 high lies
// 28 above its bottom edge. The RectTransform is part of the creation, which is why the lookup
// below needs no null check.
engine::GameObject& Child(const char* name, engine::GameObject& parent, engine::Vector2 size, engine::Vector2 at) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return *go;
}

engine::Text& Label(engine::GameObject& parent, const char* name, const std::string& text, int size,
                    engine::Vector2 box, engine::Vector2 at, engine::Color colour) {
    engine::GameObject& go = Child(name, parent, box, at);
    auto& label = go.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetColor(colour);
    // A text lying over the button must not catch the tap meant for the face beneath it.
    label.SetRaycastTarget(false);
    return label;
}

engine::Image& Picture(engine::GameObject& parent, const char* name, const std::string& sprite, engine::Vector2 size,
                       engine::Vector2 at, engine::Color colour) {
    engine::GameObject& go = Child(name, parent, size, at);
    auto& image = go.AddComponent<engine::Image>();
    // An empty name leaves the image without a sprite, as for ClubAvatar, which starts blank and
    // inactive.
    if (!sprite.empty()) image.SetSprite(sprite);
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

// A square button with a face, an icon, a caption and a lock.
template <class TButton, class TElement>
TElement& BuildButton(engine::GameObject& root, const std::string& caption, engine::Color face, const char* iconName) {
    // The caller's root itself becomes the button. Measured from its centre it runs from -80 to 80
    // across and -90 to 90 in height: the icon covers heights -22 to 74 and the caption -82 to
    // -42, so they don't touch, while the lock overlaps the icon's top right corner.
    root.AddComponent<engine::RectTransform>().SetSizeDelta({160, 180});
    auto& faceImage = root.AddComponent<engine::Image>();
    faceImage.SetSprite("shape/rounded_panel/32");
    // Sliced keeps the rounded corners in shape when the sprite is stretched to the button's size.
    // The face stays a raycast target, unlike the icon, caption and lock, so it is what a tap
    // hits.
    faceImage.SetType(engine::Image::Type::Sliced);
    faceImage.SetColor(face);
    auto& button = root.AddComponent<TButton>();
    auto& element = root.AddComponent<TElement>();
    // The element knows the button only as an engine::Button. A builder that needs the networked
    // type has to fetch it again from the root or cast this field.
    element.buttonToLock = &button;
    // The names Icon and Caption are a contract: the builders in Register find these children by
    // name and use the result directly, so a rename has to be made in both places.
    engine::Image& icon = Picture(root, "Icon", std::string(kIconFolder) + iconName, {96, 96}, {0, 26},
                                  engine::Color(1, 1, 1, 1));
    engine::Text& label = Label(root, "Caption", caption, 26, {156, 40}, {0, -62}, engine::Color(1, 1, 1, 1));
    // The padlock the expert cards use; a plain badge read as a blank tag.
    engine::Image& lock = Picture(root, "Lock", "game/Zorbalee/UI/ExpertCards/lock", {64, 64}, {50, 58},
                                  engine::Color(1, 1, 1, 1));
    lock.gameObject().SetActive(false);
    element.lockImage = &lock;
    element.textToDarken = {&label};
    // The face keeps its hue (the button's press tint works on it); the white icon greys.
    element.imageToDarken = {&icon};
    // A locked caption drops to three quarters of its brightness, in place of the darker 0.55 the
    // base class starts with.
    element.textLockedColor = engine::Color(0.75f, 0.75f, 0.75f, 1);
    element.textUnlockedColor = engine::Color(1, 1, 1, 1);
    // Hidden buttons leave their gap at the end of the row.
    element.setSiblingIndexWhenHidden = true;
    return element;
}

// Stores the builder under the full path, for example Prefabs/Lobby/StoreButton. Build puts the
// same folder before its own list of names, so the two must agree or that button is left out of
// the row.
void RegisterButton(const char* name, std::function<void(engine::GameObject&)> build) {
    engine::Templates::Register(std::string(kFolder) + name, std::move(build));
}

}  // namespace

void Register() {
    engine::TypeRegistry::RegisterName<KVUnlockableUIElement>("KVUnlockableUIElement");
    engine::TypeRegistry::Register<KVUnlockableUIElementByLevel>("KVUnlockableUIElementByLevel");
    engine::TypeRegistry::Register<UnlockableUIEvents>("UnlockableUIEvents");
    engine::TypeRegistry::Register<UnlockableUIFriendInviter>("UnlockableUIFriendInviter");
    engine::TypeRegistry::Register<UnlockableUILeaderboard>("UnlockableUILeaderboard");
    engine::TypeRegistry::Register<UnlockableUILeagues>("UnlockableUILeagues");
    engine::TypeRegistry::Register<UnlockableUIStoreButton>("UnlockableUIStoreButton");
    engine::TypeRegistry::Register<UnlockableUITournaments>("UnlockableUITournaments");
    engine::TypeRegistry::Register<ToggleOnAsyncSceneLoad>("ToggleOnAsyncSceneLoad");
    engine::TypeRegistry::Register<KVLobbyRightColUIController>("KVLobbyRightColUIController");
    // This type also needs its notification handler registered, so it brings its own Register.
    ToggleEnabledByPlayerLevel::Register();

    RegisterButton("LeaguesButton", [](engine::GameObject& root) {
        auto& e = BuildButton<UGUINetworkedButton, UnlockableUILeagues>(root, "LEAGUES", engine::Color(0.36f, 0.3f, 0.78f, 1), "icon_leagues");
        // The lock and level rules decide when a tap goes on to the connection check.
        auto* networked = root.GetComponent<UGUINetworkedButton>();
        networked->behaveAsNormalButton = true;
        auto& entry = root.AddComponent<MXR::Social::Leagues::LeaguesEntryButton>();
        // UnlockableUILeagues::OnClickUnlocked reaches the button through this field to start the
        // connection check; without it a tap on the open feature would do nothing there.
        entry.networkedButton = networked;
        entry.disablesButton = false;
        entry.labelText = root.transform().Find("Caption")->GetComponent<engine::Text>();
        entry.defaultImage = root.transform().Find("Icon")->GetComponent<engine::Image>();
        // Same size and place as the default icon, so that the avatar can take its spot.
        engine::Image& club = Picture(root, "ClubAvatar", "", {96, 96}, {0, 26}, engine::Color(1, 1, 1, 1));
        club.gameObject().SetActive(false);
        entry.clubAvatarImage = &club;
        engine::Image& reward = Picture(root, "RewardAvailable", "shape/circle", {40, 40}, {56, 66},
                                        engine::Color(0.95f, 0.78f, 0.25f, 1));
        reward.gameObject().SetActive(false);
        entry.rewardAvailableTooltip = &reward.gameObject();
        // Top left, opposite the reward dot at the top right, so both can show at once.
        engine::Image& mark = Picture(root, "ExclamationPoint", "shape/circle", {40, 40}, {-56, 66},
                                      engine::Color(0.9f, 0.2f, 0.2f, 1));
        Label(mark.gameObject(), "Text", "!", 30, {40, 40}, {0, 0}, engine::Color(1, 1, 1, 1));
        mark.gameObject().SetActive(false);
        // UnlockableUILeagues::UnlockLevel switches this mark whenever it is asked for the level.
        e.exclamationPoint = &mark.gameObject();
    });
    RegisterButton("TournamentsButton", [](engine::GameObject& root) {
        // The caption starts blank because it serves as the element's place text, assigned below.
        auto& e = BuildButton<UGUINetworkedButton, UnlockableUITournaments>(root, "", engine::Color(0.85f, 0.45f, 0.15f, 1), "icon_tournaments");
        e.buttonIcon = root.transform().Find("Icon")->GetComponent<engine::Image>();
        // One badge per tier index, "Master" first.
        e.badgeSprites = TournamentsButton::BadgeSprites();
        e.text_tournament_place = root.transform().Find("Caption")->GetComponent<engine::Text>();
        engine::GameObject& place = Child("PlaceBackground", root, {120, 44}, {0, 26});
        // A light pill under the dark rank, so it reads over the cup.
        WidgetStyle::PillImage(place, engine::Color(1, 1, 1, 0.92f), 44);
        e.placeTextBackground = &place.AddComponent<engine::CanvasGroup>();
        e.text_ranking = &Label(place, "Rank", "", 34, {120, 44}, {0, 0}, kTextDark);
        // The time, the results text and the caption share the spot at height -62, so they would
        // print over each other if shown together. The time therefore starts transparent and the
        // results inactive.
        engine::GameObject& time = Child("TimeRemaining", root, {150, 40}, {0, -62});
        e.timeRemaining = &time.AddComponent<engine::CanvasGroup>();
        // The group's alpha hides the label along with it while the object stays active.
        e.timeRemaining->SetAlpha(0);
        e.text_timeRemainig = &Label(time, "Time", "", 26, {150, 40}, {0, 0}, engine::Color(1, 1, 1, 1));
        engine::Image& reward = Picture(root, "RewardNotification", "shape/circle", {40, 40}, {-56, 66},
                                        engine::Color(0.2f, 0.8f, 0.3f, 1));
        reward.gameObject().SetActive(false);
        e.rewardNotification = &reward.gameObject();
        engine::Text& results = Label(root, "Results", "RESULTS!", 26, {150, 40}, {0, -62}, engine::Color(1, 1, 1, 1));
        results.gameObject().SetActive(false);
        e.resultsTextGroup = &results.gameObject();
    });
    RegisterButton("LeaderboardButton", [](engine::GameObject& root) {
        auto& e = BuildButton<UGUINetworkedButton, UnlockableUILeaderboard>(root, "RANKS", engine::Color(0.18f, 0.55f, 0.75f, 1), "icon_leaderboard");
        // BuildButton created this very button as a UGUINetworkedButton, so the cast succeeds. The
        // element needs that type to hook OnConnectionClick.
        e.netWorkedButton = dynamic_cast<UGUINetworkedButton*>(e.buttonToLock.get());
    });
    RegisterButton("StoreButton", [](engine::GameObject& root) {
        BuildButton<engine::Button, UnlockableUIStoreButton>(root, "STORE", engine::Color(0.2f, 0.62f, 0.35f, 1), "icon_store");
        // The element only rules on visibility and has no click code of its own; this component
        // carries the window to open.
        root.AddComponent<ButtonWindowToggle>().toggleWindow = KVWindowPool::STORE;
        // The main title tracks a store opened here as the lobby's, and
        // ribbons the button while a sale is on.
        if (App::Game() == Kavelin::GameNames::Zorbalee) {
            root.AddComponent<ZBLPurchasePointTracker>();
            // Before the tilt the ribbon reaches from -18 to 94 across, so it sticks out past the
            // button's right edge at 80. The label is its child and tilts with it.
            engine::GameObject& ribbon = Child("SaleRibbon", root, {112, 40}, {38, 78});
            ribbon.GetComponent<engine::RectTransform>()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -14));
            auto& band = ribbon.AddComponent<engine::Image>();
            band.SetSprite("shape/rounded_panel/32");
            band.SetType(engine::Image::Type::Sliced);
            band.SetColor(engine::Color(0.88f, 0.18f, 0.22f, 1));
            band.SetRaycastTarget(false);
            Label(ribbon, "Text", "SALE!", 26, {112, 40}, {0, 0}, engine::Color(1, 0.96f, 0.8f, 1));
            ribbon.AddComponent<KVToggleSaleBanner>();
        }
    });
    RegisterButton("EventsButton", [](engine::GameObject& root) {
        BuildButton<engine::Button, UnlockableUIEvents>(root, "EVENTS", engine::Color(0.78f, 0.28f, 0.5f, 1), "icon_events");
        // A listener added by code stays on the button and does not pass through the element's
        // check. That is fine here because UnlockableUIEvents is never hidden or locked.
        root.GetComponent<engine::Button>()->onClick().AddListener(
            [] { MetaGameBehavior::Current().ShowUGUIMonolith<KVEventsListPopup>(false); });
    });
    RegisterButton("FriendInviterButton", [](engine::GameObject& root) {
        BuildButton<engine::Button, UnlockableUIFriendInviter>(root, "FRIENDS", engine::Color(0.3f, 0.5f, 0.85f, 1), "icon_friends");
        auto& invite = root.AddComponent<KVInvitePopupButton>();
        // The other titles keep the plain button, and the progress, completed and notification
        // fields of the invite component stay unset.
        if (!KVInviteManager::isV2()) return;
        // The friend-code titles show the way to the next tier chest under the icon.
        auto* iconRect = root.transform().Find("Icon")->GetComponent<engine::RectTransform>();
        // Makes room for the bar. The icon's lower edge rises from -22 to -6 (36 less half of 84),
        // and the bar then fits from -10 down to -38, just above the caption's top at -42.
        iconRect->SetSizeDelta({84, 84});
        iconRect->SetAnchoredPosition({0, 36});
        engine::GameObject& bar = Child("TierProgression", root, {132, 28}, {0, -24});
        Picture(bar, "Back", "shape/pill", {132, 28}, {0, 0}, engine::Color(0.12f, 0.16f, 0.35f, 1));
        // Smaller than the back by 4 on each side, which leaves a rim around the fill. The fill
        // needs this parent of its own because the slider sizes it as a share of the parent.
        engine::GameObject& area = Child("FillArea", bar, {124, 20}, {0, 0});
        engine::Image& fill = Picture(area, "Fill", "shape/pill", {124, 20}, {0, 0}, engine::Color(0.25f, 0.8f, 0.42f, 1));
        auto* fillRect = fill.gameObject().GetComponent<engine::RectTransform>();
        // Stretched over the whole area with no size of its own, so the slider's value alone sets
        // the width: 0.5 gives 62 of the 124 units. Any size left over would show as a stub at 0.
        fillRect->SetAnchors({0, 0}, {1, 1});
        fillRect->SetSizeDelta({0, 0});
        auto& slider = bar.AddComponent<engine::Slider>();
        slider.SetFillRect(fillRect);
        // The value is a fraction of the way to the next chest. The slider only displays it, so it
        // takes no input, and the starting 0 is set without raising a change event.
        slider.SetMinValue(0);
        slider.SetMaxValue(1);
        slider.SetInteractable(false);
        slider.SetValueWithoutNotify(0);
        invite.tierProgression = &slider;
        invite.invitesProgressionText = &Label(bar, "Text", "", 22, {132, 28}, {0, 0}, engine::Color(1, 1, 1, 1));
        // Added after the fill and the number, so while active it is drawn over both and hides
        // them.
        engine::Image& done = Picture(bar, "Completed", "shape/pill", {132, 28}, {0, 0}, engine::Color(0.98f, 0.76f, 0.2f, 1));
        Label(done.gameObject(), "Text", "OPEN!", 22, {132, 28}, {0, 0}, kTextDark);
        done.gameObject().SetActive(false);
        invite.completedGroup = &done.gameObject();
        engine::Image& mark = Picture(root, "NotificationIcon", "shape/circle", {40, 40}, {-56, 66},
                                      engine::Color(0.9f, 0.2f, 0.2f, 1));
        Label(mark.gameObject(), "Text", "!", 30, {40, 40}, {0, 0}, engine::Color(1, 1, 1, 1));
        mark.gameObject().SetActive(false);
        invite.notificationIcon = &mark.gameObject();
    });
}

void Build(engine::GameObject& canvas) {
    // Wide enough for the whole row: six buttons of 160 and five gaps of 12 take 1020 of the 1040
    // units.
    engine::GameObject& row = Child("UnlockableRow", canvas, {1040, 190}, {0, 0});
    auto* rowRect = row.GetComponent<engine::RectTransform>();
    // Hangs the row from the middle of the canvas's top edge, so its distance from the top stays
    // 900 whatever the canvas height. The position is set after the anchors because it is measured
    // from them.
    rowRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rowRect->SetAnchoredPosition({0, -900});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(12);
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The buttons keep the 160 by 180 from BuildButton: the layout neither resizes them nor
    // spreads them over the spare width, so the gaps stay at 12.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // The list order is the order from left to right. A template that yields no object is skipped
    // and the rest of the row is still built.
    for (const char* name : {"LeaguesButton", "TournamentsButton", "LeaderboardButton", "StoreButton", "EventsButton",
                             "FriendInviterButton"})
        if (engine::GameObject* go = engine::Templates::Instantiate(std::string(kFolder) + name, &row.transform()))
            go->SetName(name);
    // The row's elements call on both: the placement manager for their tooltips, and the mask
    // overlay for the leagues unlock animation.
    UGUIDynamicPlacementManager::BuildSceneContent();
    GameMaskOverlay::BuildSceneContent();
}

}  // namespace LobbyUnlockables
