#pragma once
// Starting and stopping routines and delayed calls outside a Behaviour's own API.
#include <functional>

#include "engine/object/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

class Scheduler {
public:
    // Starts a routine owned by `owner` (stops with its object), or by nobody
    // (runs until it ends or the engine goes).
    static RoutineHandle Start(Routine routine, Behaviour* owner = nullptr);
    static void Stop(RoutineHandle handle);
    static bool IsRunning(RoutineHandle handle);

    // Calls `callback` after `seconds` of scaled (or real) time unless `owner`
    // has been destroyed meanwhile; an empty owner means the call belongs to no
    // object and always runs. Exceptions are logged and go no further.
    static InvokeHandle Delay(Ref<Object> owner, float seconds, std::function<void()> callback,
                              bool unscaled = false);
    static void Cancel(InvokeHandle handle);
    static bool IsPending(InvokeHandle handle);
    // Cancels the pending delayed calls that belong to `owner`.
    static void CancelAll(const Object* owner);

    static int runningRoutines();
    static int pendingCalls();
};

}  // namespace engine
