/*
 * Gives the scene one place to reach sound and music, and builds the object tree behind it. The
 * queries and the mute switch pass straight on to the two players, and the sound definition is
 * loaded on first request and then shared. A missing player counts as disabled and silent.
 */
#include "ui/audio/KVAudioController.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/PrefabsFromFolder.h"
#include "engine/base/Log.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/audio/KVMusicController.h"
#include "ui/audio/KVSFXController.h"
#include "ui/audio/KVSoundController.h"

// For "Corvane" the result is "game/Corvane/Corvane_AudioDefinition".
std::string KVAudioController::DefinitionPath(const std::string& gameName) {
    return "game/" + gameName + "/" + gameName + "_AudioDefinition";
}

std::shared_ptr<KVAudioDefinition> KVAudioController::GetDefinition() {
    if (definition) return definition;
    const std::string name(Kavelin::NameOf(App::Game()));
    definition = KVAudioDefinition::Load(DefinitionPath(name));
    // The member stays null after a miss, so each later call loads and logs again.
    if (!definition)
        engine::Log::Error("Audio Definition not found! Please ensure you have included " + name +
                           "_AudioDefinition in 'Assets/Kavelin/Games/" + name);
    return definition;
}

bool KVAudioController::IsSoundEnabled() const { return sound && sound->IsEnabled(); }
bool KVAudioController::IsMusicEnabled() const { return music && music->IsEnabled(); }
bool KVAudioController::IsMusicPlaying() const { return music && music->IsPlaying(); }

void KVAudioController::ToggleMute(bool mute) {
    if (music) music->ToggleMute(mute);
    if (sound) sound->ToggleMute(mute);
}

void KVAudioController::FadeOutSceneMusic() {
    KVAudioController* audio = Instance();
    if (audio && audio->music) audio->music->FadeOutMusic();
}

KVAudioController& KVAudioController::BuildSceneContent() {
    engine::GameObject* root = engine::GameObject::Create("Audio");
    auto& controller = root->AddComponent<KVAudioController>();

    engine::GameObject* soundObject = engine::GameObject::Create("Sound", root);
    // The two sources are added before KVSoundController, so they are already on the object when
    // that component arrives.
    for (int i = 0; i < 2; ++i) soundObject->AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    controller.sound = &soundObject->AddComponent<KVSoundController>();

    engine::GameObject* musicObject = engine::GameObject::Create("Music", root);
    // KVMusicController looks for an AudioSource on its own object in Start, so the source must
    // sit on "Music" and not on the root.
    auto& musicSource = musicObject->AddComponent<engine::AudioSource>();
    musicSource.SetPlayOnAwake(false);
    musicSource.SetLoop(true);
    controller.music = &musicObject->AddComponent<KVMusicController>();

    auto& effects = root->AddComponent<KVSFXController>();
    auto& folder = engine::GameObject::Create("Effects", root)->AddComponent<PrefabsFromFolder>();
    folder.folder = KVSFXController::kEffectsFolder;
    // Effects are fetched by name when first played, so nothing has to be created when the scene
    // wakes.
    folder.instantiateAllOnAwake = false;
    effects.prefabsFromFolder = &folder;
    return controller;
}
