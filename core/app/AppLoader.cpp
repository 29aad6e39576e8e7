/*
 * Chooses the title and brings up its application objects. RegisterBootstrapScene only stores a
 * builder; when that scene is built it creates the loader beside the other start-up objects, and
 * the loader's Awake settles the title, tells App and instantiates the template. A title override
 * has to be set before Awake runs, since the loader reads it there.
 */
#include "core/app/AppLoader.h"

#include "core/app/App.h"
#include "core/app/Bootstrapper.h"
#include "core/app/InitializeGameServices.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NativeCallbacks.h"
#include "core/app/UserConsentManager.h"
#include "core/app/WordApp.h"
#include "core/net/ServerHandler.h"
#include "core/util/DebugBanner.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"

std::string AppLoader::TemplatePath(std::string_view titleName) {
    std::string name(titleName);
    return "game/" + name + "/WordApp_" + name;
}

namespace {
// Empty means the packaged selector decides; an override is held in memory for this process only.
std::optional<Kavelin::GameNames> titleOverride;
}  // namespace

void AppLoader::SetTitleOverride(std::optional<Kavelin::GameNames> title) { titleOverride = title; }

std::optional<Kavelin::GameNames> AppLoader::TitleOverride() { return titleOverride; }

void AppLoader::Awake() {
    Kavelin::GameNames game;
    if (titleOverride) {
        game = *titleOverride;
    } else {
        // The whole text, untrimmed: a trailing line break names no title.
        std::string selector;
        // A missing or unreadable selector leaves an empty string, so GetGameEnum still makes the
        // choice.
        if (engine::Resources::Exists(kSelectorPath))
            selector = engine::Resources::LoadText(kSelectorPath).value_or("");
        game = WordApp::GetGameEnum(selector);
    }
    // Set before the template is instantiated, so that objects in it can already ask App which
    // title is running.
    App::SetGame(game);

    std::string name(Kavelin::NameOf(game));
    std::string path = TemplatePath(name);
    if (!engine::Templates::Exists(path))
        engine::Log::Error("AppLoader: the title template WordApp_" + name + " is missing");
    else
        engine::Templates::Instantiate(path);
    // The loader goes away even when the template was missing, as it has nothing more to do either
    // way.
    engine::Destroy(&gameObject());
}

void AppLoader::RegisterBootstrapScene() {
    engine::SceneManager::RegisterScene("Bootstrap", [](engine::Scene&) {
        // One user sync for the run, kept across scene loads with its server clock.
        engine::GameObject* sync = engine::GameObject::Create("ServerHandler");
        engine::DontDestroyOnLoad(sync);
        sync->AddComponent<ServerHandler>();
        engine::GameObject::Create("AppLoader")->AddComponent<AppLoader>();
        engine::GameObject::Create(AppComponent::GAME_OBJECT_NAME)->AddComponent<NativeCallbacks>();
        engine::GameObject::Create("Bootstrapper")->AddComponent<Bootstrapper>();
        engine::GameObject::Create("UserConsentManager")->AddComponent<UserConsentManager>();
        engine::GameObject::Create("InitializeGameServices")->AddComponent<InitializeGameServices>();
        engine::Templates::Instantiate(DebugBanner::kTemplatePath);
        engine::Templates::Instantiate(KVManagerLoader::kLoaderTemplate);  // the game's manager list
    });
}
