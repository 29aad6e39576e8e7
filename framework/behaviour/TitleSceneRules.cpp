/*
 * Holds scene and leagues rules as free functions that a title's meta behaviour calls with itself
 * as the argument, so windows and scene names go through that title's own overrides. The club test
 * is shared by the leagues entry and the benefits window. Nothing is stored here: the once-per-run
 * flag belongs to the caller.
 */
#include "framework/behaviour/TitleSceneRules.h"

#include "core/app/SceneDictator.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AmplitudePluginHelper.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "ui/audio/KVMusicController.h"
#include "ui/windows/MXRWindow.h"

namespace title_rules {

namespace {
MXR::Social::Leagues::LeaguesDataController* LeaguesData() {
    MXR::Social::Leagues::LeaguesManager* leagues = MXR::Social::Leagues::LeaguesManager::Instance();
    return leagues ? leagues->DAO() : nullptr;
}
}  // namespace

SceneType ActiveSceneTypeByName(const MetaGameBehavior& meta) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // With no active scene the name is empty, which the base lookup turns into Minigame.
    return meta.GetSceneTypeFromSceneName(active ? active->name() : std::string());
}

bool PlayerHasNoClub() {
    MXR::Social::Leagues::LeaguesDataController* data = LeaguesData();
    return !data || !data->MyGuild();
}

engine::GameObject* LeaguesEntry(MetaGameBehavior& meta) {
    // The access point is recorded before any window opens; without a dictator it counts as the
    // lobby button.
    SceneDictator* dictator = SceneDictator::Instance();
    // No title supports daily challenges, whose entry would be leagues_dc_league_button.
    AmplitudePluginHelper::lastFeatureAccessPoint =
        dictator && dictator->IsInGameScene()
            ? AmplitudePluginHelper::FeatureAccessPoints::leagues_gameplay_leagues_button
            : AmplitudePluginHelper::FeatureAccessPoints::leagues_lobby_theleague_button;
    // The benefits window is only queued here, to be opened when the DoOnStart list runs. The
    // callback looks up the current behaviour at that time instead of holding on to the meta
    // reference.
    if (PlayerHasNoClub())
        MXR::Social::Leagues::LeaguesUIManager::DoOnStart.push_back(
            [] { MetaGameBehavior::Current().ShowUGUIMonolith("KVLeaguesBenefitsWindow", false); });
    MXRWindow* loading = meta.ShowUGUIMonolith("KVLeaguesLoadingPopup", false);
    return loading ? &loading->gameObject() : nullptr;
}

bool ShowBenefitsWindowOnce(MetaGameBehavior& meta, SceneType type, bool& shownThisSession) {
    // The cheap tests come first, and a refusal leaves the flag alone, so a later lobby visit in
    // the same run can still open the window.
    if (type != SceneType::Lobby || shownThisSession) return false;
    MXR::Social::Leagues::LeaguesManager* leagues = MXR::Social::Leagues::LeaguesManager::Instance();
    if (!leagues || !leagues->IsAvailable() || !PlayerHasNoClub()) return false;
    MXR::Social::Leagues::LeaguesDataController* data = leagues->DAO();
    // Having no club now is not enough: a player who joined one earlier and left it is turned away
    // here.
    if (data && data->MyProfile().hasJoinedClub()) return false;
    meta.ShowUGUIMonolith("KVLeaguesBenefitsWindow", false);
    shownThisSession = true;
    return true;
}

void FadeOutMusic() {
    if (KVMusicController* music = engine::Object::FindObjectOfType<KVMusicController>()) music->FadeOutMusic();
}

}  // namespace title_rules
