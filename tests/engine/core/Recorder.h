/*
 * Lets tests check the order of engine callbacks. Each override appends an "id:callback" entry to
 * one shared journal, and four of them then run an optional action set by the test. Entries
 * outlive a test, so a fixture has to clear the journal before relying on its contents.
 */
#pragma once
// A behaviour that writes every callback it gets into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace coretest {

// An inline function's local static is one object across all source files that include it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Behaviour {
public:
    using Action = std::function<void(Recorder&)>;
    explicit Recorder(std::string id = "?", Action onAwake = nullptr) : id(std::move(id)), onAwake(std::move(onAwake)) {}

    std::string id;
    Action onAwake, onStart, onUpdate, onDestroy;

protected:
    void Note(const char* what) { Journal().push_back(id + ":" + what); }
    void Awake() override {
        // Noted first, so whatever the action triggers is journaled after this entry.
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

}  // namespace coretest
