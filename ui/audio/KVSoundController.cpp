/*
 * Plays the game's sound effects through two audio sources of its object. Start finds the sources
 * and the clip definition; until then the play calls do nothing audible unless those fields were
 * set beforehand. The public play methods look up a clip and hand it to PlayOneShot or Play, where
 * missing clips and sources are caught. Muting is kept on the sources and is worked out again from
 * the saved setting by UpdateSetting.
 */
#include "ui/audio/KVSoundController.h"

#include <random>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "ui/audio/KVAudioController.h"

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char step matters: std::tolower is undefined for negative values, which a plain
    // char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Takes an enum or an int. The size is compared as a signed number, so with 3 clips both -1 and 3
// give null instead of an access outside the list.
template <class Index>
std::shared_ptr<engine::AudioClip> At(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, Index index) {
    const auto i = static_cast<long long>(index);
    return i >= 0 && i < static_cast<long long>(clips.size()) ? clips[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void KVSoundController::Start() {
    std::vector<engine::AudioSource*> sources = GetComponents<engine::AudioSource>();
    if (!sources.empty()) oneShotSource = sources[0];
    if (sources.size() > 1) prioritySource = sources[1];
    if (KVAudioController* audio = KVAudioController::Instance()) definition = audio->GetDefinition();
    // Comes last because it mutes the sources found above.
    UpdateSetting();
}

void KVSoundController::PlayButtonSound(KVAudioDefinition::ButtonClip type, float pitch, float vol) {
    if (!definition) return;
    PlayOneShot(At(definition->buttonClips, type), pitch, vol);
}

void KVSoundController::PlayGeneralSound(KVAudioDefinition::GeneralClip type, bool oneshot, float pitch, float vol) {
    if (!definition) return;
    std::shared_ptr<engine::AudioClip> clip = At(definition->generalClips, type);
    if (oneshot)
        PlayOneShot(clip, pitch, vol);
    else
        Play(clip, pitch, vol);
}

// Ignores case, and the first of several equal ids wins. The pointer leads into the definition's
// own list, so use it at once and don't store it. A missing definition ends in the same warning as
// an unknown id.
const ClipObjects* KVSoundController::FindGroup(std::string_view id) const {
    if (definition) {
        const std::string wanted = Lower(id);
        for (const ClipObjects& group : definition->gameSpecificClips)
            if (Lower(group.id) == wanted) return &group;
    }
    engine::Log::Warning("PlayGameSpecificSound for Sound ID: " + std::string(id) +
                         " not found! Please ensure you that you are using the right Sound ID!");
    return nullptr;
}

void KVSoundController::PlayGameSpecificSound(std::string_view id, int clipIndex) {
    if (const ClipObjects* group = FindGroup(id)) PlayOneShot(At(group->clips, clipIndex), 1, 1);
}

// Needs all three arguments: a call with just an id and true picks the int overload and plays clip
// 1.
void KVSoundController::PlayGameSpecificSound(std::string_view id, bool randomIndex, float vol) {
    const ClipObjects* group = FindGroup(id);
    if (!group || group->clips.empty()) return;
    size_t index = 0;
    if (randomIndex) {
        // One generator serves all controllers and is seeded on the first random pick. With 4
        // clips the range is 0 to 3; the check for an empty group keeps size - 1 from wrapping.
        static std::mt19937 random{std::random_device{}()};
        index = std::uniform_int_distribution<size_t>(0, group->clips.size() - 1)(random);
    }
    PlayOneShot(group->clips[index], 1, vol);
}

void KVSoundController::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float pitch, float vol) {
    if (!clip || !oneShotSource) return;
    oneShotSource->SetPitch(pitch);
    oneShotSource->SetVolume(vol);
    oneShotSource->PlayOneShot(clip);
}

void KVSoundController::Play(const std::shared_ptr<engine::AudioClip>& clip, float pitch, float vol) {
    if (!prioritySource) return PlayOneShot(clip, 1, 1);
    // Checked before Stop, so a missing clip leaves the current priority sound playing.
    if (!clip) return;
    prioritySource->Stop();
    prioritySource->SetPitch(pitch);
    prioritySource->SetVolume(vol);
    prioritySource->SetClip(clip);
    prioritySource->Play();
}

bool KVSoundController::IsEnabled() const { return CPlayerPrefs::GetBool(kSoundEnabledKey, true); }

void KVSoundController::SetEnabled(bool enabled, bool isTracking) {
    if (isTracking)
        if (TrackerManager* tracker = App::trackerManager) tracker->track(enabled ? "sound_on" : "sound_off");
    CPlayerPrefs::SetBool(kSoundEnabledKey, enabled);
    UpdateSetting();
}

void KVSoundController::UpdateSetting() {
    const bool muted = !IsEnabled();
    if (oneShotSource) oneShotSource->SetMute(muted);
    if (prioritySource) prioritySource->SetMute(muted);
}

// A temporary mute that isn't saved: IsMuted still reports the setting. Passing false returns to
// that setting, so a player who turned sound off stays muted.
void KVSoundController::ToggleMute(bool mute) {
    if (!mute) return UpdateSetting();
    if (oneShotSource) oneShotSource->SetMute(true);
    if (prioritySource) prioritySource->SetMute(true);
}

bool KVSoundController::IsSoundPlaying() const { return oneShotSource && oneShotSource->isPlaying(); }

// Looks at the priority source alone, so the same clip played as a one-shot gives false.
bool KVSoundController::IsSoundPlaying(KVAudioDefinition::GeneralClip type) const {
    if (!prioritySource || !definition) return false;
    std::shared_ptr<engine::AudioClip> clip = At(definition->generalClips, type);
    return clip && prioritySource->clip() == clip && prioritySource->isPlaying();
}
