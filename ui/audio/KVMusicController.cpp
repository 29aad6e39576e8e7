/*
 * Plays one looping track at a time and moves between tracks with fades. Play and
 * PlayRandomMusicTrack choose what to play, and the routine PlayNewMusic fades out, swaps the clip
 * and fades in. The current type and track are remembered even while music is switched off, which
 * lets UpdateSetting bring the track back later.
 */
#include "ui/audio/KVMusicController.h"

#include <random>

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/MXRDebug.h"
#include "engine/base/Log.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "ui/audio/KVAudioController.h"

void KVMusicController::Start() {
    source = GetComponent<engine::AudioSource>();
    if (KVAudioController* audio = KVAudioController::Instance()) definition = audio->GetDefinition();
    if (definition) musicVolume = definition->defaultMusicVolume;
}

bool KVMusicController::IsEnabled() const { return CPlayerPrefs::GetBool(kMusicEnabledKey, true); }

bool KVMusicController::IsPlaying() const { return source && source->isPlaying(); }

void KVMusicController::SetEnabled(bool enabled, bool updateMusic) {
    CPlayerPrefs::SetBool(kMusicEnabledKey, enabled);
    if (updateMusic) UpdateSetting();
}

void KVMusicController::UpdateSetting() {
    if (!source) return;
    if (IsEnabled()) {
        const MusicType type = currentMusicType;
        const int track = currentTrack;
        // Clearing the type gets past the check in Play that ignores a track already playing. If
        // nothing was chosen yet, type is None and Play returns at once.
        currentMusicType = MusicType::None;
        Play(type, track);
    } else {
        MXRDebug::Log("KVMusicController.UpdateSetting :: stop the music", "#FFFFFF", false);
        source->Stop();
    }
}

void KVMusicController::Play(MusicType type, int trackIndex) {
    if (type == MusicType::None) return;
    if (type == currentMusicType && trackIndex == currentTrack && IsPlaying()) return;
    StartRoutine(PlayNewMusic(type, trackIndex));
}

void KVMusicController::PlayRandomMusicTrack(MusicType type) {
    if (type == MusicType::None || !source || !definition) return;
    const auto& list = type == MusicType::Menu ? definition->menuMusic : definition->gameplayMusic;
    // Index 0 also goes out for an empty list; PlayNewMusic then ends without changing anything.
    int index = 0;
    if (!list.empty()) {
        static std::mt19937 random{std::random_device{}()};
        index = std::uniform_int_distribution<int>(0, static_cast<int>(list.size()) - 1)(random);
    }
    Play(type, index);
}

void KVMusicController::FadeOutMusic() {
    // The current type and track stay set, but the stopped source makes IsPlaying false, so asking
    // for the same track again starts it.
    if (source) StartRoutine(FadeOut());
}

void KVMusicController::ToggleMute(bool mute) {
    if (source) source->SetMute(mute);
}

void KVMusicController::StopSource() {
    if (source) source->Stop();
}

void KVMusicController::PlaySource() {
    if (source) source->Play();
}

engine::Routine KVMusicController::PlayNewMusic(MusicType type, int track) {
    if (!definition || !source) co_return;
    const auto& list = type == MusicType::Menu ? definition->menuMusic : definition->gameplayMusic;
    if (list.empty()) co_return;
    const int count = static_cast<int>(list.size());
    // Wraps any number into the list, negative ones included. With 3 tracks, 7 gives 1, and -1
    // gives (-1 + 3) % 3 = 2.
    track = ((track % count) + count) % count;
    std::shared_ptr<engine::AudioClip> clip = list[static_cast<size_t>(track)];
    engine::Log::Info("Playing new music (" + std::string(MusicTypeName(type)) + ") <COLOR=#DDFF99>" +
                      (clip ? clip->name() : std::string("null")) + "</COLOR>");
    const bool fade = definition->fadeBetweenTracks;
    if (fade) co_await FadeOut();
    // The source can be destroyed while the fade waits, so it is checked again after each wait.
    if (!source) co_return;
    source->Stop();
    // Set only after the fade-out, so CurrentType and CurrentTrack report the old track until the
    // swap.
    currentMusicType = type;
    currentTrack = track;
    source->SetClip(clip);
    // With music switched off, the clip and track are still stored, ready for UpdateSetting.
    if (IsEnabled() && clip) source->Play();
    if (fade)
        co_await FadeIn();
    else
        source->SetVolume(musicVolume);
}

// Both fades end at once when the target volume is 0 or less: the level could
// never grow past it.
engine::Routine KVMusicController::FadeIn() {
    if (!source) co_return;
    source->SetVolume(0);
    float level = 0;
    while (musicVolume > 0 && level <= musicVolume) {
        co_await engine::NextFrame{};
        if (!source) co_return;
        // Scaling by musicVolume keeps the fade at about one second for any level: at volume 0.8,
        // a frame of 0.02 s adds 0.016, which takes 50 frames.
        level += engine::Time::deltaTime() * musicVolume / kFadeDuration;
        source->SetVolume(level);
    }
}

engine::Routine KVMusicController::FadeOut() {
    float level = 0;
    while (musicVolume > 0 && level <= musicVolume) {
        co_await engine::NextFrame{};
        if (!source) co_return;
        level += engine::Time::deltaTime() * musicVolume / kFadeDuration;
        // The fall starts at musicVolume, whatever level the source had before.
        source->SetVolume(musicVolume - level);
    }
    if (source) source->Stop();
}
