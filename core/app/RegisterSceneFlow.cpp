/*
 * Resets the scene-flow classes, registers their types and the fader template, and tells the scene
 * manager how to build the launch, game and minigame scenes. Scenes are stored as callbacks, so
 * their content is made when a scene is built, not during registration. The launch and game scenes
 * get one name per theme besides the plain one, all sharing the same builder.
 */
#include "core/app/RegisterSceneFlow.h"

#include "core/util/UGUIDynamicPlacementManager.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"

#include <functional>
#include <string>

#include "core/app/Bootstrapper.h"
#include "core/app/CompanyDevices.h"
#include "core/app/GDPRHelper.h"
#include "core/app/KVLaunchSceneManager.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/SceneBackdrop.h"
#include "core/app/SceneDictator.h"
#include "core/app/UserConsentManager.h"
#include "core/net/DeeplinkDelegate.h"
#include "core/util/ScreenFader.h"
#include "core/util/ScreenFaderV2.h"
#include "core/util/UGUIFadeCanvasGroup.h"
#include "devtools/panel/DebugPanelInstantiator.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "ui/audio/KVAudioController.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/themes/KVResources.h"
#include "ui/themes/Themes.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

// A theme missing from this list gets no scene name of its own, so loading a scene under that
// theme's suffix would find nothing registered here.
constexpr Themes kThemes[] = {Themes::Skeuomorphic, Themes::Neon,  Themes::Photoreal, Themes::Linear,
                              Themes::Flat,         Themes::Vov,   Themes::Corrowan};

// The plain name and, for themed runs, the name of each theme.
void RegisterThemed(const std::string& name, const std::function<void()>& build) {
    // The callbacks copy build, because they outlive this call and the reference passed in. For
    // "Game" the loop adds "Game_" plus the theme's name for each of the seven themes, giving
    // eight names with one builder.
    engine::SceneManager::RegisterScene(name, [build](engine::Scene&) { build(); });
    for (Themes theme : kThemes)
        engine::SceneManager::RegisterScene(name + "_" + std::string(ThemeName(theme)),
                                            [build](engine::Scene&) { build(); });
}

}  // namespace

void RegisterSceneFlow() {
    SceneDictator::ResetStatics();
    CompanyDevices::ResetStatics();
    GDPRHelper::ResetStatics();
    // Drops the held fader instances, so a later lookup can't return one from before this
    // registration.
    ScreenFaderV2::instance.reset();
    ScreenFader::instance.reset();

    Bootstrapper::Register();
    UserConsentManager::Register();
    KVLaunchSceneManager::Register();
    engine::TypeRegistry::Register<SceneDictator>("SceneDictator");
    engine::TypeRegistry::Register<DeeplinkDelegate>("DeeplinkDelegate");
    engine::TypeRegistry::Register<ScreenFaderV2>("ScreenFaderV2");
    engine::TypeRegistry::Register<ScreenFader>("ScreenFader");
    engine::TypeRegistry::Register<UGUIFadeCanvasGroup>("UGUIFadeCanvasGroup");

    ScreenFaderV2::RegisterTemplate();
    // Adds the fader to the scene loader's managers. RegisterManagerLoading must have run already,
    // since it clears that list.
    KVManagerLoader::AddManagerTemplate(ScreenFaderV2::kTemplatePath);

    RegisterThemed(KVLaunchSceneManager::kSceneName, [] { KVLaunchSceneManager::BuildScene(); });
    RegisterThemed("Game", [] {
        // The backdrop comes first, which puts the camera and canvas in the scene before the
        // shared content and the title's pieces are made.
        SceneBackdrop::Build(SceneBackdrop::Game(), "Quiz");
        JNXWindowQueueController::BuildSceneContent();
        UGUIDynamicPlacementManager::BuildSceneContent();
        GameMaskOverlay::BuildSceneContent();
        KVAudioController::BuildSceneContent();
        HBHotSwapperManager::BuildSceneContent();
        engine::Templates::Instantiate(DebugPanelInstantiator::kTemplatePath);
        // The folder is read while the scene is being built, so it follows the title running at
        // that time. A template that yields no object is skipped; the others take the name NameOf
        // derives from their path.
        for (const std::string& path : engine::Templates::List(KVResources::gameResourcesPath() + kGameScenePiecesFolder))
            if (engine::GameObject* piece = engine::Templates::Instantiate(path))
                piece->SetName(engine::Templates::NameOf(path));
    });
    // Minigame scenes are never themed.
    engine::SceneManager::RegisterScene("minigame_framework", [](engine::Scene&) {
        // The empty heading leaves out the title text.
        SceneBackdrop::Build(SceneBackdrop::Minigame(), "");
        engine::GameObject::Create("MinigamePlaceholder");
    });
}
