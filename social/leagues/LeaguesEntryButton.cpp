/*
 * Drives a button that leads into the leagues feature and mirrors the player's club on it. Awake
 * hooks the click and subscribes to three notifications; each of them runs Check, which decides
 * whether the button shows and lets UpdateButton repaint it from the leagues data. A click ends in
 * a no-connection message, in the loading popup for a club member, or in the game's own entry flow
 * for everyone else. The optional exit action is handed to whichever window opened, since this
 * button may be gone by the time that window closes.
 */
#include "social/leagues/LeaguesEntryButton.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AmplitudePluginHelper.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/KVLeaguesLoadingPopup.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/MXRWindow.h"

namespace MXR::Social::Leagues {

namespace {

constexpr const char* kLoadingPopup = "KVLeaguesLoadingPopup";

// Tests the manager before asking for its data, so callers must expect null.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// Awake and OnDestroy both walk this list, which keeps subscribing and unsubscribing in step.
// Register repeats the names, so a new one needs a handler there too.
const char* kMessages[] = {"OnServerSync", "OnMyProfileUpdate", "OnLocalize"};

}  // namespace

void LeaguesEntryButton::Awake() {
    if (!networkedButton) networkedButton = GetComponent<UGUINetworkedButton>();
    // A component disabled at this point hooks no click and observes nothing; observing_ then
    // stays false and OnDestroy has nothing to undo.
    if (!enabled()) return;
    if (networkedButton) {
        // The callback is stored in the networked button, so it holds a Ref and tests it before
        // each call instead of relying on a bare this.
        engine::Ref<LeaguesEntryButton> self(this);
        networkedButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnConnectionClick(connected);
        };
    }
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        for (const char* name : kMessages) center->AddObserver(this, name);
        observing_ = true;
    }
}

void LeaguesEntryButton::Start() {
    // The handler may still be null here, which is why UpdateButton asks for it again on each
    // repaint until it has one.
    if (!guildAvatarHandler) guildAvatarHandler = LeaguesUIManager::guildAvatarHandler();
    Check();
}

void LeaguesEntryButton::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        for (const char* name : kMessages) center->RemoveObserver(this, name);
    observing_ = false;
}

void LeaguesEntryButton::OnServerSync(const Notification&) { Check(); }
void LeaguesEntryButton::OnMyProfileUpdate(const Notification&) { Check(); }
void LeaguesEntryButton::OnLocalize(const Notification&) { Check(); }

// Shows and repaints the button once leagues are available and the initial response succeeded.
// Otherwise disablesButton hides it; without that flag its active state is left alone and it is
// only repainted when there is data. Hiding does not unsubscribe, as the observers are removed
// only in OnDestroy.
void LeaguesEntryButton::Check() {
    const bool available = LeaguesManager::IsAvailable();
    LeaguesManager* manager = LeaguesManager::Instance();
    if (available && manager->InitialResponseSuccess()) {
        gameObject().SetActive(true);
        UpdateButton();
    } else if (disablesButton) {
        gameObject().SetActive(false);
    } else if (available && Data()) {
        UpdateButton();
    }
}

void LeaguesEntryButton::UpdateButton() {
    LeaguesDataController* data = Data();
    if (!data) return;
    if (!guildAvatarHandler) guildAvatarHandler = LeaguesUIManager::guildAvatarHandler();
    if (Guild* club = data->MyGuild()) {
        if (labelText && displayLeagueName) labelText->SetText(club->Name);
        if (clubAvatarImage) {
            clubAvatarImage->gameObject().SetActive(true);
            if (guildAvatarHandler) clubAvatarImage->SetSprite(guildAvatarHandler->GetAvatarSpriteByID(club->AvatarId));
        }
        if (defaultImage) defaultImage->gameObject().SetActive(false);
        // A static of LeaguesUIManager, not a field of this button: with several buttons alive,
        // the last one repainted sets the value. Both branches write it, so leaving a club also
        // replaces the 1.
        LeaguesUIManager::openDirectlyToContainer = 1;
    } else {
        if (labelText) labelText->SetText(Localization::Localize("league_upper", "LEAGUE"));
        if (clubAvatarImage) clubAvatarImage->gameObject().SetActive(false);
        if (defaultImage) defaultImage->gameObject().SetActive(true);
        LeaguesUIManager::openDirectlyToContainer = -1;
    }
    // Strictly greater than 0, so neither an empty amount nor the -1 marker that OnConnectionClick
    // clears brings up the tooltip.
    if (rewardAvailableTooltip) rewardAvailableTooltip->SetActive(data->SeasonRewardAmount > engine::Decimal(0));
}

// Passes the exit action on to the opened window. The loading popup has its own field for it;
// another window gets it chained to its close action. Null, or an object without a window
// component, is ignored.
void LeaguesEntryButton::HandExitAction(engine::GameObject* opened) {
    if (!opened || !onExitLeaguesAction) return;
    if (auto* loading = opened->GetComponent<KVLeaguesLoadingPopup>()) {
        loading->onLeaguesExitAction = onExitLeaguesAction;
        return;
    }
    // A title that opens another window first (the benefits window): its close runs the action.
    MXRWindow* window = opened->GetComponent<MXRWindow>();
    if (!window) return;
    // An existing close action is kept and runs first. Both functions are captured by value, so
    // the close works without this button.
    std::function<void()> previous = std::move(window->Action_OnClose);
    std::function<void()> onExit = onExitLeaguesAction;
    window->Action_OnClose = [previous, onExit] {
        if (previous) previous();
        onExit();
    };
}

void LeaguesEntryButton::OnConnectionClick(bool connected) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!connected) {
        const bool flyout = App::Game() == Kavelin::GameNames::Zorbalee || App::Game() == Kavelin::GameNames::Wendmark;
        const std::string type = MetaGameBehavior::WindowTypeName(typeid(KVMessagePopup));
        // The cast gives null when no window opened or it is of another type; the click then ends
        // without a message.
        auto* popup = dynamic_cast<KVMessagePopup*>(flyout ? meta.ShowUGUIFlyOut(type, true) : meta.ShowUGUIMonolith(type, true));
        if (popup)
            popup->SetupMessage(Localization::Localize("internet_required_upper", "INTERNET REQUIRED"),
                                Localization::Localize("connection_required_explanation",
                                                       "Sorry, internet connection required.\n\nPlease make sure you "
                                                       "are connected to the internet and try again!"),
                                {true, false}, {Localization::Localize("ok_upper", "OK"), ""}, false, {},
                                engine::Decimal::MinusOne, "", engine::TextAnchor::MiddleCenter, nullptr, false);
        return;
    }
    LeaguesDataController* data = Data();
    // Copied first: the entry action may close the screen and destroy this button.
    std::function<void()> onEntry = onLeaguesEntryAction;
    // Needed only on the club path, which repaints after onEntry has run; the other path ends with
    // onEntry and touches no member afterwards.
    engine::Ref<LeaguesEntryButton> self(this);
    if (data && data->MyGuild()) {
        AmplitudePluginHelper::lastFeatureAccessPoint =
            gameButton ? AmplitudePluginHelper::FeatureAccessPoints::leagues_gameplay_leagues_button
                       : AmplitudePluginHelper::FeatureAccessPoints::leagues_lobby_theleague_button;
        MXRWindow* loading = useFlyout ? meta.ShowUGUIFlyOut(kLoadingPopup, false) : meta.ShowUGUIMonolith(kLoadingPopup, false);
        if (auto* popup = dynamic_cast<KVLeaguesLoadingPopup*>(loading)) popup->isFlyout = useFlyout;
        // Has to come before onEntry, because it reads onExitLeaguesAction from this button, which
        // the entry action may destroy.
        HandExitAction(loading ? &loading->gameObject() : nullptr);
        if (onEntry) onEntry();
        if (self) UpdateButton();
        return;
    }
    // Reached only without a club, as the club path has returned. The -1 marker is set to 0 before
    // the entry flow opens; a real reward amount stays untouched.
    if (data && data->SeasonRewardAmount == engine::Decimal::MinusOne) data->SeasonRewardAmount = 0;
    engine::GameObject* opened = meta.OnLeaguesEntryButtonClicked();
    HandExitAction(opened);
    if (onEntry) onEntry();
}

// Pays out the daily reward when the collect animation ends, then repaints the button.
void LeaguesEntryButton::OnCollectAnimationEnd() {
    LeaguesDataController* data = Data();
    if (!data) return;
    // The new-day marker (-1) and nothing at all are no reward.
    if (data->DailyRewardAmount > engine::Decimal(0))
        if (::Player* player = App::Player())
            player->AddCredits(data->DailyRewardAmount, "Daily First Golden Currency Reward", "", nullptr, true);
    // Cleared so that a repeated call pays nothing: an amount of 50 is credited once, and the next
    // call finds 0 and fails the test above.
    data->DailyRewardAmount = 0;
    UpdateButton();
}

// Ties each notification name to its method; the names must match those in kMessages, under which
// Awake subscribes.
void LeaguesEntryButton::Register() {
    NotificationCenter::RegisterHandler<LeaguesEntryButton>("OnServerSync", &LeaguesEntryButton::OnServerSync);
    NotificationCenter::RegisterHandler<LeaguesEntryButton>("OnMyProfileUpdate", &LeaguesEntryButton::OnMyProfileUpdate);
    NotificationCenter::RegisterHandler<LeaguesEntryButton>("OnLocalize", &LeaguesEntryButton::OnLocalize);
}

}  // namespace MXR::Social::Leagues
