#pragma once
// Coalesces store writes: any number of requests in one frame give one write of
// the engine preference store, at the end of that frame.
#include "core/app/Singletons.h"

class PrefsSerializationManager : public MonoSingleton<PrefsSerializationManager> {
public:
    // Without a live instance: warns, writes at once and returns true. Otherwise
    // queues the write on the instance and returns false.
    static bool SavePlayerPrefs();
    void QueueSavePrefs();

    bool shouldSaveThisFrame = false;
    static bool LOGGING;

    // The manager template every scene's manager loader instantiates.
    static constexpr const char* kTemplatePath = "Managers/PrefsSerializationManager";

    static void Register();

protected:
    void OnDisable() override;

private:
    engine::Routine SaveAtEndOfFrame();
    engine::RoutineHandle pending_;
};
