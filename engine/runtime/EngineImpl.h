/*
 * Gathers what one Engine owns into a structure that the frame loop, the scene code and the static
 * accessors share. Passes over the behaviours and removals from their list cooperate through a
 * depth counter and a dirty flag. Nulled slots are therefore closed only when no pass is open.
 */
#pragma once
// Internal to engine_core: the state one Engine holds.
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Object.h"
#include "engine/resources/TemplateStore.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Behaviour;

struct Engine::Impl {
    std::unique_ptr<Clock> clock;
    TimeState time;
    ApplicationState app;
    bool shutDown = false;
    bool inFrame = false;

    // Every awake behaviour, in wake order; slots of destroyed ones are null
    // until the list is compacted outside of a pass.
    std::vector<Behaviour*> behaviours;
    int iterating = 0;
    bool behavioursDirty = false;
    bool pendingStart = false;
    void AddBehaviour(Behaviour* b);
    void RemoveBehaviour(Behaviour* b);
    void CompactBehaviours();
    // The count is taken up front, so behaviours added by f wait for the next pass. Passes may
    // nest; only the outermost one compacts.
    template <class F>
    void ForEachBehaviour(F&& f) {
        ++iterating;
        size_t n = behaviours.size();
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = behaviours[i]) f(b);
        if (--iterating == 0 && behavioursDirty) CompactBehaviours();
    }

    struct PendingDestroy {
        Ref<Object> target;
        // In scaled engine time.
        double due;
    };
    std::vector<PendingDestroy> destroyQueue;
    void RunDestroys();

    struct Hook {
        int token;
        FrameStage stage;
        int order;
        std::function<void()> fn;
    };
    // Kept sorted by stage, then order, then registration.
    std::vector<Hook> hooks;
    int lastHookToken = 0;
    void RunHooks(FrameStage stage);

    detail::RoutineScheduler routines;
    detail::SceneSystem scenes;
    detail::TemplateStore templates;
};

}  // namespace engine
