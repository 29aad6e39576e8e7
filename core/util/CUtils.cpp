/*
 * Starts scene loads, either through the fader or directly. A faded request is first checked
 * against the refused names, then given to the fader if one exists; the direct path makes no such
 * check.
 */
#include "core/util/CUtils.h"

#include "core/app/App.h"
#include "core/util/ScreenFaderV2.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/SceneType.h"

const std::vector<std::string> CUtils::invalidSceneIndeces{"Bootstrap"};

void CUtils::FadeAndLoadScene(const std::string& sceneName) {
    for (const std::string& invalid : invalidSceneIndeces) {
        // Matches any part of the name, so "BootstrapTest" would be refused as well as
        // "Bootstrap".
        if (sceneName.find(invalid) == std::string::npos) continue;
        engine::Log::Error("CUtils.FadeAndLoadScene(int) attempting to load invalid scene index " + sceneName +
                           ". Please use a valid scene index.");
        return;
    }
    if (ScreenFaderV2* fader = ScreenFaderV2::instance.get()) {
        if (!fader->isFading && !fader->isLoadingScene) fader->GotoScene(sceneName);
        return;
    }
    LoadSceneImmediate(sceneName);
}

void CUtils::LoadSceneImmediate(const std::string& sceneName) {
    App::StartSceneLoadingTimer();
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single);
}

void CUtils::ReloadScene(bool useScreenFader) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    std::string name = active ? active->name() : std::string();
    // The old suffix is cut before the new one is added, so suffixes don't pile up: "Lobby_Old"
    // becomes "Lobby". A name without "_" is kept whole, because find then returns npos.
    name = name.substr(0, name.find('_'));
    // Without a theme there is no suffix: "LaunchScene_" names no scene.
    name += ThemeSceneSuffix();
    if (useScreenFader)
        FadeAndLoadScene(name);
    else
        LoadSceneImmediate(name);
}

bool CUtils::IsLoadingScene() {
    ScreenFaderV2* fader = ScreenFaderV2::instance.get();
    return fader && (fader->isFading || fader->isLoadingScene);
}
