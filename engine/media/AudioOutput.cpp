/*
 * Opens an SDL device in queue mode and feeds it stereo float frames. Open primes the queue before
 * playback starts, and the destructor undoes what Open set up.
 */
#include "engine/media/AudioOutput.h"

#include <SDL.h>

#include <vector>

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string* note, int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (note) *note = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the frame loop
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (note) *note = std::string("no audio device: ") + SDL_GetError();
        // Balances the successful init above, since no object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto out = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, have.freq));
    // A short lead of silence absorbs frame-time jitter.
    std::vector<float> lead(static_cast<size_t>(have.freq / 20) * 2, 0.0f);
    // At 44100 this queues 2205 frames, or 50 ms, before the device is unpaused.
    out->Submit(lead.data(), static_cast<int>(lead.size() / 2));
    SDL_PauseAudioDevice(device, 0);
    if (note) note->clear();
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Submit(const float* stereo, int frames) {
    // SDL copies the queued bytes, so the caller may reuse its buffer at once.
    if (frames > 0) SDL_QueueAudio(device_, stereo, static_cast<Uint32>(frames) * 2 * sizeof(float));
}

double SdlAudioOutput::queuedSeconds() const {
    return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / (2.0 * sizeof(float) * rate_);
}

}  // namespace engine
