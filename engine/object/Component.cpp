/*
 * Forwards a component's name, tag and transform to its owning object, and gives behaviours their
 * enabled switch, routines and timed calls. Routines and calls are held by the engine's shared
 * routine store under their owner; routineCount_ lets the bulk stops and the query skip that store
 * when a behaviour owns nothing. Starting either needs an object that is active in the hierarchy,
 * otherwise an error is logged and an empty handle comes back.
 */
#include "engine/object/Component.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/CoreAccess.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/runtime/EngineImpl.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

std::string Component::TypeName() const {
    // typeid on the dereferenced object gives the dynamic type, so a derived component reports its
    // own name without overriding this.
    std::type_index type(typeid(*this));
    std::string name = TypeRegistry::NameOf(type);
    return name.empty() ? TypeRegistry::ClassNameOf(type) : name;
}

void Component::CopyStateFrom(const Component&) {}

// ---------------------------------------------------------------------------

Behaviour::~Behaviour() {
    // Normally the destroy path has already done this; a behaviour freed some other
    // way must not leave routines or a slot behind.
    if (Engine* e = Engine::TryInstance()) {
        if (routineCount_ > 0) e->impl().routines.StopOwned(this);
        if (engineSlot_ >= 0) e->impl().RemoveBehaviour(this);
    }
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (value) {
        // Before Awake or on an inactive object only the flag changes; WakeComponent reads it when
        // the object becomes active.
        if (awoken_ && !enabledState_ && gameObject().activeInHierarchy() && !destroying_) {
            // Set before the callback, so that SetEnabled(false) called inside OnEnable still
            // finds the enabled state and runs OnDisable.
            enabledState_ = true;
            detail::CoreAccess::Touch();
            if (!started_) Engine::Instance().impl().pendingStart = true;
            detail::SafeCall(this, "OnEnable", [this] { OnEnable(); });
        }
    } else if (enabledState_) {
        enabledState_ = false;
        detail::CoreAccess::Touch();
        detail::SafeCall(this, "OnDisable", [this] { OnDisable(); });
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabledState_; }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy() || destroying_) {
        Log::Error("Routine couldn't be started because the object '" + name() + "' is inactive");
        return {};
    }
    return {Engine::Instance().impl().routines.Start(std::move(routine), this)};
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle) Engine::Instance().impl().routines.Stop(handle.id);
}

void Behaviour::StopAllRoutines() {
    auto& r = Engine::Instance().impl().routines;
    // Invokes belong to CancelInvoke; only routines stop here.
    if (routineCount_ > 0) r.StopOwnedRoutines(this);
}

InvokeHandle Behaviour::Invoke(std::function<void()> callback, float delay) {
    // A negative rate stands for a single call.
    return InvokeRepeating(std::move(callback), delay, -1);
}

InvokeHandle Behaviour::InvokeRepeating(std::function<void()> callback, float delay, float rate) {
    if (!gameObject().activeInHierarchy() || destroying_) {
        Log::Error("Invoke couldn't be started because the object '" + name() + "' is inactive");
        return {};
    }
    if (rate == 0) {
        Log::Error("InvokeRepeating needs a rate above 0; calling once");
        rate = -1;
    }
    auto& e = Engine::Instance().impl();
    detail::TimedCall call;
    call.owner = this;
    // At scaled time 10 a delay of 2.5 gives 12.5; a delay of -1 counts as 0 and gives 10.
    call.due = e.time.time + std::max(0.0f, delay);
    call.rate = rate;
    call.callback = std::move(callback);
    return {e.routines.AddCall(std::move(call))};
}

void Behaviour::CancelInvoke() {
    if (routineCount_ > 0) Engine::Instance().impl().routines.CancelOwned(this);
}

void Behaviour::CancelInvoke(InvokeHandle handle) {
    if (handle) Engine::Instance().impl().routines.Cancel(handle.id);
}

bool Behaviour::IsInvoking() const {
    return routineCount_ > 0 && Engine::Instance().impl().routines.HasCalls(this);
}

}  // namespace engine
