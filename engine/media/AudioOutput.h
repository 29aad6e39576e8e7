#pragma once
// Where mixed sound goes. The mixer sums every audible voice of the frame into
// interleaved stereo float frames, clamps them to [-1, 1] and submits them.
// Without an output nothing is mixed (tests, headless runs); what played is
// still recorded (AudioSystem::history).
#include <memory>
#include <string>

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Stereo frames per second the output wants.
    virtual int sampleRate() const = 0;
    // `frames` stereo frames, left and right interleaved.
    virtual void Submit(const float* stereo, int frames) = 0;
    // Sound handed over and not yet heard; the mixer drops a block rather than
    // let this grow past a fraction of a second.
    virtual double queuedSeconds() const { return 0; }
};

// The sound device through SDL, fed from the frame loop (no audio thread of our
// own). Null, with the reason in `note`, when no device can be opened.
class SdlAudioOutput final : public AudioOutput {
public:
    static std::unique_ptr<SdlAudioOutput> Open(std::string* note = nullptr, int sampleRate = 44100);
    ~SdlAudioOutput() override;
    int sampleRate() const override { return rate_; }
    void Submit(const float* stereo, int frames) override;
    double queuedSeconds() const override;

private:
    SdlAudioOutput(unsigned device, int rate) : device_(device), rate_(rate) {}
    unsigned device_;
    int rate_;
};

}  // namespace engine
