#pragma once
// Plays a video by URL or packaged clip without decoding it: preparing checks
// that the source can be found and reads its length, playing runs the clock
// for that length and reports the end. The picture is a generated placeholder
// frame (a play symbol), shown on a target raw image.
//
// Sources: "http://..." and "https://..." are taken as playable with the
// default length; a path under the content folder ("videos/intro.mp4", with or
// without extension, or a "file://" URL inside the content folder) must exist
// and may have a sidecar "videos/intro.json": {"length": 12.5, "frameRate": 30,
// "width": 640, "height": 360}. Anything else fails preparation. Outcomes arrive
// after a short simulated delay on the unscaled clock, never inside the call.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/media/OwnedEvent.h"

namespace engine {

namespace render {
class Texture;
}
class RawImage;

enum class VideoSource { Url, VideoClip };

class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    VideoSource source() const { return source_; }
    void SetSource(VideoSource s);
    const std::string& url() const { return url_; }
    // A new source stops the player and drops its preparation.
    void SetUrl(std::string url);
    // A content path, used when the source is VideoClip.
    const std::string& clip() const { return clip_; }
    void SetClip(std::string path);

    void Prepare();
    bool isPrepared() const { return prepared_; }
    bool isPreparing() const { return preparing_; }
    // Prepares first when needed, then plays. From the end it starts over.
    void Play();
    void Pause();
    // Back to the start, unprepared.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    double time() const { return time_; }
    void SetTime(double seconds);  // clamped to the length
    int64_t frame() const;
    void SetFrame(int64_t frame);
    uint64_t frameCount() const;
    double frameRate() const { return frameRate_; }
    double length() const { return prepared_ ? length_ : 0.0; }
    int width() const { return prepared_ ? width_ : 0; }
    int height() const { return prepared_ ? height_ : 0; }

    bool isLooping() const { return looping_; }
    void SetLooping(bool v) { looping_ = v; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }

    // The current picture (null until prepared).
    std::shared_ptr<const render::Texture> texture() const;
    // The raw image that shows the picture once prepared (not owned).
    void SetTargetImage(RawImage* image);

    Event<VideoPlayer&>& prepareCompleted() { return prepareCompleted_.get(); }
    Event<VideoPlayer&>& started() { return started_.get(); }
    Event<VideoPlayer&>& loopPointReached() { return loopPointReached_.get(); }
    Event<VideoPlayer&, const std::string&>& errorReceived() { return errorReceived_.get(); }

    // Seconds preparation takes (default 0.1) and the length of sources that
    // name none (default 10).
    static double prepareDelay();
    static void SetPrepareDelay(double seconds);
    static double defaultLength();
    static void SetDefaultLength(double seconds);
    // The placeholder picture.
    static std::shared_ptr<const render::Texture> PlaceholderFrame();

    void CopyStateFrom(const Component& original) override;

    static void TickAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Probe {
        bool ok = false;
        std::string error;
        double length = 0, frameRate = 30;
        int width = 640, height = 360;
    };
    Probe Resolve() const;
    void FinishPreparing();
    void StartPlaying();
    void Advance(double dt);

    VideoSource source_ = VideoSource::Url;
    std::string url_;
    std::string clip_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playAfterPrepare_ = false;
    double prepareDue_ = 0;
    Probe pending_;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    double length_ = 0;
    double frameRate_ = 30;
    int width_ = 0, height_ = 0;
    int startFrame_ = -1;
    bool looping_ = false;
    bool playOnAwake_ = false;
    Ref<RawImage> target_;
    OwnedEvent<VideoPlayer&> prepareCompleted_, started_, loopPointReached_;
    OwnedEvent<VideoPlayer&, const std::string&> errorReceived_;
};

}  // namespace engine
