/*
 * Turns WAV bytes into float sample clips and back. Load resolves a path, checks the cache and
 * otherwise hands the bytes to FromWav, which walks the chunks, validates the format and decodes
 * through ReadSample. FromWav and Silent both finish in Create, so its checks and frame trimming
 * apply to every clip. The cache is one static map shared by Load and ClearCache.
 */
#include "engine/media/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// Assembles little-endian values byte by byte, so neither host byte order nor alignment matters;
// bytes 01 02 00 00 give 513.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The array type accepts just four-character literals; the terminating zero is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Writes the reason only if the caller asked for one. FromWav ignores the result and returns null
// itself.
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Raw header values; FromWav checks them before ReadSample relies on them.
struct WavFormat {
    uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

// Reads one sample of the given layout as a float in [-1, 1].
float ReadSample(const uint8_t* p, const WavFormat& f) {
    if (f.format == kFormatFloat) {
        float v;
        std::memcpy(&v, p, 4);
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    switch (f.bits) {
        // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 255 gives about
        // 0.992.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the shift back down extends the
            // sign: FF FF FF becomes -256, then -1.
            int32_t v = (p[0] << 8) | (p[1] << 16) | (static_cast<int32_t>(p[2]) << 24);
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        default: return static_cast<int32_t>(U32(p)) / 2147483648.0f;
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    if (channels <= 0 || frequency <= 0) {
        Log::Error("AudioClip.Create: channels and frequency must be positive (" + name + ")");
        return nullptr;
    }
    // The constructor is private, so make_shared could not reach it.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Drops a trailing partial frame: 7 values in 2 channels become 6, which is 3 frames. Sample
    // depends on data_ holding exactly frames_ times channels_ values. The count is taken before
    // the move empties the vector.
    interleaved.resize(interleaved.size() - interleaved.size() % channels);
    clip->frames_ = static_cast<int>(interleaved.size() / channels);
    clip->data_ = std::move(interleaved);
    return clip;
}

// Half a second at 22050 gives 11025 mono frames. A length of zero or less gives an empty clip,
// while a bad frequency still reaches Create and yields null.
std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds, int frequency) {
    size_t frames = seconds > 0 && frequency > 0 ? static_cast<size_t>(std::lround(seconds * frequency)) : 0;
    return Create(std::move(name), std::vector<float>(frames, 0.0f), 1, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto file = Resources::FindFile(path, {".wav"});
    if (!file) {
        Log::Error("AudioClip not found: " + std::string(path));
        return nullptr;
    }
    // Keyed by the resolved file, so different paths that lead to the same file share one clip.
    std::string key = file->string();
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;

    std::ifstream in(*file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::string name(path);
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    auto clip = in.bad() ? nullptr : FromWav(name, bytes, &error);
    if (!clip) {
        // FromWav sets a reason whenever it rejects the bytes, so an empty one means the stream
        // itself failed. Failures are not cached, and a later Load tries again.
        Log::Error("AudioClip could not be read: " + std::string(path) + " (" + (error.empty() ? "read error" : error) +
                   ")");
        return nullptr;
    }
    Cache()[key] = clip;
    return clip;
}

// Clips still held elsewhere stay alive through their shared pointers; the next Load of the same
// path decodes the file again.
void AudioClip::ClearCache() { Cache().clear(); }

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::vector<uint8_t>& bytes, std::string* error) {
    const size_t n = bytes.size();
    const uint8_t* b = bytes.data();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        Fail(error, "not a RIFF/WAVE file");
        return nullptr;
    }
    WavFormat fmt;
    bool haveFmt = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Requiring a whole 8-byte chunk header keeps body within n, so avail cannot wrap below zero.
    // Unknown chunks are skipped, and decoding waits until after the loop, so the format and data
    // chunks may come in either order.
    while (pos + 8 <= n) {
        const uint8_t* chunk = b + pos;
        size_t size = U32(chunk + 4);
        size_t body = pos + 8;
        size_t avail = n - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > avail) {
                Fail(error, "bad format chunk");
                return nullptr;
            }
            const uint8_t* f = b + body;
            fmt.format = U16(f);
            fmt.channels = U16(f + 2);
            // The cap keeps the unsigned rate positive once it is stored in an int.
            fmt.frequency = static_cast<int>(std::min<uint32_t>(U32(f + 4), 1u << 20));
            fmt.bits = U16(f + 14);
            // The extensible layout keeps the real format code in the first two bytes of its
            // sub-format field at offset 24. A chunk too short for that keeps the extensible code
            // and is rejected below as unsupported.
            if (fmt.format == kFormatExtensible && size >= 26) fmt.format = U16(f + 24);
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b + body;
            dataSize = std::min(size, avail);  // a truncated file keeps what it has
        }
        // Nothing can follow a chunk that claims more bytes than remain, and stopping here keeps
        // pos from running past the end.
        if (size > avail) break;
        // A 5-byte body starting at 44 puts the next header at 50.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFmt) {
        Fail(error, "no format chunk");
        return nullptr;
    }
    if (!data) {
        Fail(error, "no data chunk");
        return nullptr;
    }
    // ReadSample relies on this check: its default case assumes 32-bit PCM, and its float case
    // reads four bytes.
    bool pcm = fmt.format == kFormatPcm && (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32);
    bool flt = fmt.format == kFormatFloat && fmt.bits == 32;
    if (!pcm && !flt) {
        Fail(error, "unsupported sample format");
        return nullptr;
    }
    // At least one channel also keeps frameBytes from being zero in the division below.
    if (fmt.channels < 1 || fmt.channels > 8 || fmt.frequency < 1) {
        Fail(error, "bad channel count or sample rate");
        return nullptr;
    }
    const size_t bytesPerSample = static_cast<size_t>(fmt.bits / 8);
    const size_t frameBytes = bytesPerSample * fmt.channels;
    // Rounds down, so a cut-off last frame is never read: 10 bytes of 16-bit stereo give 2 frames.
    const size_t frames = dataSize / frameBytes;
    std::vector<float> samples;
    samples.reserve(frames * fmt.channels);
    for (size_t i = 0; i < frames * fmt.channels; ++i) samples.push_back(ReadSample(data + i * bytesPerSample, fmt));
    return Create(std::move(name), std::move(samples), fmt.channels, fmt.frequency);
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    return data_[static_cast<size_t>(frame) * channels_ + channel];
}

// Builds the 44-byte header and then the samples, in the layout FromWav reads.
std::vector<uint8_t> AudioClip::ToWav16() const {
    const uint32_t dataBytes = static_cast<uint32_t>(data_.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<uint16_t>(channels_));
    Put32(out, static_cast<uint32_t>(frequency_));
    Put32(out, static_cast<uint32_t>(frequency_ * channels_ * 2));
    Put16(out, static_cast<uint16_t>(channels_ * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : data_) {
        // Samples beyond full scale are clamped first, since they would wrap around in 16 bits.
        // 1.0 becomes 32767.
        float c = std::clamp(s, -1.0f, 1.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

}  // namespace engine
