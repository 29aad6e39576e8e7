/*
 * Keeps time for named animations on numbered tracks and draws one skin sprite; an animation here
 * is just a name and a duration, and no bones are posed. SetAnimation and AddAnimation create
 * entries. TickAll then moves each track's current entry through Advance and AdvanceTrack, which
 * raise completions and hand over to the queue. Listeners may clear tracks or destroy the
 * component during an event, so the code checks its state again after raising one.
 */
#include "engine/media/SkeletalAnimation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/media/MediaSystem.h"
#include "engine/object/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine {

namespace {

std::vector<SkeletalAnimation*>& LiveSkeletalAnimations() {
    static std::vector<SkeletalAnimation*> all;
    return all;
}

void Untrack(SkeletalAnimation* s) {
    auto& v = LiveSkeletalAnimations();
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

constexpr int kMaxTracks = 64;
// Completions raised for one entry in one step at most (a tiny looping entry
// in a long frame).
constexpr int kMaxCompletionsPerStep = 16;

}  // namespace

// ---------------------------------------------------------------------------
// Data

float SkeletalData::Duration(std::string_view animation) const {
    for (const auto& [n, d] : animations)
        if (n == animation) return d;
    // -1 stands for "not found", since 0 is a valid duration.
    return -1;
}

std::shared_ptr<SkeletalData> SkeletalData::FromJson(std::string_view text, std::string* error) {
    using nlohmann::json;
    auto fail = [&](std::string why) -> std::shared_ptr<SkeletalData> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Parsing with exceptions turned off gives a discarded value for malformed text, which the
    // next line turns into an error.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto data = std::make_shared<SkeletalData>();
    if (j.contains("name")) {
        if (!j["name"].is_string()) return fail("\"name\" must be a string");
        data->name = j["name"].get<std::string>();
    }
    if (j.contains("skin")) {
        if (!j["skin"].is_string()) return fail("\"skin\" must be a string");
        data->skin = j["skin"].get<std::string>();
    }
    if (!j.contains("animations") || !j["animations"].is_object()) return fail("\"animations\" must be an object");
    for (const auto& [name, value] : j["animations"].items()) {
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
            return fail("animation \"" + name + "\" needs a duration of 0 or more seconds");
        data->animations.emplace_back(name, value.get<float>());
    }
    return data;
}

std::shared_ptr<SkeletalData> SkeletalData::Load(std::string_view path) {
    auto text = Resources::LoadText(path);
    // A text that cannot be loaded returns null without a message from here; only malformed
    // content is logged.
    if (!text) return nullptr;
    std::string error;
    auto data = FromJson(*text, &error);
    if (!data) Log::Error("Skeletal data " + std::string(path) + " is malformed: " + error);
    return data;
}

// ---------------------------------------------------------------------------
// Entries

void SkeletalTrackEntry::SetAnimationStart(float v) { animationStart_ = std::clamp(v, 0.0f, animationEnd_); }
// Start and end limit each other, so the order of calls matters. To move a 0..1 window to 2..3,
// set the end first; a start of 2 would otherwise be clamped to 1.
void SkeletalTrackEntry::SetAnimationEnd(float v) { animationEnd_ = std::max(v, animationStart_); }

float SkeletalTrackEntry::animationTime() const {
    float d = duration();
    if (d <= 0) return animationStart_;
    // With a start of 0.5 and a duration of 1, a track time of 2.25 folds to 0.25 and gives 0.75.
    // Without looping the time stops at the end.
    if (loop_) return animationStart_ + static_cast<float>(MediaSystem::Wrap(trackTime_, d));
    return std::min(animationStart_ + static_cast<float>(trackTime_), animationEnd_);
}

// ---------------------------------------------------------------------------
// Component

SkeletalAnimation::SkeletalAnimation() { SetRaycastTarget(false); }

SkeletalAnimation::~SkeletalAnimation() { Untrack(this); }

void SkeletalAnimation::SetSkeletonData(std::shared_ptr<const SkeletalData> data) {
    // Entries took their durations from the old data, so they are ended before it is replaced.
    ClearTracks();
    data_ = std::move(data);
}

SkeletalAnimation::Track& SkeletalAnimation::TrackAt(int index) {
    // Growing the vector can move the tracks, so a reference from an earlier call must not be used
    // after this. The index must not be negative; MakeEntry checks that for the callers that add
    // entries.
    if (static_cast<int>(tracks_.size()) <= index) tracks_.resize(index + 1);
    return tracks_[index];
}

SkeletalAnimation::EntryPtr SkeletalAnimation::MakeEntry(int track, std::string_view name, bool loop) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Error("SkeletalAnimation: track " + std::to_string(track) + " is out of range on " + gameObject().name());
        return nullptr;
    }
    // Having no data is reported the same way as an unknown name.
    float d = data_ ? data_->Duration(name) : -1;
    if (d < 0) {
        Log::Error("SkeletalAnimation: animation not found: " + std::string(name) + " on " + gameObject().name());
        return nullptr;
    }
    auto e = std::make_shared<SkeletalTrackEntry>();
    e->animation_ = std::string(name);
    e->track_ = track;
    e->loop_ = loop;
    e->animationEnd_ = d;
    return e;
}

// Raises the entry's own event, then the component's. Returns false when a listener destroyed the
// component; callers must then return without touching any member.
bool SkeletalAnimation::Raise(Event<SkeletalTrackEntry&>& own, OwnedEvent<SkeletalTrackEntry&>& all,
                              const EntryPtr& e) {
    Ref<SkeletalAnimation> self(this);
    EntryPtr keep = e;  // listeners may clear the track that holds it
    own.Invoke(*keep);
    if (!self) return false;
    all.Invoke(*keep);
    return static_cast<bool>(self);
}

bool SkeletalAnimation::EndEntry(const EntryPtr& e) {
    // The flag is set before the listeners run, so an entry's end is raised only once even if a
    // listener clears the track again. A null entry counts as done.
    if (!e || e->ended_) return true;
    e->ended_ = true;
    e->current_ = false;
    return Raise(e->end_, end_, e);
}

bool SkeletalAnimation::Begin(int track, EntryPtr e) {
    e->current_ = true;
    e->startFrame_ = Time::frameCount();
    // The entry is in place before its start event, so listeners already find it through
    // GetCurrent.
    TrackAt(track).current = e;
    return Raise(e->start_, start_, e);
}

SkeletalAnimation::EntryPtr SkeletalAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    EntryPtr e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    Ref<SkeletalAnimation> self(this);
    Track& t = TrackAt(track);
    // Queued entries are dropped without an end event, as they never started.
    t.queue.clear();
    // The old entry leaves the track before its end event, so listeners see the track as empty.
    EntryPtr old = std::move(t.current);
    t.current.reset();
    if (!EndEntry(old)) return e;
    Begin(track, e);
    return e;
}

SkeletalAnimation::EntryPtr SkeletalAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    EntryPtr e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    Track& t = TrackAt(track);
    // A new entry follows the last queued one, or the current one if nothing is queued.
    const EntryPtr& last = !t.queue.empty() ? t.queue.back() : t.current;
    if (!last) {
        // On an empty track the entry becomes current at once, and its delay holds back its track
        // time.
        e->delay_ = std::max(0.0f, delay);
        Begin(track, e);
        return e;
    }
    // A positive delay counts from the start of the previous entry, zero or less from its end:
    // after a 2 second animation, -0.5 hands over at 1.5.
    e->delay_ = delay > 0 ? delay : std::max(0.0f, last->duration() + delay);
    t.queue.push_back(e);
    return e;
}

void SkeletalAnimation::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[track];
    t.queue.clear();
    EntryPtr old = std::move(t.current);
    t.current.reset();
    EndEntry(old);
}

void SkeletalAnimation::ClearTracks() {
    Ref<SkeletalAnimation> self(this);
    // The size is read again on each pass because end listeners may add tracks.
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        ClearTrack(i);
        if (!self) return;
    }
}

SkeletalAnimation::EntryPtr SkeletalAnimation::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].current;
}

int SkeletalAnimation::queuedCount(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return 0;
    return static_cast<int>(tracks_[track].queue.size());
}

// Returns false only when the component was destroyed by a listener; a cleared or replaced track
// still returns true.
bool SkeletalAnimation::AdvanceTrack(int index, double dt) {
    // A copy of the pointer keeps the entry alive even if a listener clears the track.
    EntryPtr cur = tracks_[index].current;
    if (!cur || cur->startFrame_ >= Time::frameCount()) return true;
    double step = dt * cur->timeScale_;
    // The delay of a current entry holds its track time.
    if (cur->delay_ > 0 && step > 0) {
        double used = std::min(cur->delay_, step);
        cur->delay_ -= used;
        step -= used;
    }
    const double prev = cur->trackTime_;
    // A negative time scale runs backwards, but not past 0.
    cur->trackTime_ = std::max(0.0, prev + step);
    const double d = cur->duration();
    constexpr double eps = 1e-6;
    int completions = 0;
    if (cur->loop_ && d > 0) {
        // Counts the cycle ends crossed in this step: with a duration of 1, going from 0.9 to 2.1
        // gives 2 completions.
        completions = static_cast<int>(std::floor((cur->trackTime_ + eps) / d)) -
                      static_cast<int>(std::floor((prev + eps) / d));
    } else if (prev + eps < d || (d <= 0 && prev == 0 && step > 0)) {
        // Without looping, completion comes only in the step that crosses the end. An entry of
        // zero length completes on its first step that moves time.
        completions = cur->trackTime_ + eps >= d ? 1 : 0;
    }
    // Running backwards over a cycle boundary gives a negative count, which becomes 0.
    completions = std::clamp(completions, 0, kMaxCompletionsPerStep);
    for (int i = 0; i < completions; ++i) {
        if (!Raise(cur->complete_, complete_, cur)) return false;
        // A listener changed this track, so the rest of the step no longer applies to it.
        if (tracks_.size() <= static_cast<size_t>(index) || tracks_[index].current != cur) return true;
    }

    // Hand over to the next entry once its delay, counted on this entry's time, is reached.
    Track& t = tracks_[index];
    if (t.queue.empty()) return true;
    EntryPtr next = t.queue.front();
    if (cur->trackTime_ + eps < next->delay_) return true;
    t.queue.pop_front();
    // The overshoot passes to the next entry: at 2.1 with a delay of 2, it starts at 0.1 and no
    // time is lost.
    double carry = cur->trackTime_ - next->delay_;
    // If left in place, the delay would hold the entry back a second time once it is current.
    next->delay_ = 0;
    // Emptied before the end event, so that an entry found here afterwards must come from a
    // listener, which then takes precedence over the queued one.
    t.current.reset();
    if (!EndEntry(cur)) return false;
    if (tracks_.size() <= static_cast<size_t>(index) || tracks_[index].current) return true;  // a listener set one
    next->trackTime_ = std::max(0.0, carry);
    return Begin(index, next);
}

void SkeletalAnimation::Advance(double deltaTime) {
    Ref<SkeletalAnimation> self(this);
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        // The check on self comes last but before the next pass, which reads members again.
        if (!AdvanceTrack(i, deltaTime * timeScale_) || !self) return;
    }
}

void SkeletalAnimation::TickAll() {
    // Listeners may destroy or disable other components during the loop, so it walks a copy of
    // handles and tests each one when its turn comes.
    std::vector<Ref<SkeletalAnimation>> all(LiveSkeletalAnimations().begin(), LiveSkeletalAnimations().end());
    for (auto& ref : all) {
        SkeletalAnimation* s = ref.get();
        if (!s || !s->isActiveAndEnabled()) continue;
        s->Advance(MediaSystem::DeltaTime(s->unscaledTime_));
    }
}

std::string SkeletalAnimation::skin() const {
    // The component's own skin wins over the one named in the data; the last line is the fallback.
    if (!skin_.empty()) return skin_;
    if (data_ && !data_->skin.empty()) return data_->skin;
    return "shape/star";
}

void SkeletalAnimation::SetSkin(std::string spriteName) {
    skin_ = std::move(spriteName);
    SetVerticesDirty();
}

void SkeletalAnimation::SetStartingAnimation(std::string name, bool loop) {
    startingAnimation_ = std::move(name);
    startingLoop_ = loop;
}

void SkeletalAnimation::Draw(UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !ctx.list) return;
    std::string name = skin();
    // The name is compared on each draw because the skin can also change through new skeleton
    // data, which does not touch the cached sprite.
    if (!sprite_ || spriteFor_ != name) {
        sprite_ = render::SpriteCache::Default().Get(name);
        spriteFor_ = name;
    }
    render::Quad q;
    ctx.toFrame.MapRect(rt->rect(), q.rect, q.rotation, q.pivot);
    q.sprite = sprite_;
    q.color = FinalColor(ctx.alpha);
    q.preserveAspect = true;
    if (q.color.a <= 0) return;
    ctx.list->Add(std::move(q));
}

void SkeletalAnimation::CopyStateFrom(const Component& original) {
    Graphic::CopyStateFrom(original);
    const auto* o = dynamic_cast<const SkeletalAnimation*>(&original);
    if (!o) return;
    // Tracks and their entries are not copied; a copy begins with its starting animation in Awake.
    data_ = o->data_;
    timeScale_ = o->timeScale_;
    unscaledTime_ = o->unscaledTime_;
    skin_ = o->skin_;
    startingAnimation_ = o->startingAnimation_;
    startingLoop_ = o->startingLoop_;
}

void SkeletalAnimation::Awake() {
    if (!startingAnimation_.empty() && data_) SetAnimation(0, startingAnimation_, startingLoop_);
}

void SkeletalAnimation::OnEnable() {
    Graphic::OnEnable();
    MediaSystem::Install();
    auto& v = LiveSkeletalAnimations();
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void SkeletalAnimation::OnDisable() {
    // Tracks are left as they are, so entries stand still while disabled and continue when the
    // component is enabled again.
    Untrack(this);
    Graphic::OnDisable();
}

}  // namespace engine
