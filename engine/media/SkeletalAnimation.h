#pragma once
// A character or effect animated by named animations on numbered tracks, each
// track playing one entry at a time with a queue behind it. Only the timing is
// kept (no bones): entries advance, loop, complete and hand over to the next
// queued entry, raising start / complete / end. It draws as its skin sprite,
// tinted by the graphic's colour.
//
// Animation names and durations are data (SkeletalData), read from JSON:
//   {"name": "chest", "skin": "shape/star",
//    "animations": {"idle": 1.0, "open": 0.8}}
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/media/OwnedEvent.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace render {
struct Sprite;
}

struct SkeletalData {
    std::string name;
    std::string skin;  // sprite name
    std::vector<std::pair<std::string, float>> animations;

    // Negative when there is no such animation.
    float Duration(std::string_view animation) const;
    static std::shared_ptr<SkeletalData> FromJson(std::string_view json, std::string* error = nullptr);
    // By resource path without extension; null and one log line when missing or malformed.
    static std::shared_ptr<SkeletalData> Load(std::string_view path);
};

class SkeletalTrackEntry {
public:
    const std::string& animation() const { return animation_; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    // Seconds of track time before it plays: while queued, counted from the
    // start of the entry before it; once current, it holds the track time.
    float delay() const { return static_cast<float>(delay_); }
    void SetDelay(float v) { delay_ = v < 0 ? 0 : v; }
    // Seconds this entry has played (its own time scale applied).
    float trackTime() const { return static_cast<float>(trackTime_); }
    void SetTrackTime(float v) { trackTime_ = v < 0 ? 0 : v; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float v) { timeScale_ = v; }
    // The part of the animation played: [animationStart, animationEnd].
    float animationStart() const { return animationStart_; }
    void SetAnimationStart(float v);
    float animationEnd() const { return animationEnd_; }
    void SetAnimationEnd(float v);
    float duration() const { return animationEnd_ - animationStart_; }
    // Where in the animation it is (wraps when looping, holds at the end otherwise).
    float animationTime() const;
    bool isComplete() const { return trackTime_ + 1e-6 >= duration(); }
    bool isCurrent() const { return current_; }

    Event<SkeletalTrackEntry&>& start() { return start_; }
    Event<SkeletalTrackEntry&>& complete() { return complete_; }
    Event<SkeletalTrackEntry&>& end() { return end_; }

private:
    friend class SkeletalAnimation;
    std::string animation_;
    int track_ = 0;
    bool loop_ = false;
    double delay_ = 0;
    double trackTime_ = 0;
    float timeScale_ = 1;
    float animationStart_ = 0;
    float animationEnd_ = 0;
    int startFrame_ = -1;
    bool current_ = false;
    bool ended_ = false;
    Event<SkeletalTrackEntry&> start_, complete_, end_;
};

class SkeletalAnimation : public Graphic {
public:
    using EntryPtr = std::shared_ptr<SkeletalTrackEntry>;

    SkeletalAnimation();
    ~SkeletalAnimation() override;

    const std::shared_ptr<const SkeletalData>& skeletonData() const { return data_; }
    // Clears every track.
    void SetSkeletonData(std::shared_ptr<const SkeletalData> data);

    // Plays `name` on the track now, replacing what plays (end is raised) and
    // dropping what was queued. Null, with an error line, for an unknown name.
    EntryPtr SetAnimation(int track, std::string_view name, bool loop);
    // Queues `name` after the track's last entry, starting `delay` seconds after
    // that entry starts; a delay of 0 or less counts from that entry's end
    // (its duration plus the delay). On an empty track it plays now, held by
    // the delay.
    EntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    // Null when the track plays nothing.
    EntryPtr GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    int queuedCount(int track) const;

    // Multiplies every entry's time.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float v) { timeScale_ = v; }
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool v) { unscaledTime_ = v; }

    // The sprite it draws: set here, else the data's skin, else "shape/star".
    std::string skin() const;
    void SetSkin(std::string spriteName);

    // Played on track 0 when the component first wakes, when set.
    void SetStartingAnimation(std::string name, bool loop);

    // Raised for every entry of every track, after the entry's own event.
    Event<SkeletalTrackEntry&>& start() { return start_.get(); }
    Event<SkeletalTrackEntry&>& complete() { return complete_.get(); }
    Event<SkeletalTrackEntry&>& end() { return end_.get(); }

    // Advances every track now (the frame loop calls it each frame).
    void Advance(double deltaTime);

    void Draw(UiDrawContext& ctx) const override;
    void CopyStateFrom(const Component& original) override;

    static void TickAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Track {
        EntryPtr current;
        std::deque<EntryPtr> queue;
    };
    EntryPtr MakeEntry(int track, std::string_view name, bool loop);
    Track& TrackAt(int index);
    // False when a listener destroyed the component.
    bool Raise(Event<SkeletalTrackEntry&>& own, OwnedEvent<SkeletalTrackEntry&>& all, const EntryPtr& e);
    bool EndEntry(const EntryPtr& e);
    bool Begin(int track, EntryPtr e);
    bool AdvanceTrack(int index, double dt);

    std::shared_ptr<const SkeletalData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
    bool unscaledTime_ = false;
    std::string skin_;
    std::string startingAnimation_;
    bool startingLoop_ = false;
    mutable std::shared_ptr<const render::Sprite> sprite_;
    mutable std::string spriteFor_;
    OwnedEvent<SkeletalTrackEntry&> start_, complete_, end_;
};

}  // namespace engine
