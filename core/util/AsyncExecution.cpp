/*
 * Turns each delayed call into a routine on one object that survives scene loads. Since the
 * routines all belong to that object, halting it drops the pending calls of every owner.
 */
#include "core/util/AsyncExecution.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"

void AsyncExecution::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void AsyncExecution::Async(engine::Object* owner, std::function<void()> action, float seconds) {
    if (!owner || !action) {
        engine::Log::Exception("AsyncExecution.Async: a delayed call needs an owner and an action; not run");
        return;
    }
    StartRoutine(Run(engine::Ref<engine::Object>(owner), std::move(action), seconds));
}

engine::Routine AsyncExecution::Run(engine::Ref<engine::Object> owner, std::function<void()> action, float seconds) {
    co_await engine::Seconds{seconds};
    if (!owner) co_return;
    // An exception from the action ends in the log and does not leave the routine.
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("AsyncExecution: ") + e.what());
    } catch (...) {
        engine::Log::Exception("AsyncExecution: unknown exception");
    }
}

void AsyncExecution::HaltActions() { StopAllRoutines(); }

void AsyncExecution::StopAllExecution() {
    // instance is dereferenced directly, so its existence is checked first.
    if (InstanceExists()) instance->HaltActions();
}
