/*
 * Plays layered state machines over a shared, read-only controller. Enabled animators register in
 * one static list; TickAll walks a snapshot of it and calls Advance, which for each layer moves
 * the time, raises the events passed and then tests transitions. layers_ holds raw pointers to
 * states owned by controller_, so the two change together: SetController and Rebind rebuild
 * layers_ and params_ from the controller, and CopyStateFrom copies all three. A listener may
 * destroy the animator or swap its controller, so stepping checks for both before it touches
 * members again.
 */
#include "engine/media/Animator.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/media/AnimatorController.h"
#include "engine/media/MediaSystem.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {

// Holds each enabled animator once: OnEnable checks before adding, OnDisable removes. The pointers
// are raw, so the destructor removes too, and no entry outlives its object.
std::vector<Animator*>& LiveAnimators() {
    static std::vector<Animator*> all;
    return all;
}

void Untrack(Animator* a) {
    auto& v = LiveAnimators();
    v.erase(std::remove(v.begin(), v.end(), a), v.end());
}

constexpr int kFloat = static_cast<int>(AnimatorParameterType::Float);
constexpr int kInt = static_cast<int>(AnimatorParameterType::Int);
constexpr int kBool = static_cast<int>(AnimatorParameterType::Bool);
constexpr int kTrigger = static_cast<int>(AnimatorParameterType::Trigger);
constexpr int kAnyType = -1;

// Event crossings are skipped past this many cycles in one step (a zero-length
// looping state or a huge frame).
constexpr float kMaxEventCycles = 64;

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view n) const {
    // A layer without a state matches nothing, not even "Arms." with an empty state part.
    if (name.empty()) return false;
    if (n == name) return true;
    // The length test comes first and keeps the index below in bounds. For layer "Arms" and state
    // "Run", n must have 4 + 1 + 3 = 8 characters, with the dot at index 4.
    return n.size() == layerName.size() + 1 + name.size() && n.substr(0, layerName.size()) == layerName &&
           n[layerName.size()] == '.' && n.substr(layerName.size() + 1) == name;
}

Animator::Animator() = default;

Animator::~Animator() { Untrack(this); }

// 32-bit FNV-1a: xor the byte in, then multiply with unsigned wraparound. Bytes are read as
// unsigned char so that non-ASCII text does not sign-extend, and the result may be negative.
int Animator::StringToHash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    params_.clear();
    layers_.clear();
    // Both lists are already empty here, so without a controller layers_ stays empty. Other
    // methods rely on this when they index controller_->layers after checking only the size of
    // layers_.
    if (!controller_) return;
    for (const auto& p : controller_->parameters)
        params_.push_back({p.name, static_cast<int>(p.type), p.defaultFloat, p.defaultInt, p.defaultBool});
    layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i)
        Enter(static_cast<int>(i), controller_->layers[i].defaultStateDef(), 0);
}

// A null state is allowed and leaves the layer idle. Recording the frame makes Advance skip the
// time step for the rest of this frame, and fresh lets the first step raise an event lying exactly
// at the entry time.
void Animator::Enter(int layer, const AnimatorStateDef* state, float normalizedTime) {
    auto& l = layers_[layer];
    l.state = state;
    l.normalizedTime = normalizedTime;
    l.enteredFrame = Time::frameCount();
    l.fresh = true;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_) {
        Log::Warning("Animator.Play: no controller on " + gameObject().name());
        return;
    }
    int found = -1;
    const AnimatorStateDef* def = nullptr;
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
        // A negative layer searches them all in order and the first match wins. An index past the
        // end matches none and ends in the warning.
        if (layer >= 0 && i != layer) continue;
        if ((def = controller_->layers[i].FindState(stateName))) {
            found = i;
            break;
        }
    }
    if (!def) {
        Log::Warning("Animator.Play: state \"" + std::string(stateName) + "\" could not be found on " +
                     gameObject().name());
        return;
    }
    auto& l = layers_[found];
    // kKeepTime is negative infinity, so it has to be handled before the finite check below.
    // Passing an explicit time restarts the state even when it is already current.
    if (normalizedTime == kKeepTime) {
        if (l.state == def) return;
        normalizedTime = 0;
    }
    Enter(found, def, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

// Unlike Play, a layer of -1 is not a search here and gives false.
bool Animator::HasState(int layer, std::string_view stateName) const {
    return controller_ && layer >= 0 && layer < static_cast<int>(controller_->layers.size()) &&
           controller_->layers[layer].FindState(stateName);
}

// ---- parameters ----

const Animator::Param* Animator::FindParam(std::string_view name, int type, const char* op) const {
    for (const auto& p : params_) {
        if (p.name != name) continue;
        // Bool access also accepts a trigger, so SetBool and GetBool work on both kinds, while
        // SetTrigger refuses a plain bool. Any other mismatch leaves the loop and logs the same
        // warning as an unknown name.
        if (type != kAnyType && p.type != type && !(type == kBool && p.type == kTrigger)) break;
        return &p;
    }
    Log::Warning(std::string("Animator.") + op + ": parameter '" + std::string(name) + "' does not exist on " +
                 gameObject().name());
    return nullptr;
}

Animator::Param* Animator::FindParam(std::string_view name, int type, const char* op) {
    // Casting constness away is valid because this overload runs on a non-const animator.
    return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(name, type, op));
}

void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, kTrigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, kTrigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, kBool, "SetBool")) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, kBool, "GetBool");
    return p && p->b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, kFloat, "SetFloat")) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, kFloat, "GetFloat");
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, kInt, "SetInteger")) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, kInt, "GetInteger");
    return p ? p->i : 0;
}
bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(params_.begin(), params_.end(), [&](const Param& p) { return p.name == name; });
}

// ---- state ----

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
    info.layerName = controller_->layers[layer].name;
    const auto& l = layers_[layer];
    // layerName is already filled in, so a caller can tell an idle layer from an index out of
    // range.
    if (!l.state) return info;
    info.name = l.state->name;
    info.shortNameHash = StringToHash(info.name);
    info.fullPathHash = StringToHash(info.layerName + "." + info.name);
    info.normalizedTime = l.normalizedTime;
    info.length = l.state->length;
    info.speed = l.state->speed;
    info.loop = l.state->loop;
    return info;
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return {};
    return controller_->layers[layer].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---- stepping ----

bool Animator::TryTransitions(int layer) {
    auto& l = layers_[layer];
    if (!l.state) return false;
    const auto& def = controller_->layers[layer];
    auto holds = [&](const AnimatorTransition& t) {
        // With neither a condition nor an exit time a transition never fires; otherwise it would
        // be taken on the first check.
        if (t.conditions.empty() && !t.hasExitTime) return false;
        // Exit time is compared with the total cycles done, not the position within the cycle: at
        // 1.2 a looping state has passed an exit time of 0.75. The small tolerance absorbs float
        // rounding.
        if (t.hasExitTime && l.normalizedTime + 1e-5f < t.exitTime) return false;
        for (const auto& c : t.conditions) {
            const Param* p = nullptr;
            for (const auto& q : params_)
                if (q.name == c.parameter) p = &q;
            if (!p) return false;
            float v = p->type == kFloat ? p->f : static_cast<float>(p->i);
            bool ok = false;
            switch (c.mode) {
                case AnimatorConditionMode::If: ok = (p->type == kBool || p->type == kTrigger) && p->b; break;
                case AnimatorConditionMode::IfNot: ok = (p->type == kBool || p->type == kTrigger) && !p->b; break;
                case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
                case AnimatorConditionMode::Less: ok = v < c.threshold; break;
                case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
                case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
            }
            if (!ok) return false;
        }
        return true;
    };
    // A trigger stays set until a taken transition names it or ResetTrigger clears it. Parameters
    // are shared by all layers, so when layer 0 uses up a trigger, layer 1 no longer sees it in
    // the same Advance unless it is set again.
    auto fire = [&](const AnimatorTransition& t) {
        for (const auto& c : t.conditions)
            for (auto& p : params_)
                if (p.name == c.parameter && p.type == kTrigger) p.b = false;
        Enter(layer, def.FindState(t.destination), t.offset);
    };
    // Any-state transitions go before the state's own, each list in order, and the first that
    // holds wins. Unknown destinations are skipped, so fire never enters a null state.
    for (const auto& t : def.anyStateTransitions) {
        const AnimatorStateDef* dest = def.FindState(t.destination);
        if (!dest || (!t.canTransitionToSelf && dest == l.state)) continue;
        if (holds(t)) {
            fire(t);
            return true;
        }
    }
    for (const auto& t : l.state->transitions) {
        if (!def.FindState(t.destination)) continue;
        if (holds(t)) {
            fire(t);
            return true;
        }
    }
    return false;
}

void Animator::AdvanceLayer(int layer, float dt) {
    auto& l = layers_[layer];
    if (!l.state) return;
    const AnimatorStateDef& s = *l.state;
    const float prev = l.normalizedTime;
    float cur = prev;
    // Time is counted in cycles: a 2 second state at speed 1 with dt 0.5 gains 0.25. A zero-length
    // state cannot be divided by, so it gains a whole cycle per step when looping, or else jumps
    // to at least 1.
    if (s.length > 0)
        cur = prev + dt * s.speed / s.length;
    else if (dt * s.speed > 0)
        cur = s.loop ? prev + 1 : std::max(prev, 1.0f);
    l.normalizedTime = cur;
    const bool fresh = l.fresh;
    // Cleared before listeners run, so that a Play from a listener can mark the layer fresh again
    // without being overwritten.
    l.fresh = false;
    // Backward and oversized steps still move the time, but raise nothing.
    if (s.events.empty() || cur < prev || cur - prev > kMaxEventCycles) return;

    // Every event time passed in (prev, cur] (or [prev, cur] on the state's first
    // step), in time order; a looping state passes its events once per cycle.
    std::vector<std::pair<float, AnimationEvent>> due;
    const int lastCycle = s.loop ? static_cast<int>(std::floor(cur)) : 0;
    for (int c = std::max(0, static_cast<int>(std::floor(prev))); c <= lastCycle; ++c)
        for (const auto& e : s.events) {
            float t = c + std::clamp(e.normalizedTime, 0.0f, 1.0f);
            // The same tolerance on both ends stops an event from firing twice. If cur stops at
            // 0.9999995, an event at 1.0 fires now, and the next step, with that value as prev,
            // rejects it.
            bool after = fresh ? t >= prev - 1e-6f : t > prev + 1e-6f;
            if (after && t <= cur + 1e-6f)
                due.push_back({t, {layer, s.name, e.function, e.stringParameter, e.normalizedTime}});
        }
    // Events of a cycle are stored in authoring order, not by time; the stable sort keeps that
    // order for equal times.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    Ref<Animator> self(this);
    // Holding the old controller keeps its address from being reused, so the pointer comparison
    // reliably detects a swap. The due entries are copies and do not depend on it.
    auto ctrl = controller_;
    for (const auto& [t, e] : due) {
        animationEvent_.Invoke(e);
        if (!self || controller_ != ctrl) return;  // destroyed or re-controlled by a listener
    }
}

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    Ref<Animator> self(this);
    auto ctrl = controller_;
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
        const bool enteredNow = layers_[i].enteredFrame >= Time::frameCount();
        if (!enteredNow) AdvanceLayer(i, deltaTime);
        if (!self || controller_ != ctrl) return;
        // Runs after the time step, so an exit time reached in this frame is acted on at once.
        TryTransitions(i);
    }
}

void Animator::TickAll() {
    // Listeners may enable, disable or destroy animators during the walk, which would upset
    // iteration over the live list. One enabled meanwhile waits for the next tick.
    std::vector<Ref<Animator>> all(LiveAnimators().begin(), LiveAnimators().end());
    for (auto& ref : all) {
        Animator* a = ref.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        double dt = MediaSystem::DeltaTime(a->updateMode_ == AnimatorUpdateMode::UnscaledTime);
        a->Advance(static_cast<float>(dt * a->speed_));
    }
}

void Animator::CopyStateFrom(const Component& original) {
    const auto* o = dynamic_cast<const Animator*>(&original);
    if (!o) return;
    speed_ = o->speed_;
    updateMode_ = o->updateMode_;
    keepStateOnDisable_ = o->keepStateOnDisable_;
    controller_ = o->controller_;
    // The layers' state pointers stay valid in the copy because it shares ownership of the same
    // controller. Event listeners are not copied.
    params_ = o->params_;
    layers_ = o->layers_;
}

void Animator::OnEnable() {
    MediaSystem::Install();
    auto& v = LiveAnimators();
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    // Layers that are already filled are left alone, which preserves state kept through a disable
    // or copied from another animator.
    if (controller_ && layers_.empty()) Rebind();
}

void Animator::OnDisable() {
    Untrack(this);
    if (!keepStateOnDisable_) Rebind();
}

}  // namespace engine
