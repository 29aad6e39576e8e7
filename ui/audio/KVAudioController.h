#pragma once
// The scene's access point to sound: the sound and music players and the
// running title's sound definition, loaded on first demand. Without one in the
// scene, button clicks and the ad layer's mute are silent no-ops.
#include <memory>
#include <string>

#include "core/app/Singletons.h"

class KVAudioDefinition;
class KVMusicController;
class KVSoundController;

class KVAudioController : public MonoSingleton<KVAudioController> {
public:
    engine::Ref<KVSoundController> sound;
    engine::Ref<KVMusicController> music;
    std::shared_ptr<KVAudioDefinition> definition;

    // The held definition, else "game/<title>/<title>_AudioDefinition" from the
    // packaged resources (a miss is logged and tried again on the next call).
    std::shared_ptr<KVAudioDefinition> GetDefinition();
    static std::string DefinitionPath(const std::string& gameName);

    bool IsSoundEnabled() const;
    bool IsMusicEnabled() const;
    bool IsMusicPlaying() const;
    // Music first, then sound; each only when that player exists.
    void ToggleMute(bool mute);
    // Fades out the scene's music; nothing without an audio controller or music player.
    static void FadeOutSceneMusic();

    // The scene object "Audio": this controller with a "Sound" child (one-shot
    // and priority sources), a "Music" child (one looping source) and the
    // particle effect player over the title's effects folder.
    static KVAudioController& BuildSceneContent();
};
