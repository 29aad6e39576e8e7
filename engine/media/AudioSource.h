#pragma once
// Audio sources play clips on the engine clock: a source has one main voice
// (Play, looping or not) and any number of overlapping one-shots
// (PlayOneShot). A voice ends once its clip's length has elapsed on the
// unscaled clock (times pitch); isPlaying is true while any voice runs and the
// source is not paused. Mute keeps voices running, silent. Several sources may
// sit on one object; disabling a source or its object stops it.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

class AudioClip;
class AudioOutput;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the main voice (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Starts the main voice from the beginning (from `time` once set), and
    // resumes a paused source. Warns and does nothing on a disabled source or
    // without a clip.
    void Play();
    // Plays `clip` once over whatever the source already plays. volumeScale
    // multiplies the source volume for this voice.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Ends every voice.
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // One-shot voices still running.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    float volume() const { return volume_; }
    void SetVolume(float value);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float value);   // clamped to [0, 3]
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    // Position of the main voice in seconds; setting it seeks (clamped to the clip).
    float time() const;
    void SetTime(float seconds);

    void CopyStateFrom(const Component& original) override;

    // The frame loop's step (MediaSystem): advances voices and mixes them.
    static void TickAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
        int startFrame = 0;
    };
    // False when the voice has ended.
    bool Advance(Voice& v, double dt, bool looping) const;
    void Mix(float* stereo, int frames, int rate, float gain) const;
    void MixVoice(const Voice& v, bool looping, float* stereo, int frames, int rate, float gain) const;
    void Record(const AudioClip& clip, bool oneShot, float volume) const;

    std::shared_ptr<AudioClip> clip_;
    std::unique_ptr<Voice> main_;
    std::vector<Voice> oneShots_;
    double seek_ = 0;  // where the next Play starts
    bool paused_ = false;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = true;
};

// The ears of the scene: a master volume and a pause for every source. The
// component marks where the listener is; the settings are global.
class AudioListener : public Behaviour {
public:
    static float volume();
    static void SetVolume(float value);  // clamped to [0, 1]
    // Paused sources keep their voices and resume when the pause lifts.
    static bool pause();
    static void SetPause(bool value);
};

// One line per voice started, for tests and diagnostics.
struct AudioPlayRecord {
    std::string clip;
    std::string object;  // the source's object
    bool oneShot = false;
    float volume = 1;    // source volume × one-shot scale
    float pitch = 1;
    bool muted = false;
    int frame = 0;       // Time::frameCount when it started
};

class AudioSystem {
public:
    // Null turns mixing off. The output is kept across engines.
    static void SetOutput(std::unique_ptr<AudioOutput> output);
    static AudioOutput* output();
    // Opens the sound device; false (reason in `note`) leaves the output unchanged.
    static bool OpenDevice(std::string* note = nullptr);

    // The last 512 voices started, oldest first.
    static const std::deque<AudioPlayRecord>& history();
    static void ClearHistory();
    // Resets the listener settings and history (a new engine does this).
    static void Reset();
};

}  // namespace engine
