#pragma once
// Sound data: interleaved float samples in [-1, 1] with a name, a channel count
// and a sample rate. Clips are immutable once made and shared by the sources
// that play them.
//
// Load finds a WAV file under the content root by path without extension
// ("sounds/click") and keeps it for later loads; a missing or unreadable file
// gives null and one log line. Generated clips (tests, tones) come from Create.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Null (and an error line) when channels or frequency are not positive.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency);
    // Silence of the given length; for clips that only need a duration.
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int frequency = 22050);
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Decodes a WAV file image (PCM 8/16/24/32-bit or 32-bit float). Null with
    // the reason in `error` when it is not one.
    static std::shared_ptr<AudioClip> FromWav(std::string name, const std::vector<std::uint8_t>& bytes,
                                              std::string* error = nullptr);
    // Forgets the clips Load kept.
    static void ClearCache();

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int samples() const { return frames_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }
    const std::vector<float>& data() const { return data_; }
    // One channel's sample at a frame; 0 outside the clip.
    float Sample(int frame, int channel) const;

    // A 16-bit PCM WAV image of the clip (the sound generator and tests use it).
    std::vector<std::uint8_t> ToWav16() const;

private:
    AudioClip() = default;
    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    std::vector<float> data_;
};

}  // namespace engine
