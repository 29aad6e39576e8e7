/*
 * Gives callers handles to shared tween nodes: the chained setters and the queries write or read
 * fields on the node, while the playback controls pass rewinding, completing and killing on to it.
 * A sequence is itself a node and takes other tweens as timed items until it starts; a nested
 * tween then ignores direct play, pause and kill orders. The factory functions build a node,
 * register it and wrap it in a handle. Bulk operations by target or id work on a copied list of
 * the manager's top-level tweens. An empty handle is accepted: its setters do nothing and its
 * queries return zero or false.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine {

using detail::SequenceNode;
using detail::TweenManager;
using detail::TweenNode;

namespace detail {

// Only top-level tweens take orders; nested ones follow their sequence.
static bool Controllable(const std::shared_ptr<TweenNode>& n) { return n && !n->killed && !n->parent; }

template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease) {
    if (node_) {
        node_->ease = ease;
        // Overshoot and period from an earlier call stay stored, but this flag marks them as not
        // given for the new ease.
        node_->easeParams = false;
    }
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (node_) {
        node_->ease = ease;
        node_->easeParams = true;
        node_->easeOvershoot = overshootOrAmplitude;
        node_->easePeriod = period;
    }
    return self();
}

// Takes effect only before the start and outside a sequence, where the position is set by
// placement instead. Negative delays become zero.
template <class Self>
Self& TweenApi<Self>::SetDelay(float seconds) {
    if (node_ && !node_->started && !node_->parent) node_->delay = std::max(0.0f, seconds);
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetLoops(int loops, LoopType type) {
    if (node_ && !node_->killed) {
        if (loops < 0 && node_->parent) {
            Log::Warning("A nested tween cannot loop without end; it runs one loop");
            loops = 1;
        }
        // Any negative count is stored as -1, the endless marker, and zero is raised to one loop.
        // So -5 becomes -1 on a top-level tween, but the nested case above has already turned it
        // into 1.
        node_->loops = loops < 0 ? -1 : std::max(1, loops);
        node_->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetUpdate(bool unscaledTime) {
    if (node_) node_->unscaled = unscaledTime;
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetTimeScale(float scale) {
    // A negative scale is stored as zero, so time can be halted this way but not turned backwards.
    if (node_) node_->timeScale = std::max(0.0f, scale);
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetId(std::string id) {
    if (node_) {
        node_->stringId = std::move(id);
        node_->hasStringId = true;
    }
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetId(int id) {
    if (node_) {
        node_->intId = id;
        // The flag tells an id of 0 that was set on purpose from a tween that has no integer id;
        // ByIntId checks it before comparing.
        node_->hasIntId = true;
    }
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetTarget(Object* target) {
    if (node_) node_->target = Ref<Object>(target);
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetAutoKill(bool autoKill) {
    if (node_) node_->autoKill = autoKill;
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetRelative(bool relative) {
    if (node_) node_->SetRelative(relative);
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetSnapping(bool snapping) {
    if (node_) node_->SetSnapping(snapping);
    return self();
}

template <class Self>
Self& TweenApi<Self>::From(bool relative) {
    if (node_ && !node_->killed) node_->MakeFrom(relative);
    return self();
}

template <class Self>
Self& TweenApi<Self>::OnStart(std::function<void()> callback) {
    if (node_ && !node_->killed) node_->onStart = std::move(callback);
    return self();
}
template <class Self>
Self& TweenApi<Self>::OnUpdate(std::function<void()> callback) {
    if (node_ && !node_->killed) node_->onUpdate = std::move(callback);
    return self();
}
template <class Self>
Self& TweenApi<Self>::OnStepComplete(std::function<void()> callback) {
    if (node_ && !node_->killed) node_->onStepComplete = std::move(callback);
    return self();
}
template <class Self>
Self& TweenApi<Self>::OnComplete(std::function<void()> callback) {
    if (node_ && !node_->killed) node_->onComplete = std::move(callback);
    return self();
}
template <class Self>
Self& TweenApi<Self>::OnKill(std::function<void()> callback) {
    if (node_ && !node_->killed) node_->onKill = std::move(callback);
    return self();
}

template <class Self>
void TweenApi<Self>::Play() {
    if (Controllable(node_)) node_->playing = true;
}

template <class Self>
void TweenApi<Self>::Pause() {
    if (Controllable(node_)) node_->playing = false;
}

template <class Self>
void TweenApi<Self>::Restart(bool includeDelay) {
    if (!Controllable(node_)) return;
    node_->RewindNow();
    // Set after the rewind so that the rewind cannot undo it; the tween then starts without
    // waiting out its delay again.
    if (!includeDelay) node_->delayDone = true;
    node_->playing = true;
}

template <class Self>
void TweenApi<Self>::Rewind() {
    if (!Controllable(node_)) return;
    node_->RewindNow();
    node_->playing = false;
}

template <class Self>
void TweenApi<Self>::Complete() {
    if (Controllable(node_)) node_->CompleteNow();
}

template <class Self>
void TweenApi<Self>::Kill(bool complete) {
    if (!Controllable(node_)) return;
    // The copied pointer keeps the node alive through both calls, and KillNow must go through it
    // because node_ may have changed by then.
    auto keep = node_;  // callbacks may drop this handle
    if (complete) keep->CompleteNow();
    keep->KillNow(false);
}

template <class Self>
bool TweenApi<Self>::IsActive() const {
    return node_ && !node_->killed;
}

template <class Self>
bool TweenApi<Self>::IsPlaying() const {
    return IsActive() && node_->playing && !node_->complete;
}

template <class Self>
bool TweenApi<Self>::IsComplete() const {
    return node_ && node_->complete;
}

template <class Self>
bool TweenApi<Self>::IsNested() const {
    return node_ && node_->parent;
}

// Position runs on across loops, so the time within the current loop is what is left after the
// completed ones. With a duration of 2, a position of 5 and 2 completed loops, the result is 1, or
// 5 with loops included.
template <class Self>
float TweenApi<Self>::Elapsed(bool includeLoops) const {
    if (!node_) return 0;
    if (includeLoops) return static_cast<float>(node_->position);
    // A finished tween needs its own case: at position 6 with 3 completed loops of 2 seconds, the
    // subtraction below would give 0 instead of the full 2.
    if (node_->complete) return static_cast<float>(node_->duration);
    return static_cast<float>(
        std::clamp(node_->position - node_->completedLoops * node_->duration, 0.0, node_->duration));
}

// With loops included, an endless tween reports infinity, so callers must not use the result as a
// finite time without checking.
template <class Self>
float TweenApi<Self>::Duration(bool includeLoops) const {
    if (!node_) return 0;
    if (!includeLoops) return static_cast<float>(node_->duration);
    return node_->endless() ? std::numeric_limits<float>::infinity() : static_cast<float>(node_->fullDuration());
}

template <class Self>
int TweenApi<Self>::CompletedLoops() const {
    return node_ ? node_->completedLoops : 0;
}

template <class Self>
float TweenApi<Self>::Delay() const {
    return node_ ? static_cast<float>(node_->delay) : 0;
}

// The member bodies live in this source file, so other files can link only against the
// instantiations listed here. A new handle type built on TweenApi needs its own line.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

}  // namespace detail

// ---------------------------------------------------------------------------

Tween::Tween(const Sequence& sequence) : TweenApi(sequence.node()) {}

namespace {

// Yields null both for an empty handle and for a node that is not a sequence; the checks below
// rely on that and test for null first.
SequenceNode* AsSequence(const std::shared_ptr<TweenNode>& n) { return dynamic_cast<SequenceNode*>(n.get()); }

// Why a tween cannot go into this sequence, or null when it can.
const char* RefusalReason(SequenceNode* seq, const Tween& tween) {
    if (!seq || seq->killed) return "the sequence is not active";
    if (seq->started) return "the sequence has already started";
    const auto& n = tween.node();
    if (!n || n->killed) return "the tween is not active";
    if (n->parent) return "the tween is already in a sequence";
    if (n->started) return "the tween has already started";
    // Walks from the sequence up through its parents. If A already holds B, adding A to B compares
    // B, then A, and is refused; adding A to itself is caught on the first step. Without this the
    // parent links could form a ring.
    for (TweenNode* p = seq; p; p = p->parent)
        if (p == n.get()) return "a sequence cannot contain itself";
    return nullptr;
}

// Logs the reason and returns false; the callers then leave the sequence unchanged and still
// return it, so a chain of calls carries on.
bool CanPlace(SequenceNode* seq, const Tween& tween) {
    if (const char* why = RefusalReason(seq, tween)) {
        Log::Error(std::string("Sequence: tween not added: ") + why);
        return false;
    }
    return true;
}

// Guards intervals as well as callbacks, since both alter a timeline that must stay fixed once the
// sequence runs.
bool CanAddCallback(SequenceNode* seq) {
    if (seq && !seq->killed && !seq->started) return true;
    Log::Error("Sequence: callback not added: the sequence is not active or has already started");
    return false;
}

}  // namespace

Sequence Sequence::Create() {
    auto n = std::make_shared<SequenceNode>();
    n->ease = Ease::Linear;
    return Sequence(detail::Register(std::move(n)));
}

Sequence& Sequence::Append(const Tween& tween) {
    SequenceNode* s = AsSequence(node_);
    if (CanPlace(s, tween)) s->Place(s->duration, tween.node());
    return *this;
}

// Uses the start time of the last placed tween, not the sequence's end, so both run side by side.
// AppendInterval does not move that time, so a Join after an interval still lines up with the
// earlier tween.
Sequence& Sequence::Join(const Tween& tween) {
    SequenceNode* s = AsSequence(node_);
    if (CanPlace(s, tween)) s->Place(s->lastTweenAt, tween.node());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    SequenceNode* s = AsSequence(node_);
    if (CanPlace(s, tween)) s->Place(atSeconds, tween.node());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SequenceNode* s = AsSequence(node_);
    // Only the end moves. With a duration of 1, an interval of 0.5 makes it 1.5, and the next
    // Append starts there.
    if (CanAddCallback(s)) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    SequenceNode* s = AsSequence(node_);
    if (!CanAddCallback(s)) return *this;
    double d = std::max(0.0f, seconds);
    // Items, total length and the Join position must shift together. Items at 0 and 1 with a
    // duration of 2, pushed by 0.5, become 0.5 and 1.5 with a duration of 2.5, and Join moves from
    // 1 to 1.5; left behind, it would start a tween half a second before its partner.
    for (auto& it : s->items) it.at += d;
    s->duration += d;
    s->lastTweenAt += d;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    SequenceNode* s = AsSequence(node_);
    if (CanAddCallback(s)) s->PlaceCallback(s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    SequenceNode* s = AsSequence(node_);
    if (CanAddCallback(s)) s->PlaceCallback(atSeconds, std::move(callback));
    return *this;
}

// ---------------------------------------------------------------------------

namespace {

// A tween that animates no value: ApplyLoop is empty, its duration is the wait, and the callback
// runs from Finished.
struct CallNode final : TweenNode {
    std::function<void()> callback;
    void ApplyLoop(int, double) override {}
    void Finished() override { Call(callback); }
    void Release() override {
        TweenNode::Release();
        // Dropping the function also frees whatever it captured, even if a handle still holds the
        // node.
        callback = nullptr;
    }
};

Tween Made(std::shared_ptr<TweenNode> n) { return Tween(detail::Register(std::move(n))); }

// Top-level tweens matching `pred`, copied: acting on them runs callbacks that
// may change the list.
template <class Pred>
std::vector<std::shared_ptr<TweenNode>> Matching(Pred pred) {
    std::vector<std::shared_ptr<TweenNode>> out;
    TweenManager* m = TweenManager::Get(false);
    // Without a manager the result is an empty list, so kills and completions count zero and
    // IsTweening is false.
    if (!m) return out;
    for (auto& n : m->tweens)
        if (!n->killed && !n->parent && pred(*n)) out.push_back(n);
    return out;
}

int KillList(const std::vector<std::shared_ptr<TweenNode>>& list, bool complete) {
    int count = 0;
    for (auto& n : list) {
        // Checked again here because a callback run for an earlier entry may have killed this one.
        // If A's callback kills B, the list A, B counts 1.
        if (n->killed) continue;
        ++count;
        if (complete) n->CompleteNow();
        n->KillNow(false);
    }
    return count;
}

int CompleteList(const std::vector<std::shared_ptr<TweenNode>>& list) {
    int count = 0;
    for (auto& n : list) {
        // A tween that completed without being killed can still be in the list; it is neither
        // completed twice nor counted.
        if (n->killed || n->complete) continue;
        ++count;
        n->CompleteNow();
    }
    return count;
}

auto ByTarget(const Object* target) {
    // The null test keeps a null target from matching every tween that has no target or whose
    // target is gone.
    return [target](const TweenNode& n) { return target && n.target.get() == target; };
}
auto ById(std::string_view id) {
    // Captures the view, not a copy of the text, so the predicate must be used while the caller's
    // string still exists. The callers here use it up within one expression.
    return [id](const TweenNode& n) { return n.hasStringId && n.stringId == id; };
}
auto ByIntId(int id) {
    return [id](const TweenNode& n) { return n.hasIntId && n.intId == id; };
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Made(detail::MakeFloatTween(std::move(getter), std::move(setter), end, duration));
}
Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration) {
    return Made(detail::MakeVector2Tween(std::move(getter), std::move(setter), end, duration));
}
Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration) {
    return Made(detail::MakeVector3Tween(std::move(getter), std::move(setter), end, duration));
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Made(detail::MakeColorTween(std::move(getter), std::move(setter), end, duration));
}
Tween Tweens::ToInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    return Made(detail::MakeIntTween(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns the captured start value, so no outside variable is read and onValue
    // serves as the setter.
    return Made(detail::MakeFloatTween([from] { return from; }, std::move(onValue), to, duration));
}

Sequence Tweens::NewSequence() { return Sequence::Create(); }

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
    auto n = std::make_shared<CallNode>();
    // The wait is stored as duration, not as delay, so Duration reports it and Delay does not.
    n->duration = std::max(0.0f, delay);
    n->callback = std::move(callback);
    n->unscaled = unscaledTime;
    // The node pointer is moved away here, so its fields must be filled in before this and later
    // changes go through the handle.
    Tween t = Made(std::move(n));
    t.SetEase(Ease::Linear);
    return t;
}

// Matching skips nested tweens, so these calls act on a sequence through its own target or id, not
// through those of the tweens inside it.
int Tweens::Kill(const Object* target, bool complete) { return KillList(Matching(ByTarget(target)), complete); }
int Tweens::Kill(std::string_view id, bool complete) { return KillList(Matching(ById(id)), complete); }
int Tweens::Kill(int id, bool complete) { return KillList(Matching(ByIntId(id)), complete); }
int Tweens::KillAll(bool complete) {
    return KillList(Matching([](const TweenNode&) { return true; }), complete);
}

int Tweens::Complete(const Object* target) { return CompleteList(Matching(ByTarget(target))); }
int Tweens::Complete(std::string_view id) { return CompleteList(Matching(ById(id))); }
int Tweens::Complete(int id) { return CompleteList(Matching(ByIntId(id))); }

// True for paused tweens and for completed ones not yet killed, because only the killed flag is
// tested. ActiveCount counts the same way.
bool Tweens::IsTweening(const Object* target) { return !Matching(ByTarget(target)).empty(); }
bool Tweens::IsTweening(std::string_view id) { return !Matching(ById(id)).empty(); }

int Tweens::ActiveCount() {
    return static_cast<int>(Matching([](const TweenNode&) { return true; }).size());
}

void Tweens::SetDefaultEase(Ease ease) {
    if (TweenManager* m = TweenManager::Get()) m->defaultEase = ease;
}

Ease Tweens::defaultEase() {
    TweenManager* m = TweenManager::Get(false);
    // OutQuad is the answer while no manager exists to hold a chosen default.
    return m ? m->defaultEase : Ease::OutQuad;
}

}  // namespace engine
