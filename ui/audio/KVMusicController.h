#pragma once
// The music player: menu or gameplay tracks from the title's definition on the
// audio source of its own object, changed with 1 s fades, and replayed when the
// "music_enabled" setting is switched back on.
#include <memory>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "ui/audio/KVAudioDefinition.h"

namespace engine {
class AudioSource;
}

class KVMusicController : public engine::Behaviour {
public:
    static constexpr const char* kMusicEnabledKey = "music_enabled";
    static constexpr float kFadeDuration = 1.0f;

    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<KVAudioDefinition> definition;
    MusicType currentMusicType = MusicType::None;
    float musicVolume = 1;
    int currentTrack = 0;

    MusicType CurrentType() const { return currentMusicType; }
    int CurrentTrack() const { return currentTrack; }
    bool IsEnabled() const;
    bool IsPlaying() const;
    void SetEnabled(bool enabled, bool updateMusic);
    void UpdateSetting();
    // Starts a change unless that type and track already play; overlapping
    // changes each run to their end.
    void Play(MusicType type, int trackIndex);
    void PlayRandomMusicTrack(MusicType type);
    void FadeOutMusic();
    void ToggleMute(bool mute);
    void StopSource();
    void PlaySource();

protected:
    void Start() override;

private:
    engine::Routine PlayNewMusic(MusicType type, int track);
    engine::Routine FadeOut();
    engine::Routine FadeIn();
};
