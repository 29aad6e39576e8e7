/*
 * Checks sound at three levels: WAV bytes decoded into clips, sources that start, pause and end on
 * the engine clock, and the mixer that turns playing voices into stereo blocks. Clip tests hand
 * the decoder byte images built in memory, while source tests step simulated time and read the
 * source's state back. Mixer tests install a capturing output first, then step and look at the
 * newest block. The output and the play history are reached through static calls, so the fixture
 * drops the output after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"
#include "tests/support/EngineFixture.h"
#include "HbTestPaths.h"

using namespace engine;

namespace {

// A clip holding one constant value, so mixed output is easy to predict.
std::shared_ptr<AudioClip> Dc(const std::string& name, float seconds, float value, int rate = 1000) {
    // The sample count is cut to a whole number: 0.5 s at the default rate gives 500 samples, 0.25
    // s at 4000 gives 1000.
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * rate), value), 1, rate);
}

// Takes the place of a sound device and keeps just the newest block, since each Submit overwrites
// the one before. Read a block before stepping again.
class CaptureOutput : public AudioOutput {
public:
    int sampleRate() const override { return 6000; }  // 100 frames per 1/60 s step
    void Submit(const float* stereo, int frames) override {
        // Samples are interleaved left then right, two floats to a frame, so a 100-frame block
        // fills 200 floats.
        last.assign(stereo, stereo + 2 * frames);
        submitted += frames;
    }
    std::vector<float> last;
    int submitted = 0;
};

class AudioTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // The output goes before the base fixture is torn down; a reference handed out by
        // Capture() must not be used after this.
        AudioSystem::SetOutput(nullptr);
        EngineTest::TearDown();
    }
    AudioSource& NewSource(const char* name = "speaker") {
        auto& src = GameObject::Create(name)->AddComponent<AudioSource>();
        // With this off, a source plays just when a test asks it to, which keeps isPlaying and the
        // history predictable.
        src.SetPlayOnAwake(false);
        return src;
    }
    CaptureOutput& Capture() {
        auto out = std::make_unique<CaptureOutput>();
        // Taken before the move, which leaves the local unique_ptr null; ownership passes to
        // AudioSystem.
        auto* raw = out.get();
        AudioSystem::SetOutput(std::move(out));
        return *raw;
    }
};

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
// A literal with embedded NULs, without its terminator.
template <size_t N>
std::vector<uint8_t> Raw(const char (&s)[N]) {
    // N counts the literal's terminator, hence the minus one. Passing the literal through
    // std::string would stop at its first embedded NUL.
    return {s, s + N - 1};
}

// A minimal WAV image with the given format fields and sample bytes.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& samples) {
    // WAV numbers are little-endian, so the lowest byte goes first: 16 is written as the bytes 16,
    // 0, 0, 0.
    auto put32 = [](std::vector<uint8_t>& o, uint32_t v) {
        for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [](std::vector<uint8_t>& o, uint16_t v) {
        o.push_back(static_cast<uint8_t>(v));
        o.push_back(static_cast<uint8_t>(v >> 8));
    };
    std::vector<uint8_t> o = Bytes("RIFF");
    // Counts the bytes after this field: 4 for WAVE, 8 + 16 for the format chunk and 8 for the
    // data chunk's header make 36, plus the samples.
    put32(o, static_cast<uint32_t>(36 + samples.size()));
    for (char c : std::string("WAVEfmt ")) o.push_back(static_cast<uint8_t>(c));
    put32(o, 16);
    put16(o, format);
    put16(o, channels);
    put32(o, rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 100 Hz gives 400 and 4.
    put32(o, rate * channels * bits / 8);
    put16(o, static_cast<uint16_t>(channels * bits / 8));
    put16(o, bits);
    for (char c : std::string("data")) o.push_back(static_cast<uint8_t>(c));
    put32(o, static_cast<uint32_t>(samples.size()));
    o.insert(o.end(), samples.begin(), samples.end());
    return o;
}

}  // namespace

// ---- clips ----

TEST(AudioClipWav, RoundTripsThroughSixteenBitPcm) {
    std::vector<float> stereo{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    auto clip = AudioClip::Create("tone", stereo, 2, 8000);
    ASSERT_TRUE(clip);
    auto back = AudioClip::FromWav("tone", clip->ToWav16());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 8000);
    EXPECT_EQ(back->samples(), 3);
    EXPECT_FLOAT_EQ(back->length(), 3.0f / 8000);
    // The tolerance is about two 16-bit steps of 1/32768, which leaves room for rounding and for a
    // full-scale 1.0 that lands one step short.
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 2; ++c) EXPECT_NEAR(back->Sample(f, c), stereo[f * 2 + c], 1.0f / 16000);
}

TEST(AudioClipWav, DecodesEightBitAndFloatSamples) {
    // Eight-bit WAV samples are unsigned around 128, so 0 maps to -1 and 128 to silence. The top
    // value 255 is 127/128, about 0.992, hence the looser check below.
    auto u8 = AudioClip::FromWav("u8", Wav(1, 1, 100, 8, {0, 128, 255}));
    ASSERT_TRUE(u8);
    EXPECT_FLOAT_EQ(u8->Sample(0, 0), -1.0f);
    EXPECT_FLOAT_EQ(u8->Sample(1, 0), 0.0f);
    EXPECT_NEAR(u8->Sample(2, 0), 1.0f, 0.01f);

    float values[2] = {0.75f, -0.25f};
    std::vector<uint8_t> raw(sizeof values);
    std::memcpy(raw.data(), values, sizeof values);
    auto f32 = AudioClip::FromWav("f32", Wav(3, 1, 100, 32, raw));
    ASSERT_TRUE(f32);
    EXPECT_FLOAT_EQ(f32->Sample(0, 0), 0.75f);
    EXPECT_FLOAT_EQ(f32->Sample(1, 0), -0.25f);
}

TEST(AudioClipWav, RefusesWhatIsNotPlayableWav) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    std::vector<uint8_t> noData = Wav(1, 1, 100, 16, {});
    // The RIFF header takes 12 bytes and the format chunk 24, so cutting at 36 removes the data
    // chunk's own header too.
    noData.resize(36);  // header and format only
    // The format chunk claims 0x40 = 64 bytes, but the image ends right after that size field. Raw
    // is needed because the sizes contain NULs.
    std::vector<uint8_t> truncatedFmt = Raw("RIFF\x20\0\0\0WAVEfmt \x40\0\0\0");
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", Bytes("hello, this is not a sound file"), "not a RIFF/WAVE file"},
        {"no data chunk", noData, "no data chunk"},
        {"format chunk overruns the file", truncatedFmt, "bad format chunk"},
        {"compressed samples", Wav(2, 1, 100, 4, {1, 2, 3, 4}), "unsupported sample format"},
        {"twelve-bit pcm", Wav(1, 1, 100, 12, {1, 2, 3, 4}), "unsupported sample format"},
        {"no channels", Wav(1, 0, 100, 16, {1, 2}), "bad channel count or sample rate"},
        {"no sample rate", Wav(1, 1, 0, 16, {1, 2}), "bad channel count or sample rate"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by the previous one can't satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav("x", c.bytes, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(AudioClipWav, KeepsTheWholeFramesOfATruncatedDataChunk) {
    auto bytes = Wav(1, 2, 100, 16, {1, 0, 2, 0, 3, 0, 4, 0});
    // Two 4-byte frames less 3 bytes leave 5: one whole frame and a stray byte, while the chunk
    // header still claims 8.
    bytes.erase(bytes.end() - 3, bytes.end());  // the second frame is cut short
    auto clip = AudioClip::FromWav("cut", bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 1);
}

TEST_F(AudioTest, LoadsWavFromContentByPathWithoutExtension) {
    auto clip = Dc("ignored", 0.25f, 0.5f, 4000);
    auto wav = clip->ToWav16();
    WriteContent("sounds/beep.wav", std::string(wav.begin(), wav.end()));
    // Empties the cache so that the first Load has to read the file just written. The name then
    // comes from the path, not from the clip that was encoded.
    AudioClip::ClearCache();

    auto loaded = AudioClip::Load("sounds/beep");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), "beep");
    EXPECT_FLOAT_EQ(loaded->length(), 0.25f);
    EXPECT_EQ(AudioClip::Load("sounds/beep"), loaded);  // kept

    EXPECT_FALSE(AudioClip::Load("sounds/missing"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "AudioClip not found: sounds/missing"));
    EXPECT_FALSE(AudioClip::Load("../outside"));
}

TEST_F(AudioTest, PackagedSoundsLoad) {
    // Points loading at the real content folder; the length limits below catch empty or absurdly
    // long sounds.
    Resources::SetContentRoot(HB_CONTENT_DIR);
    for (const char* name : {"click", "coin", "correct", "wrong", "whoosh", "level_up", "music_lobby"}) {
        auto clip = AudioClip::Load(std::string("sounds/") + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 20.0f) << name;
    }
}

// ---- sources on the engine clock ----

TEST_F(AudioTest, OneShotEndsAfterClipLengthScaledByPitch) {
    struct Case {
        float pitch;
        double endsAt;
    };
    // A clip lasts its length divided by pitch: 0.5 s at pitch 2 is 0.25 s, or 15 steps. Checking
    // one step before the end and again at it pins the exact step.
    for (Case c : {Case{1.0f, 0.5}, Case{2.0f, 0.25}, Case{0.5f, 1.0}}) {
        auto& src = NewSource();
        src.SetPitch(c.pitch);
        src.PlayOneShot(Dc("coin", 0.5f, 0.1f));
        EXPECT_TRUE(src.isPlaying());
        RunFor(c.endsAt - 1.0 / 60);
        EXPECT_TRUE(src.isPlaying()) << "pitch " << c.pitch;
        RunFor(1.0 / 60);
        EXPECT_FALSE(src.isPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(src.oneShotCount(), 0);
    }
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsThemAll) {
    auto& src = NewSource();
    src.PlayOneShot(Dc("a", 1.0f, 0.1f), 0.5f);
    // The half-second offset makes "a" end at 1.0 s while "b" still has half its length to go.
    RunFor(0.5);
    src.PlayOneShot(Dc("b", 1.0f, 0.1f));
    EXPECT_EQ(src.oneShotCount(), 2);
    RunFor(0.5);
    EXPECT_EQ(src.oneShotCount(), 1);  // "a" ended, "b" goes on
    EXPECT_TRUE(src.isPlaying());
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(src.oneShotCount(), 0);

    // The history records starts, oldest first, and Stop does not erase them.
    const auto& h = AudioSystem::history();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].clip, "a");
    EXPECT_TRUE(h[0].oneShot);
    EXPECT_FLOAT_EQ(h[0].volume, 0.5f);
    EXPECT_EQ(h[0].object, "speaker");
}

TEST_F(AudioTest, LoopingVoiceWrapsAndPlainVoiceEnds) {
    auto& src = NewSource();
    src.SetClip(Dc("music", 1.0f, 0.1f));
    src.SetLoop(true);
    src.Play();
    RunFor(2.5);
    EXPECT_TRUE(src.isPlaying());
    // 2.5 s through a 1 s clip is two full passes and a half, so the position reads 0.5. Turning
    // the loop off then lets the current pass run out.
    EXPECT_NEAR(src.time(), 0.5f, 1e-3f);

    src.SetLoop(false);
    RunFor(0.5);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, PauseHoldsTimeAndUnPauseResumes) {
    auto& src = NewSource();
    src.SetClip(Dc("music", 1.0f, 0.1f));
    src.Play();
    RunFor(0.25);
    src.Pause();
    EXPECT_FALSE(src.isPlaying());
    // Longer than the whole clip, so a pause that let time pass would be noticed. After UnPause
    // the remaining 0.75 s ends the voice.
    RunFor(1.0);
    EXPECT_NEAR(src.time(), 0.25f, 1e-3f);
    src.UnPause();
    EXPECT_TRUE(src.isPlaying());
    RunFor(0.75);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, PlayRestartsAndSeekSetsTheStart) {
    auto& src = NewSource();
    src.SetClip(Dc("music", 1.0f, 0.1f));
    // The seek is set while nothing plays and is used up by the next Play; the Play after that
    // starts from zero.
    src.SetTime(0.75f);
    src.Play();
    RunFor(0.25);
    EXPECT_FALSE(src.isPlaying());  // started three quarters in
    src.Play();
    RunFor(0.5);
    EXPECT_NEAR(src.time(), 0.5f, 1e-3f);
    src.Play();  // from the beginning again
    EXPECT_FLOAT_EQ(src.time(), 0.0f);
}

TEST_F(AudioTest, TimeScaleDoesNotSlowSound) {
    auto& src = NewSource();
    src.PlayOneShot(Dc("coin", 0.5f, 0.1f));
    // Scaled time now stands still, yet the clip must still end after 0.5 s, so voices have to
    // advance on unscaled time.
    Time::SetTimeScale(0);
    RunFor(0.5);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, MutedSourcePlaysSilently) {
    auto& out = Capture();
    auto& src = NewSource();
    src.SetMute(true);
    src.PlayOneShot(Dc("coin", 1.0f, 0.5f));
    // A muted voice still advances and the output still gets full blocks, just filled with zeros.
    Step(2);
    EXPECT_TRUE(src.isPlaying());
    ASSERT_EQ(out.last.size(), 200u);
    for (float s : out.last) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(AudioSystem::history().back().muted);
}

TEST_F(AudioTest, MixerSumsVoicesScalesByVolumesAndClamps) {
    auto& out = Capture();
    auto& a = NewSource("a");
    // Two sources on one object, to show that each component is mixed as a voice holder of its
    // own.
    auto& b = a.gameObject().AddComponent<AudioSource>();
    b.SetPlayOnAwake(false);
    EXPECT_EQ(a.gameObject().GetComponents<AudioSource>().size(), 2u);

    a.SetVolume(0.5f);
    a.PlayOneShot(Dc("x", 1.0f, 0.6f));
    Step(2);
    EXPECT_NEAR(out.last[0], 0.3f, 1e-4f);
    EXPECT_NEAR(out.last[1], 0.3f, 1e-4f);  // mono feeds both sides

    // The call's own volume scales this sound: 0.6 * 0.5 = 0.3, added to the 0.3 already playing.
    b.PlayOneShot(Dc("y", 1.0f, 0.6f), 0.5f);
    Step(2);
    EXPECT_NEAR(out.last[0], 0.6f, 1e-4f);

    AudioListener::SetVolume(0.5f);
    Step();
    EXPECT_NEAR(out.last[0], 0.3f, 1e-4f);

    AudioListener::SetVolume(1.0f);
    // A source's volume also reaches sounds already running, so "x" rises from 0.3 to 0.6.
    a.SetVolume(1.0f);
    b.PlayOneShot(Dc("z", 1.0f, 0.9f));
    Step(2);
    EXPECT_FLOAT_EQ(out.last[0], 1.0f);  // 0.6 + 0.3 + 0.9, clamped
}

TEST_F(AudioTest, MixerPlaysStereoClipsPerSideAndStopsAtTheClipEnd) {
    auto& out = Capture();
    auto& src = NewSource();
    std::vector<float> lr;
    for (int i = 0; i < 15; ++i) lr.insert(lr.end(), {0.25f, -0.5f});
    src.PlayOneShot(AudioClip::Create("lr", lr, 2, 1000));  // 15 ms: shorter than a frame
    Step();
    ASSERT_EQ(out.last.size(), 200u);
    EXPECT_FLOAT_EQ(out.last[0], 0.25f);
    EXPECT_FLOAT_EQ(out.last[1], -0.5f);
    // 15 ms at 6000 frames per second is 90 frames; the rest of the block is silent.
    EXPECT_FLOAT_EQ(out.last[2 * 89], 0.25f);
    // Index 2 * 90 is the left sample of frame 90, the first one past the clip's end.
    EXPECT_FLOAT_EQ(out.last[2 * 90], 0.0f);
    Step();
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, ListenerPauseHoldsEverySource) {
    auto& src = NewSource();
    src.PlayOneShot(Dc("coin", 0.5f, 0.1f));
    AudioListener::SetPause(true);
    // Twice the clip's length passes while paused, and the full 0.5 s is still left to play
    // afterwards.
    RunFor(1.0);
    EXPECT_EQ(src.oneShotCount(), 1);
    AudioListener::SetPause(false);
    RunFor(0.5);
    EXPECT_EQ(src.oneShotCount(), 0);
}

TEST_F(AudioTest, DisabledSourcesDoNotPlayAndDeactivationStops) {
    auto& src = NewSource();
    src.SetClip(Dc("music", 1.0f, 0.1f));
    src.SetEnabled(false);
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Can not play a disabled audio source"));

    src.SetEnabled(true);
    src.Play();
    src.PlayOneShot(Dc("coin", 1.0f, 0.1f));
    // Deactivating the object ends the clip voice and the one-shot alike.
    src.gameObject().SetActive(false);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(src.oneShotCount(), 0);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheObjectBecomesActive) {
    // Built by hand because NewSource turns play on awake off. The object stays inactive until the
    // clip is set, so activation finds something to play.
    auto* go = GameObject::Create("bgm");
    go->SetActive(false);
    auto& src = go->AddComponent<AudioSource>();
    src.SetClip(Dc("music", 1.0f, 0.1f));
    EXPECT_FALSE(src.isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(src.isPlaying());
}

TEST_F(AudioTest, NullOneShotWarnsAndPlaysNothing) {
    auto& src = NewSource();
    src.PlayOneShot(nullptr);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(AudioSystem::history().empty());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "PlayOneShot"));
}

TEST_F(AudioTest, SoundDeviceTakesTheMixWhereOneExists) {
    // The dummy driver stands for a sound card on machines without one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string note;
    // The note is filled by OpenDevice and printed if opening fails.
    ASSERT_TRUE(AudioSystem::OpenDevice(&note)) << note;
    ASSERT_TRUE(AudioSystem::output());
    EXPECT_GT(AudioSystem::output()->sampleRate(), 0);
    auto& src = NewSource();
    src.PlayOneShot(Dc("coin", 0.25f, 0.5f));
    // Twice the clip's length, so the sound must be over with a real output attached as well.
    RunFor(0.5);
    EXPECT_FALSE(src.isPlaying());
    AudioSystem::SetOutput(nullptr);  // closes the device
}
