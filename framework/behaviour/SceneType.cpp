// Scene kinds and the scene operations of the meta behaviour. The scene names
// are the same for every title.
#include "framework/behaviour/SceneType.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/util/CUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/leagues/LeaguesUIManager.h"
#include "store/screens/GameStoreUI.h"
#include "ui/themes/ThemesHandler.h"

// These texts also serve as scene names, in the default case of GetSceneNameFromSceneType and in
// the immediate path of LoadScene, so changing one changes which scene is requested. A value
// outside the enum gives an empty text.
std::string_view SceneTypeName(SceneType type) {
    switch (type) {
        case SceneType::Bootstrap: return "Bootstrap";
        case SceneType::Lobby: return "Lobby";
        case SceneType::Game: return "Game";
        case SceneType::Minigame: return "Minigame";
        case SceneType::Leagues: return "Leagues";
        case SceneType::Special: return "Special";
        case SceneType::Store: return "Store";
        case SceneType::Library: return "Library";
        case SceneType::CategoryPacks: return "CategoryPacks";
        case SceneType::GameMode02: return "GameMode02";
        case SceneType::Pets: return "Pets";
        case SceneType::RaidAttack: return "RaidAttack";
        case SceneType::ThornwildEvent: return "ThornwildEvent";
    }
    return "";
}

std::string ThemeSceneSuffix() {
    ThemesHandler* themes = App::ThemesHandler();
    if (!themes) return {};
    std::string name = themes->CurrentThemeName();
    // Without the empty test, an unnamed theme would add a bare "_" to every scene name that is
    // loaded.
    return name.empty() ? std::string() : "_" + name;
}

// Callers get a usable reference even before a title's behaviour is set up. The fallback is a
// single base object, built on first use and shared by later calls, so it answers with the base
// rules.
MetaGameBehavior& MetaGameBehavior::Current() {
    GameBehavior* behavior = App::getBehavior();
    if (behavior && behavior->metaGameBehavior) return *behavior->metaGameBehavior;
    static MetaGameBehavior base;
    return base;
}

// A title has to override this: the base version logs an error on each call and then answers
// Minigame.
SceneType MetaGameBehavior::getActiveSceneType() const {
    engine::Log::Error("Requesting scene type for " + std::string(Kavelin::NameOf(App::Game())) +
                       " but behavior logic has not been set up, please overload this method for proper interactions");
    return SceneType::Minigame;
}

// Kinds without a case load under their own enum name, so RaidAttack gives "RaidAttack".
std::string MetaGameBehavior::GetSceneNameFromSceneType(SceneType type) const {
    switch (type) {
        case SceneType::Lobby: return "LaunchScene";
        case SceneType::Game: return "Game";
        case SceneType::Minigame: return "minigame_framework";
        case SceneType::Leagues: return "Leagues";
        case SceneType::Store: return "GameStoreScene";
        case SceneType::Library: return "TheLibraryScene";
        case SceneType::CategoryPacks: return "CategoryPacksScene";
        case SceneType::Pets: return "GLFPetsScene";
        case SceneType::ThornwildEvent: return "ThornwildScene";
        default: return std::string(SceneTypeName(type));
    }
}

// The test is a case-sensitive substring search, so a theme suffix does not get in the way:
// "LaunchScene_X" is still Lobby. It is not an exact inverse of the name lookup: "GameMode02"
// contains "Game" and comes back as Game, and "RaidAttack" matches nothing and comes back as
// Minigame.
SceneType MetaGameBehavior::GetSceneTypeFromSceneName(const std::string& name) const {
    // The order matters: "GameStoreScene" is a store scene, not a game scene.
    static constexpr struct {
        const char* part;
        SceneType type;
    } kTests[] = {
        {"Store", SceneType::Store},       {"Boot", SceneType::Bootstrap},
        {"Launch", SceneType::Lobby},      {"Mini", SceneType::Minigame},
        {"Game", SceneType::Game},         {"League", SceneType::Leagues},
        {"Library", SceneType::Library},   {"Category", SceneType::CategoryPacks},
        {"Pets", SceneType::Pets},         {"Thornwild", SceneType::ThornwildEvent},
    };
    // The first matching row wins, so a new part must stand before any row whose text also occurs
    // in the same scene name.
    for (const auto& t : kTests)
        if (name.find(t.part) != std::string::npos) return t.type;
    return SceneType::Minigame;
}

void MetaGameBehavior::LoadScene(SceneType type, bool immediate) {
    // An open store and the leagues are closed down before the new scene is requested, whichever
    // way it is then loaded. With a theme named "X", a faded load of Store asks for
    // "GameStoreScene_X", while a load of Minigame asks for "Minigame_X" rather than for its
    // "minigame_framework" name.
    if (GameStoreUI* store = GameStoreUI::Instance()) store->ForceClose();
    if (MXR::Social::Leagues::LeaguesUIManager::Instance()) MXR::Social::Leagues::LeaguesUIManager::LeaveLeaguesScene();
    // Callers use the immediate form only for the game scene; a minigame always
    // loads at once, under its kind's own name.
    if (type != SceneType::Minigame && !immediate)
        CUtils::FadeAndLoadScene(GetSceneNameFromSceneType(type) + ThemeSceneSuffix());
    else
        CUtils::LoadSceneImmediate(std::string(SceneTypeName(type)) + ThemeSceneSuffix());
}

void MetaGameBehavior::ReloadScene(bool fadeOut) { CUtils::ReloadScene(fadeOut); }

bool MetaGameBehavior::IsLoadingScene() const { return CUtils::IsLoadingScene(); }
