#pragma once
// Plays a timeline: a length of time with named markers. The player keeps the
// time and state and raises events; what a timeline shows is done by whoever
// listens (markers, played, stopped).
//
// At the end: Hold stays on the last moment and keeps playing, Loop wraps to 0
// (markers pass again), None stops (time back to 0, stopped raised).
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/media/OwnedEvent.h"

namespace engine {

struct TimelineMarker {
    double time = 0;
    std::string name;
};

// Shared, immutable once handed to players.
struct TimelineAsset {
    std::string name;
    double duration = 1;
    std::vector<TimelineMarker> markers;  // any order; raised in time order
};

enum class TimelineState { Stopped, Playing, Paused };
enum class TimelineWrapMode { Hold, Loop, None };
enum class TimelineUpdateMode { GameTime, UnscaledGameTime };

class TimelinePlayer : public Behaviour {
public:
    TimelinePlayer();
    ~TimelinePlayer() override;

    const std::shared_ptr<const TimelineAsset>& asset() const { return asset_; }
    // Stops a running timeline (stopped is raised) before taking the new one.
    void SetAsset(std::shared_ptr<const TimelineAsset> asset);

    // From stopped: starts at initialTime. From paused: resumes. Playing: nothing.
    void Play();
    // Replaces the asset and plays it from the start.
    void Play(std::shared_ptr<const TimelineAsset> asset);
    void Pause();
    void Resume();
    // Back to time 0; raises stopped when it was playing or paused.
    void Stop();

    TimelineState state() const { return state_; }
    bool isPlaying() const { return state_ == TimelineState::Playing; }
    double duration() const;
    double time() const { return time_; }
    // Seeks without raising the markers in between.
    void SetTime(double t);
    double initialTime() const { return initialTime_; }
    void SetInitialTime(double t) { initialTime_ = t < 0 ? 0 : t; }
    TimelineWrapMode extrapolationMode() const { return wrap_; }
    void SetExtrapolationMode(TimelineWrapMode m) { wrap_ = m; }
    TimelineUpdateMode timeUpdateMode() const { return updateMode_; }
    void SetTimeUpdateMode(TimelineUpdateMode m) { updateMode_ = m; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }

    Event<TimelinePlayer&>& played() { return played_.get(); }
    Event<TimelinePlayer&>& paused() { return paused_.get(); }
    Event<TimelinePlayer&>& stopped() { return stopped_.get(); }
    Event<TimelinePlayer&, const TimelineMarker&>& markerReached() { return markerReached_.get(); }

    void CopyStateFrom(const Component& original) override;

    static void TickAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Advance(double dt);
    // Raises markers in (from, to] (or [from, to] on the first step). False when
    // a listener destroyed the player or changed its state.
    bool PassMarkers(double from, double to, bool inclusive);

    std::shared_ptr<const TimelineAsset> asset_;
    TimelineState state_ = TimelineState::Stopped;
    double time_ = 0;
    double initialTime_ = 0;
    int startFrame_ = -1;
    bool fromStart_ = false;
    int generation_ = 0;  // bumped by every state change, so listeners' changes are seen
    TimelineWrapMode wrap_ = TimelineWrapMode::None;
    TimelineUpdateMode updateMode_ = TimelineUpdateMode::GameTime;
    bool playOnAwake_ = false;
    OwnedEvent<TimelinePlayer&> played_, paused_, stopped_;
    OwnedEvent<TimelinePlayer&, const TimelineMarker&> markerReached_;
};

}  // namespace engine
