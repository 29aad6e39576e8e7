#include "core/persistence/PrefsSerializationManager.h"

#include "engine/base/Log.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"

bool PrefsSerializationManager::LOGGING = false;

bool PrefsSerializationManager::SavePlayerPrefs() {
    PrefsSerializationManager* manager = Instance();
    if (!manager) {
        engine::Log::Warning("Saving PlayerPrefs: PrefsSerializationManager Doesn't Exist");
        engine::PlayerPrefs::Save();
        return true;
    }
    manager->QueueSavePrefs();
    return false;
}

void PrefsSerializationManager::QueueSavePrefs() {
    if (shouldSaveThisFrame) {
        if (LOGGING) engine::Log::Error("+++Adding Prefs save existing queue.");
        return;
    }
    // An inactive manager runs no routines: write now rather than leave the
    // request hanging.
    if (!isActiveAndEnabled()) {
        engine::PlayerPrefs::Save();
        return;
    }
    shouldSaveThisFrame = true;
    if (LOGGING) engine::Log::Info(">>>>>>Queuing Prefs save this frame.");
    pending_ = StartRoutine(SaveAtEndOfFrame());
    if (!pending_) {
        shouldSaveThisFrame = false;
        engine::PlayerPrefs::Save();
    }
}

engine::Routine PrefsSerializationManager::SaveAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    engine::PlayerPrefs::Save();
    shouldSaveThisFrame = false;
    pending_ = {};
    if (LOGGING) engine::Log::Info("<<<<<<Saved Prefs this frame.");
}

void PrefsSerializationManager::OnDisable() {
    // Deactivation stops the routine; a flag left set would swallow every later
    // request. The pending write is dropped, as when the object goes away.
    if (pending_) StopRoutine(pending_);
    pending_ = {};
    shouldSaveThisFrame = false;
}

void PrefsSerializationManager::Register() {
    engine::TypeRegistry::Register<PrefsSerializationManager>("PrefsSerializationManager");
}
