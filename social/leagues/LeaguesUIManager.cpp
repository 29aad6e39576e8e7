/*
 * Runs the leagues screen from Start, which picks a container and takes over cameras, music and
 * the back key, to OnDestroy, which gives back the cameras and the key. Containers are switched
 * through SetContainers alone, and its callers each turn on exactly one. Windows go through Queue,
 * which gives null when there is no window manager, so callers test the result before filling a
 * popup in. The static members outlive the screen, so other code can set the opening container and
 * start actions before an instance exists.
 */
#include "social/leagues/LeaguesUIManager.h"

#include "core/app/App.h"
#include "core/app/CameraManagerUGUI.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/net/JsonApiRequester.h"
#include "core/persistence/Player.h"
#include "core/util/DeviceKeypressManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "framework/behaviour/TitleSceneRules.h"
#include "framework/economy/GameEcon.h"
#include "social/leagues/LeaguesFlyoutManager.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesTracker.h"
#include "social/leagues/ClubInfo_Window.h"
#include "social/leagues/GuildMemberControlsFlyout.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "ui/audio/KVMusicController.h"
#include "ui/windows/KVMessagePopup.h"

namespace MXR::Social::Leagues {

namespace {

constexpr const char* kClubInfoWindow = "MXR::Social::Leagues::ClubInfo_Window";
constexpr const char* kWelcomeWindow = "MXR::Social::Leagues::LeaguesWelcome_Window";
constexpr const char* kSeasonResultWindow = "MXR::Social::Leagues::SeasonResult_Window";
constexpr const char* kErrorWindow = "MXR::Social::Leagues::LeaguesError_Window";
constexpr const char* kContributeWindow = "MXR::Social::Leagues::ClubLevelContribution_Window";
// This name and the next go to the flyout manager; the names above go through Queue to the window
// manager.
constexpr const char* kProfileEditor = "MXR::Social::Leagues::EditProfileFlyout";
constexpr const char* kMemberControls = "MXR::Social::Leagues::GuildMemberControlsFlyout";

// Null while there is no leagues manager, so callers test it before use.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

MXRWindow* Queue(const char* type, bool showNext) {
    LeaguesWindowManager* windows = LeaguesWindowManager::Instance();
    return windows ? windows->ShowUGUIMonolith(type, showNext) : nullptr;
}

// Adding and removing both build their action here, so the two carry the same strings and
// callback.
DeviceKeypressManager::Action BackAction() {
    return {"LeaguesUIManager", "LeaveLeaguesScene", [] { LeaguesUIManager::LeaveLeaguesScene(); }};
}

}  // namespace

std::shared_ptr<MXR::Social::AvatarConfig> LeaguesUIManager::guildAvatarHandler() {
    LeaguesManager* manager = LeaguesManager::Instance();
    return manager ? manager->guildAvatarHandler : nullptr;
}

std::shared_ptr<MXR::Social::AvatarConfig> LeaguesUIManager::memberAvatarHandler() {
    LeaguesManager* manager = LeaguesManager::Instance();
    return manager ? manager->memberAvatarHandler : nullptr;
}

// Worked out afresh on each call from the running game's scene table plus the theme suffix.
// LeaveLeaguesScene finds the scene to unload by this name.
std::string LeaguesUIManager::SceneName() {
    return MetaGameBehavior::Current().GetSceneNameFromSceneType(SceneType::Leagues) + ThemeSceneSuffix();
}

// ---- start and end ----

void LeaguesUIManager::Start() {
    // The snapshot has to come before the cameras are disabled, or it would record them as already
    // off. camerasDisabled_ remembers that it was taken, so OnDestroy restores only then, even if
    // the public flag has changed meanwhile.
    if (disableSnapshottedCameras) {
        CameraManagerUGUI* cameras = CameraManagerUGUI::Instance();
        cameras->TakeCameraStateSnapshot();
        cameras->DisableSnapshottedCameras();
        camerasDisabled_ = true;
    }
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->AddObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnError_Null_Response));
    LeaguesManager* manager = LeaguesManager::Instance();
    // This only logs. The start goes on, and without data the player is treated as having no club.
    if (!manager || !manager->InitialResponseSuccess()) engine::Log::Error(kNoInitialResponse);
    LeaguesDataController* data = Data();
    const bool club = data && data->MyGuild();
    // With -1 a club member lands on the standings; with another value, such as 0, on the club's
    // own container. A player without a club gets the no-club container either way.
    if (openDirectlyToContainer == -1)
        SetContainers(!club, false, club);
    else
        SetContainers(!club, club, false);
    // The value is static, so it is reset here to apply to one opening only.
    openDirectlyToContainer = -1;
    std::vector<std::function<void()>> actions;
    // The list is emptied before the first action runs. An action that adds to DoOnStart therefore
    // cannot disturb this loop, and its addition waits for the next start. The actions come after
    // the containers are set, so they can still switch to another one.
    actions.swap(DoOnStart);
    for (auto& action : actions)
        if (action) action();
    if (manager) manager->ResetRefreshTime();
    if (KVMusicController* music = engine::Object::FindObjectOfType<KVMusicController>())
        if (music->CurrentType() != MusicType::Menu && MetaGameBehavior::Current().playMusicInLeaugues())
            music->PlayRandomMusicTrack(MusicType::Menu);
    DeviceKeypressManager::AddBackAction(BackAction());
    backActionAdded_ = true;
}

void LeaguesUIManager::OnDestroy() {
    // The camera manager may already be gone during teardown, so it is tested here. Clearing the
    // flags afterwards keeps a second call from restoring or removing again.
    if (camerasDisabled_)
        if (CameraManagerUGUI* cameras = CameraManagerUGUI::Instance()) cameras->RestoreCameraStateSnapshot();
    camerasDisabled_ = false;
    if (backActionAdded_) DeviceKeypressManager::RemoveBackAction(BackAction());
    backActionAdded_ = false;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnError_Null_Response));
}

// Static, so the back action and the popup button can call it without holding an instance.
void LeaguesUIManager::LeaveLeaguesScene() {
    // Gameplay music returns only when the active scene is the game itself, that is, when leagues
    // was opened on top of it.
    if (title_rules::ActiveSceneTypeByName(MetaGameBehavior::Current()) == SceneType::Game)
        if (KVMusicController* music = engine::Object::FindObjectOfType<KVMusicController>())
            music->PlayRandomMusicTrack(MusicType::Gameplay);
    const std::string name = SceneName();
    // Nothing is unloaded when the scene is not loaded, so a repeated call after the unload has
    // finished does nothing.
    if (engine::SceneManager::GetSceneByName(name)) engine::SceneManager::UnloadSceneAsync(name);
}

// ---- containers ----

void LeaguesUIManager::SetContainers(bool noGuild, bool hasGuild, bool standings) {
    // Each container is optional. All three are set on every call, so the one shown before is
    // always switched off.
    if (noGuildContainer) noGuildContainer->SetActive(noGuild);
    if (hasGuildContainer) hasGuildContainer->SetActive(hasGuild);
    if (tierStandingsContainer) tierStandingsContainer->SetActive(standings);
}

void LeaguesUIManager::ShowHasGuildContainer() { SetContainers(false, true, false); }

void LeaguesUIManager::ShowNoGuildContainer() { SetContainers(true, false, false); }

void LeaguesUIManager::ShowTierStandingsContainer() {
    LeaguesDataController* data = Data();
    // Without a club there is no own tier to show, so the current container stays.
    if (!data || !data->MyGuild()) return;
    SetContainers(false, false, true);
}

void LeaguesUIManager::ShowGuildInfoPopup(int guildId) {
    LeaguesDataController* data = Data();
    Guild* mine = data ? data->MyGuild() : nullptr;
    if (mine && guildId == mine->ServerId) {
        ShowHasGuildContainer();
    } else if (guildId == -1) {
        if (!mine) ShowNoGuildContainer();
    } else {
        // The club-info window shows the club and asks for its data.
        if (auto* window = dynamic_cast<ClubInfo_Window*>(Queue(kClubInfoWindow, false)))
            window->ShowGuild(guildId);
        else if (data)
            data->GetGuildAndMembers(guildId);
    }
}

void LeaguesUIManager::OnShowContributePopup() { Queue(kContributeWindow, false); }

// ---- status popups ----

void LeaguesUIManager::StatusPopup(const std::string& title, const std::string& message, const std::string& button) {
    // The window's name is asked of the running game by type. If no message popup comes back, the
    // message is dropped without an error.
    auto* popup = dynamic_cast<KVMessagePopup*>(Queue(MetaGameBehavior::WindowTypeName(typeid(KVMessagePopup)).c_str(), false));
    if (!popup) return;
    popup->SetupMessage(title, message, {true, false}, {button, Localization::Localize("close_upper", "CLOSE")}, false,
                        {}, engine::Decimal::MinusOne, "", engine::TextAnchor::MiddleCenter, nullptr, false);
}

void LeaguesUIManager::ClearPendingStatus() {
    // Resets the status still waiting to be shown, so that a change announced by a popup does not
    // stay pending for the session.
    if (LeaguesDataController* data = Data()) data->statusChangeToShowThisSession = GuildStateChange::none;
}

void LeaguesUIManager::OnGuildJoinSuccess(bool createdGuild) {
    // The container is switched even when no window can be shown. Only a player who joined an
    // existing club gets the welcome window; the founder of a new one does not.
    SetContainers(false, true, false);
    if (defaultHasGuildContainerToggle) defaultHasGuildContainerToggle->SetIsOn(true);
    if (!createdGuild) Queue(kWelcomeWindow, false);
}

void LeaguesUIManager::OnRemovedFromGuild() {
    // Cleared before the popup is requested, so the status is used up even if no popup can be
    // shown.
    ClearPendingStatus();
    StatusPopup(Localization::Localize("club_notice_upper", "CLUB NOTICE"),
                Localization::Localize("removed_from_club", "You've been removed from your club."),
                Localization::Localize("join_another_club_upper", "JOIN ANOTHER CLUB"));
    // The screen moves to the no-club container right away, without waiting for the popup to be
    // answered.
    SetContainers(true, false, false);
    if (defaultNoGuildContainerToggle) defaultNoGuildContainerToggle->SetIsOn(true);
}

void LeaguesUIManager::OnBecameMaster() {
    ClearPendingStatus();
    StatusPopup(Localization::Localize("congrats_upper", "CONGRATULATIONS!"),
                Localization::Localize("league_now_leader", "You are now the LEADER of your club!\nCongratulations!"),
                Localization::Localize("ok_upper", "OK"));
}

void LeaguesUIManager::OnBecameOfficer() {
    ClearPendingStatus();
    StatusPopup(Localization::Localize("congrats_upper", "CONGRATULATIONS!"),
                Localization::Localize("league_now_co_leader", "You are now a CO-LEADER of your club!\nCongratulations!"),
                Localization::Localize("ok_upper", "OK"));
}

void LeaguesUIManager::OnGotGuildInvite() {
    // The title is empty here, and unlike the role changes this call leaves the pending status
    // alone.
    StatusPopup("", Localization::Localize("join_request_success", "Join request successful!"),
                Localization::Localize("ok_upper", "OK"));
}

void LeaguesUIManager::OnSeasonRollover() {
    // Both the season-results flag and the pending status are cleared before the window is queued,
    // so neither asks for it again this session.
    if (LeaguesDataController* data = Data()) data->needToShowSeasonResultsThisSession = false;
    ClearPendingStatus();
    Queue(kSeasonResultWindow, true);
}

void LeaguesUIManager::OnError_Null_Response(const Notification&) {
    harbrook::net::JsonApiRequester* requester = App::networkManager.get();
    // An empty response while the network is reachable is not reported as a lost connection. A
    // missing requester counts as unreachable, so the popup is shown then.
    if (requester && requester->Reachable()) return;
    auto* popup = dynamic_cast<KVMessagePopup*>(Queue(MetaGameBehavior::WindowTypeName(typeid(KVMessagePopup)).c_str(), true));
    if (!popup) return;
    popup->SetupMessage(Localization::Localize("connection_lost_upper", "CONNECTION LOST"),
                        Localization::Localize("league_requires_connection", "Leagues Requires a Network Connection"),
                        {true, false}, {Localization::Localize("return_home_upper", "RETURN HOME"), ""}, false,
                        {[] {
                            // The lambda captures nothing and calls a static method, so it does
                            // not depend on this manager still existing when the button is
                            // pressed.
                            LeaveLeaguesScene();
                            return true;
                        }},
                        engine::Decimal::MinusOne, "", engine::TextAnchor::MiddleCenter, nullptr, false);
}

void LeaguesUIManager::ShowConnectionRequired() {
    // Asks for the error window by its own name but fills it as a message popup, so that window
    // must derive from KVMessagePopup for the text to appear.
    auto* popup = dynamic_cast<KVMessagePopup*>(Queue(kErrorWindow, true));
    if (!popup) return;
    popup->SetupMessage(Localization::Localize("internet_required_upper", "INTERNET REQUIRED"),
                        Localization::Localize("connection_required_explanation",
                                               "Sorry, internet connection required.\n\nPlease make sure you are "
                                               "connected to the internet and try again!"),
                        {true, false}, {Localization::Localize("ok_upper", "OK"), ""}, false, {},
                        engine::Decimal::MinusOne, "", engine::TextAnchor::MiddleCenter, nullptr, false);
}

// ---- profiles ----

bool LeaguesUIManager::MayControl(bool iAmLeader, bool iAmCoLeader, bool theyAreLeader, bool theyAreCoLeader,
                                  MemberControls& offered) {
    // Cleared first, so nothing from an earlier call remains when the answer is no.
    offered = {};
    // The leader is tested first and may act on anyone. A plain member can be promoted but not
    // demoted, a co-leader demoted but not promoted.
    if (iAmLeader) {
        offered.promote = !theyAreCoLeader && !theyAreLeader;
        offered.demote = theyAreCoLeader;
        return true;
    }
    // A co-leader may act on plain members only, and with both flags left false: the controls open
    // without promote or demote.
    return iAmCoLeader && !theyAreCoLeader && !theyAreLeader;
}

void LeaguesUIManager::ShowPlayerProfile(int serverId, engine::GameObject* gridItem) {
    LeaguesDataController* data = Data();
    if (!data) return;
    const MXR::Social::Profile& me = data->MyProfile();
    // My own profile is handled before the other tests, so it needs neither a club nor a grid
    // item.
    if (serverId == me.ServerId) {
        LeaguesTracker::lastKnownEntryPoint = LeaguesTracker::PortraitChangeEntryPoints::EditProfileLeaguesButton;
        if (LeaguesFlyoutManager* flyouts = LeaguesFlyoutManager::Instance()) flyouts->ShowUGUIMonolith(kProfileEditor, true);
        return;
    }
    Guild* mine = data->MyGuild();
    // From here on the viewer must be leader or co-leader of a club, and the row must exist
    // because the flyout is set up with it.
    if (!gridItem || !mine || !(me.GuildMaster || me.Officer)) return;
    auto member = data->GetGuildMember(serverId);
    // A profile can be known without belonging to my club, so membership is checked separately.
    if (!member || !mine->members.Contains(serverId)) return;
    MemberControls offered;
    if (!MayControl(me.GuildMaster, me.Officer, member->GuildMaster, member->Officer, offered)) return;
    LeaguesFlyoutManager* flyouts = LeaguesFlyoutManager::Instance();
    if (!flyouts) return;
    if (auto* controls = dynamic_cast<GuildMemberControlsFlyout*>(flyouts->ShowUGUIMonolith(kMemberControls, true)))
        controls->SetupControls(gridItem, member, offered.promote, offered.demote);
}

// ---- coins and loading ----

void LeaguesUIManager::AnimateCreditGain(const engine::Decimal& credits, float seconds) {
    if (!coinsText) return;
    ::Player* player = App::Player();
    // The balance is taken as already including the gain, so the count starts below it: a balance
    // of 1500 with 200 gained runs from 1,300 to 1,500. No player counts as a balance of 0.
    const engine::Decimal balance = player ? player->credits : engine::Decimal(0);
    coinsText->gameObject().SetActive(true);
    const float from = static_cast<float>((balance - credits).ToDouble());
    const float to = static_cast<float>(balance.ToDouble());
    // The callback captures its own reference to the text rather than this manager, and tests it
    // at each step.
    engine::Ref<engine::Text> text = coinsText;
    auto show = [text](float value) {
        // Adding a half before the cut to a whole number rounds to the nearest coin: 1,349.6 shows
        // as 1,350.
        if (text) text->SetText(engine::Decimal(static_cast<long long>(value + 0.5f)).ToString("#,##0"));
    };
    // Puts the starting amount on screen before the tween's first step, so the text does not show
    // an old value.
    show(from);
    engine::Tweens::Value(from, to, seconds, show).SetTarget(coinsText.get());
}

void LeaguesUIManager::ToggleLoadingPopup(bool state) {
    if (loadingPopup) loadingPopup->SetActive(state);
}

void LeaguesUIManager::Register() {
    // Ties the notification name to its method for this class; Start and OnDestroy then pass only
    // the object and the name.
    NotificationCenter::RegisterHandler<LeaguesUIManager>(LeaguesNotifyName(LeaguesNotifyType::OnError_Null_Response),
                                                          &LeaguesUIManager::OnError_Null_Response);
}

}  // namespace MXR::Social::Leagues
