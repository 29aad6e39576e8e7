#pragma once
// The sound-effect player: overlapping one-shots on the first audio source of
// its object, one priority sound at a time on the second. The "sound_enabled"
// setting mutes (never stops) both.
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "ui/audio/KVAudioDefinition.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class KVSoundController : public engine::Behaviour {
public:
    static constexpr const char* kSoundEnabledKey = "sound_enabled";

    engine::Ref<engine::AudioSource> oneShotSource;
    engine::Ref<engine::AudioSource> prioritySource;
    std::shared_ptr<KVAudioDefinition> definition;

    void PlayButtonSound(KVAudioDefinition::ButtonClip type, float pitch, float vol);
    void PlayGeneralSound(KVAudioDefinition::GeneralClip type, bool oneshot, float pitch, float vol);
    // The named group's clip at clipIndex, one-shot at pitch 1 and volume 1.
    void PlayGameSpecificSound(std::string_view id, int clipIndex);
    // The group's first clip (a random one with randomIndex) at volume vol.
    void PlayGameSpecificSound(std::string_view id, bool randomIndex, float vol);
    // A missing clip plays nothing.
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float pitch, float vol);
    // On the priority source, cutting its sound; without one, one-shot at pitch 1 and volume 1.
    void Play(const std::shared_ptr<engine::AudioClip>& clip, float pitch, float vol);

    bool IsEnabled() const;
    bool IsMuted() const { return !IsEnabled(); }
    void SetEnabled(bool enabled, bool isTracking);
    void UpdateSetting();
    void ToggleMute(bool mute);
    bool IsSoundPlaying() const;
    bool IsSoundPlaying(KVAudioDefinition::GeneralClip type) const;

protected:
    void Start() override;

private:
    const ClipObjects* FindGroup(std::string_view id) const;
};
