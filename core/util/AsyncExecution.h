#pragma once
// Delayed calls on scaled time, run by one kept object. A call belongs to an
// owner, held weakly: when the owner is destroyed before the delay ends, the
// call is skipped.
#include <functional>

#include "core/app/Singletons.h"

class AsyncExecution : public MonoSingletonSelfGenerating<AsyncExecution> {
public:
    // Calls `action` after `seconds`, unless `owner` is gone by then. A call
    // without an owner is logged as an exception and never runs.
    void Async(engine::Object* owner, std::function<void()> action, float seconds);
    // Cancels this instance's pending calls.
    void HaltActions();
    // Cancels the singleton's pending calls, when it exists.
    static void StopAllExecution();

protected:
    void Awake() override;

private:
    engine::Routine Run(engine::Ref<engine::Object> owner, std::function<void()> action, float seconds);
};
