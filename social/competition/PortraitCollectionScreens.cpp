/*
 * Gathers what the portrait screens share: reading and changing the player's picture, opening
 * windows, telling where the player is, and building the play button. A picture change comes in
 * two halves: the caller edits the profile it got from MyProfile, then calls FinishPictureChange
 * to pass it on and tell observers. MyProfile and ProfilePictures give null when their manager is
 * missing, so callers have to check.
 */
#include "social/competition/PortraitCollectionScreens.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "social/competition/PortraitCollectionPopup.h"
#include "store/screens/KVStoreProxy.h"
#include "trivia/progression/ZBLPlayButton.h"
#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/LeaguesDataController.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/Profile.h"
#include "social/leagues/ProfileAvatarManager.h"
#include "titles/phrase/OMBLevelCompletePopup.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindow.h"

namespace PortraitScreens {

using MXR::Social::Leagues::LeaguesDataController;
using MXR::Social::Leagues::LeaguesManager;
using MXR::Social::Leagues::LeaguesTracker;
using MXR::Social::Leagues::LeaguesUIManager;

// Points at the profile the data controller hands out by reference, not at a copy, so an edit
// needs no write-back, only FinishPictureChange afterwards.
MXR::Social::Profile* MyProfile() {
    if (!LeaguesManager::Instance()) return nullptr;
    LeaguesDataController* dao = LeaguesManager::DAO();
    return dao ? &dao->MyProfile() : nullptr;
}

std::shared_ptr<MXR::Social::AvatarConfig> MemberPictures() { return LeaguesUIManager::memberAvatarHandler(); }

std::shared_ptr<MXR::Social::AvatarConfig> ProfilePictures() {
    ProfileAvatarManager* manager = ProfileAvatarManager::Instance();
    return manager ? manager->ProfileAvatarConfig() : nullptr;
}

std::string ProfileSprite(const std::shared_ptr<MXR::Social::AvatarConfig>& pictures) {
    const MXR::Social::Profile* me = MyProfile();
    if (!pictures || !me) return {};
    return pictures->GetAvatarSpriteByID(me->AvatarId, me->Portrait_ID);
}

bool PortraitInUse() {
    const MXR::Social::Profile* me = MyProfile();
    return me && !me->Portrait_ID.empty();
}

// The order counts. The profile is updated first; the entry point is stored before
// TrackAvatarChanged, which is not passed it as an argument; and observers are told last, when the
// new picture is already in place.
void FinishPictureChange(LeaguesTracker::PortraitChangeEntryPoints entryPoint) {
    if (LeaguesManager::Instance())
        if (LeaguesDataController* dao = LeaguesManager::DAO()) dao->UpdateMyProfileInfo(true);
    LeaguesTracker::lastKnownEntryPoint = entryPoint;
    LeaguesTracker::TrackAvatarChanged();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(nullptr, kAvatarChanged);
}

std::string TimerText(const engine::TimeSpan& left) {
    return engine::Format(kTimerFormat, left.Days(), left.Hours(), left.Minutes(), left.Seconds());
}

std::string CollectionTitle(const std::string& collection) {
    KVPortraitDataController* data = KVPortraitDataController::Instance();
    return engine::ToUpper(data ? data->GetLocalizedCollectionName(collection) : collection);
}

// Looks in the main queue only, and the window type depends on the title: 19 has one popup, 17 and
// 24 share the other. Other titles give false whatever is open.
bool LevelCompleteShowing() {
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    if (!queues) return false;
    const int title = static_cast<int>(App::Game());
    if (title == 19) return queues->ShowingWindowForQueue<OMBLevelCompletePopup>(JNXWindowQueueController::kMainQueue);
    if (title == 17 || title == 24)
        return queues->ShowingWindowForQueue<ZBLLevelCompleteV2>(JNXWindowQueueController::kMainQueue);
    return false;
}

MXRWindow* Open(const std::string& windowType, bool flyout) {
    MetaGameBehavior& behaviour = MetaGameBehavior::Current();
    return flyout ? behaviour.ShowUGUIFlyOut(windowType, false) : behaviour.ShowUGUIMonolith(windowType, false);
}

bool InFlyoutQueue(const MXRWindow& window) { return window.MyQueueName() == JNXWindowQueueController::kFlyoutQueue; }

bool InLobby() {
    SceneDictator* scenes = SceneDictator::Instance();
    return scenes && scenes->GetActiveSceneType() == SceneType::Lobby;
}

// If a press in the lobby did not start a game, a waiting store is given a callback that brings
// the portrait popup back. That happens before the close, while the store is still queued. The
// popup itself closes in every case.
void OnPressPlayResult(MXRWindow& popup, bool started) {
    // The store the play button opened still waits behind this popup in the main queue.
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    if (InLobby() && !started && queues)
        if (auto* store = queues->GetWindowForQueue<KVStoreProxy>(JNXWindowQueueController::kMainQueue))
            store->Init(true, [] { MetaGameBehavior::Current().ShowUGUIMonolith<PortraitCollectionPopup>(false); });
    popup.CloseWindow();
}

// Both kinds of button are looked up as a ButtonPlayGame, so null means either that nothing was
// made or that the object lacks that component. y counts up from the parent's bottom edge.
ButtonPlayGame* PlayButton(engine::GameObject& parent, float y) {
    const bool trivia = engine::Templates::Exists(ZBLPlayButton::kTemplatePath) &&
                        MetaGameBehavior::Current().supportsPortraitCollection() && static_cast<int>(App::Game()) != 19;
    engine::GameObject* made =
        engine::Templates::Instantiate(trivia ? ZBLPlayButton::kTemplatePath : ButtonPlayGame::kTemplatePath, &parent.transform());
    if (!made) return nullptr;
    made->SetName("PlayButton");
    if (auto* rect = made->GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin({0.5f, 0});
        rect->SetAnchorMax({0.5f, 0});
        rect->SetAnchoredPosition({0, y});
    }
    return made->GetComponent<ButtonPlayGame>();
}

// An empty sprite hides the whole object, so no blank image is left; a later call with a sprite
// shows it again.
void ShowSprite(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    image->gameObject().SetActive(!sprite.empty());
}

// observing belongs to the caller and records whether the observer is registered, so two calls
// with on true add it once. Without a notification centre the flag stays as it was, and a later
// call tries again.
void ObserveAvatarChanges(engine::Component* observer, bool on, bool& observing) {
    if (on == observing) return;
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    if (!bus) return;
    if (on)
        bus->AddObserver(observer, kAvatarChanged);
    else
        bus->RemoveObserver(observer, kAvatarChanged);
    observing = on;
}

}  // namespace PortraitScreens
