/*
 * Moves each playing timeline forward once per tick and raises the markers its time has passed.
 * TickAll steps the registered players, Advance works out the new time and applies the wrap mode
 * at the end, and PassMarkers raises the events. Listeners run in the middle of this and may stop,
 * restart or destroy the player, so the generation counter and self references tell the code when
 * to leave off.
 */
#include "engine/media/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/media/MediaSystem.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {

std::vector<TimelinePlayer*>& LiveTimelinePlayers() {
    static std::vector<TimelinePlayer*> all;
    return all;
}

void Untrack(TimelinePlayer* p) {
    auto& v = LiveTimelinePlayers();
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

}  // namespace

TimelinePlayer::TimelinePlayer() = default;
TimelinePlayer::~TimelinePlayer() { Untrack(this); }

double TimelinePlayer::duration() const { return asset_ ? std::max(0.0, asset_->duration) : 0.0; }

void TimelinePlayer::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    if (asset == asset_) return;
    if (state_ != TimelineState::Stopped) Stop();
    asset_ = std::move(asset);
}

void TimelinePlayer::Play() {
    if (state_ == TimelineState::Playing) return;
    if (state_ == TimelineState::Stopped) {
        // An initial time past the end is cut to the duration, which is 0 without an asset.
        time_ = std::min(initialTime_, duration());
        fromStart_ = true;
    }
    state_ = TimelineState::Playing;
    // TickAll skips the player until a later frame than this one, so the starting time gets a
    // frame of its own.
    startFrame_ = Time::frameCount();
    ++generation_;
    played_.Invoke(*this);
}

void TimelinePlayer::Play(std::shared_ptr<const TimelineAsset> asset) {
    SetAsset(std::move(asset));
    // SetAsset returns early for the asset already in place, so a running or paused player has to
    // be stopped here to begin at the initial time again.
    if (state_ != TimelineState::Stopped) Stop();
    Play();
}

void TimelinePlayer::Pause() {
    if (state_ != TimelineState::Playing) return;
    state_ = TimelineState::Paused;
    ++generation_;
    paused_.Invoke(*this);
}

void TimelinePlayer::Resume() {
    if (state_ == TimelineState::Paused) Play();
}

void TimelinePlayer::Stop() {
    bool wasRunning = state_ != TimelineState::Stopped;
    state_ = TimelineState::Stopped;
    time_ = 0;
    ++generation_;
    if (wasRunning) stopped_.Invoke(*this);
}

void TimelinePlayer::SetTime(double t) {
    time_ = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, duration());
    // A marker exactly at the sought time counts as passed: after a seek to 2, the next step
    // raises only markers later than 2.
    fromStart_ = false;
}

bool TimelinePlayer::PassMarkers(double from, double to, bool inclusive) {
    if (!asset_ || asset_->markers.empty()) return true;
    std::vector<const TimelineMarker*> due;
    for (const auto& m : asset_->markers) {
        // A step from 1 to 1.5 leaves out a marker at 1, which belongs to the step that ended
        // there, and takes one at 1.5.
        bool after = inclusive ? m.time >= from - Time::kEpsilon : m.time > from + Time::kEpsilon;
        if (after && m.time <= to + Time::kEpsilon) due.push_back(&m);
    }
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });
    Ref<TimelinePlayer> self(this);
    auto keep = asset_;  // listeners may swap the asset; the markers stay valid
    const int gen = generation_;
    for (const TimelineMarker* m : due) {
        markerReached_.Invoke(*this, *m);
        // self is tested first, because no member can be read once a listener has destroyed the
        // player.
        if (!self || generation_ != gen || asset_ != keep) return false;
    }
    return true;
}

void TimelinePlayer::Advance(double dt) {
    const double len = duration();
    const double from = time_;
    const bool inclusive = fromStart_;
    fromStart_ = false;
    double to = from + dt;
    Ref<TimelinePlayer> self(this);

    if (to + Time::kEpsilon < len) {
        // Set before the markers are raised, so listeners read the new time and a seek of theirs
        // is not overwritten.
        time_ = to;
        PassMarkers(from, to, inclusive);
        return;
    }
    // Reached the end this step.
    switch (wrap_) {
        case TimelineWrapMode::Hold:
            // The state stays Playing, but later steps run from len to len, a range that holds no
            // marker, so none repeats.
            time_ = len;
            PassMarkers(from, len, inclusive);
            return;
        case TimelineWrapMode::None: {
            time_ = len;
            // When a listener has paused or restarted the player, its change stands; Stop would
            // undo it.
            if (!PassMarkers(from, len, inclusive) || !self) return;
            Stop();
            return;
        }
        case TimelineWrapMode::Loop: {
            if (len <= 0) {
                time_ = 0;
                return;
            }
            time_ = MediaSystem::Wrap(to, len);
            // With length 4, a step from 3.5 to 4.5 raises the markers in (3.5, 4] here and those
            // in [0, 0.5] below.
            if (!PassMarkers(from, len, inclusive) || !self) return;
            // Markers of the wrapped part, from the new cycle's start.
            PassMarkers(0, time_, true);
            return;
        }
    }
}

void TimelinePlayer::TickAll() {
    // Listeners can change the live list during the loop, so a copy is walked and each reference
    // checked.
    std::vector<Ref<TimelinePlayer>> all(LiveTimelinePlayers().begin(), LiveTimelinePlayers().end());
    for (auto& ref : all) {
        TimelinePlayer* p = ref.get();
        if (!p || !p->isActiveAndEnabled() || p->state_ != TimelineState::Playing) continue;
        if (p->startFrame_ >= Time::frameCount()) continue;
        double dt = MediaSystem::DeltaTime(p->updateMode_ == TimelineUpdateMode::UnscaledGameTime);
        p->Advance(dt);
    }
}

void TimelinePlayer::CopyStateFrom(const Component& original) {
    const auto* o = dynamic_cast<const TimelinePlayer*>(&original);
    if (!o) return;
    // Only settings are copied: state, time and listeners remain the component's own.
    asset_ = o->asset_;
    initialTime_ = o->initialTime_;
    wrap_ = o->wrap_;
    updateMode_ = o->updateMode_;
    playOnAwake_ = o->playOnAwake_;
}

void TimelinePlayer::OnEnable() {
    MediaSystem::Install();
    auto& v = LiveTimelinePlayers();
    // A second entry would advance the player twice per tick.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    if (playOnAwake_ && asset_) Play();
}

void TimelinePlayer::OnDisable() {
    Untrack(this);
    Stop();
}

}  // namespace engine
