/*
 * Tracks enabled sources, mixes their voices into one stereo block per frame and moves the voices
 * along the clock. Enabling a source registers it in a shared static state, which also holds the
 * output, the listener settings and the play history. Play and PlayOneShot only create voices;
 * TickAll later mixes them and then advances them, in that order.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/MediaSystem.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {

constexpr size_t kHistoryLimit = 512;
// Above this much queued sound a block is dropped instead of adding latency.
constexpr double kMaxQueuedSeconds = 0.25;

struct AudioState {
    // Plain pointers, not owned: OnEnable adds a source, and OnDisable and the destructor remove
    // it.
    std::vector<AudioSource*> sources;
    std::deque<AudioPlayRecord> history;
    std::unique_ptr<AudioOutput> output;
    float listenerVolume = 1;
    bool listenerPause = false;
    double mixCarry = 0;  // fraction of an output frame left from the last block
    std::vector<float> block;
};

AudioState& S() {
    static AudioState state;
    return state;
}

}  // namespace

// ---------------------------------------------------------------------------
// AudioSource

namespace {
void Untrack(AudioSource* src) {
    auto& v = S().sources;
    v.erase(std::remove(v.begin(), v.end(), src), v.end());
}
}  // namespace

AudioSource::AudioSource() = default;

// Without this, TickAll could follow a pointer to a destroyed source. Untracking a source that is
// not listed does nothing.
AudioSource::~AudioSource() { Untrack(this); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its main voice playing.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    main_.reset();
    // A pending seek was meant for the previous clip.
    seek_ = 0;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + gameObject().name() + ")");
        return;
    }
    // Cleared before the clip check, so Play without a clip still resumes paused one-shots.
    paused_ = false;
    if (!clip_) {
        Log::Warning("AudioSource.Play: no clip on " + gameObject().name());
        return;
    }
    // Replaces a running main voice and leaves one-shots alone. The voice holds its own reference
    // to the clip.
    main_ = std::make_unique<Voice>(Voice{clip_, std::clamp(seek_, 0.0, static_cast<double>(clip_->length())), 1,
                                          Time::frameCount()});
    // The seek is used once; the following Play starts at 0.
    seek_ = 0;
    Record(*clip_, false, volume_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource.PlayOneShot was called with no clip (" + gameObject().name() + ")");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + gameObject().name() + ")");
        return;
    }
    volumeScale = std::max(0.0f, volumeScale);
    // Must come before the push, which moves the clip pointer away. A one-shot added to a paused
    // source does not lift the pause; it waits with the others.
    Record(*clip, true, volume_ * volumeScale);
    oneShots_.push_back(Voice{std::move(clip), 0, volumeScale, Time::frameCount()});
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
    paused_ = false;
    seek_ = 0;
}

void AudioSource::Pause() {
    // With no voices there is nothing to hold, so an idle source does not become paused.
    if (main_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }

// NaN and infinity become 0 here, whereas SetPitch falls back to 1.
void AudioSource::SetVolume(float value) { volume_ = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f); }

void AudioSource::SetPitch(float value) { pitch_ = std::clamp(std::isfinite(value) ? value : 1.0f, 0.0f, 3.0f); }

// With no main voice this reports the pending seek.
float AudioSource::time() const { return static_cast<float>(main_ ? main_->position : seek_); }

void AudioSource::SetTime(float seconds) {
    // Without a clip the length is 0, so any seek collapses to 0.
    double len = clip_ ? clip_->length() : 0.0;
    double t = std::clamp(std::isfinite(seconds) ? static_cast<double>(seconds) : 0.0, 0.0, len);
    if (main_)
        main_->position = t;
    else
        seek_ = t;
}

// Copies settings only: voices, the pause and a pending seek stay behind. A component of another
// type is ignored.
void AudioSource::CopyStateFrom(const Component& original) {
    const auto* o = dynamic_cast<const AudioSource*>(&original);
    if (!o) return;
    clip_ = o->clip_;
    loop_ = o->loop_;
    volume_ = o->volume_;
    pitch_ = o->pitch_;
    mute_ = o->mute_;
    playOnAwake_ = o->playOnAwake_;
}

void AudioSource::OnEnable() {
    MediaSystem::Install();
    auto& v = S().sources;
    // Keeps a source from being listed twice, which would mix and advance it twice per frame.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    // Runs on every enable, not just the first.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Untrack(this);
}

void AudioSource::Record(const AudioClip& clip, bool oneShot, float volume) const {
    auto& h = S().history;
    h.push_back({clip.name(), gameObject().name(), oneShot, volume, pitch_, mute_, Time::frameCount()});
    while (h.size() > kHistoryLimit) h.pop_front();
}

bool AudioSource::Advance(Voice& v, double dt, bool looping) const {
    // MixVoice skips a voice under the same condition. The two tests must agree, or a new voice
    // would lose its opening or repeat it.
    if (v.startFrame >= Time::frameCount()) return true;  // started this frame: runs from the next
    const double len = v.clip->length();
    v.position += dt * pitch_;
    if (v.position + Time::kEpsilon < len) return true;
    if (!looping) return false;
    v.position = MediaSystem::Wrap(v.position, len);
    return true;
}

void AudioSource::MixVoice(const Voice& v, bool looping, float* stereo, int frames, int rate, float gain) const {
    const AudioClip& c = *v.clip;
    const int n = c.samples();
    if (n == 0 || gain <= 0 || v.startFrame >= Time::frameCount()) return;
    // Clip samples per output frame: a 22050 clip at pitch 1 into a 44100 output steps by 0.5, so
    // each sample is used twice. No interpolation is done.
    const double step = static_cast<double>(c.frequency()) * pitch_ / rate;
    const double start = v.position * c.frequency();
    const bool stereoClip = c.channels() >= 2;
    for (int i = 0; i < frames; ++i) {
        // The small bias keeps exact sample boundaries from rounding down a sample.
        int idx = static_cast<int>(start + i * step + 1e-7);
        if (idx >= n) {
            if (!looping) break;
            // For a looping clip of 1000 samples, index 1003 reads sample 3, so the loop continues
            // within the block.
            idx %= n;
        }
        float l = c.Sample(idx, 0);
        float r = stereoClip ? c.Sample(idx, 1) : l;
        stereo[2 * i] += l * gain;
        stereo[2 * i + 1] += r * gain;
    }
}

void AudioSource::Mix(float* stereo, int frames, int rate, float gain) const {
    // Mute only skips the mixing; TickAll still advances the voices.
    if (mute_ || paused_) return;
    if (main_) MixVoice(*main_, loop_, stereo, frames, rate, gain * volume_);
    for (const Voice& v : oneShots_) MixVoice(v, false, stereo, frames, rate, gain * volume_ * v.volumeScale);
}

void AudioSource::TickAll() {
    auto& s = S();
    const double dt = MediaSystem::DeltaTime(true);

    // Mix from the positions the voices have at the start of this frame's block.
    if (s.output && !s.listenerPause) {
        const int rate = s.output->sampleRate();
        // The carry keeps rounding from losing frames over time: 0.016 s at 44100 is 705.6, giving
        // 705 frames now and 706 next time.
        double want = dt * rate + s.mixCarry;
        int frames = static_cast<int>(want);
        s.mixCarry = want - frames;
        // When a block is dropped, the voices still advance below, so they keep to the clock
        // rather than to the device.
        if (frames > 0 && s.output->queuedSeconds() < kMaxQueuedSeconds) {
            s.block.assign(static_cast<size_t>(frames) * 2, 0.0f);
            for (AudioSource* src : s.sources)
                if (src->isActiveAndEnabled()) src->Mix(s.block.data(), frames, rate, s.listenerVolume);
            // Voices are summed without limit, so two at 0.8 reach 1.6 and are cut to 1.
            for (float& x : s.block) x = std::clamp(x, -1.0f, 1.0f);
            s.output->Submit(s.block.data(), frames);
        }
    }

    // A listener pause stops both mixing and advancing, so voices resume where they were.
    if (s.listenerPause) return;
    for (AudioSource* src : s.sources) {
        if (src->paused_ || !src->isActiveAndEnabled()) continue;
        if (src->main_ && !src->Advance(*src->main_, dt, src->loop_)) src->main_.reset();
        auto& shots = src->oneShots_;
        // Advances each one-shot once and drops those that have ended in the same pass.
        shots.erase(std::remove_if(shots.begin(), shots.end(),
                                   [&](Voice& v) { return !src->Advance(v, dt, false); }),
                    shots.end());
    }
}

// ---------------------------------------------------------------------------
// AudioListener

float AudioListener::volume() { return S().listenerVolume; }
void AudioListener::SetVolume(float value) {
    MediaSystem::Install();
    S().listenerVolume = std::clamp(std::isfinite(value) ? value : 1.0f, 0.0f, 1.0f);
}
bool AudioListener::pause() { return S().listenerPause; }
void AudioListener::SetPause(bool value) {
    MediaSystem::Install();
    S().listenerPause = value;
}

// ---------------------------------------------------------------------------
// AudioSystem

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    S().output = std::move(output);
    // The carried fraction was counted at the previous output's rate.
    S().mixCarry = 0;
}

AudioOutput* AudioSystem::output() { return S().output.get(); }

bool AudioSystem::OpenDevice(std::string* note) {
    auto out = SdlAudioOutput::Open(note);
    if (!out) return false;
    SetOutput(std::move(out));
    return true;
}

const std::deque<AudioPlayRecord>& AudioSystem::history() { return S().history; }
void AudioSystem::ClearHistory() { S().history.clear(); }

// Leaves the output and the registered sources in place.
void AudioSystem::Reset() {
    auto& s = S();
    s.history.clear();
    s.listenerVolume = 1;
    s.listenerPause = false;
    s.mixCarry = 0;
}

}  // namespace engine
