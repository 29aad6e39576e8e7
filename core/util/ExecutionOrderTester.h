#pragma once
// Diagnostic component: writes one line per lifecycle step of its object, for
// the steps whose flag is on.
#include <string_view>

#include "engine/object/Component.h"

class ExecutionOrderTester : public engine::Behaviour {
public:
    bool doLog = true;
    bool logAwake = false;
    bool logOnEnable = true;
    bool logStart = false;
    bool logFixedUpdate = false;
    bool logUpdate = false;
    bool logLateUpdate = false;
    bool logOnBecameVisible = false;
    bool logOnBecameInvisible = false;
    bool logOnDisable = true;
    bool logOnDestroy = false;
    // Lines as errors instead of warnings.
    bool useErrors = false;

    // Visibility steps, for a renderer that reports them.
    void OnBecameVisible() { Write(logOnBecameVisible, "OnBecameVisible"); }
    void OnBecameInvisible() { Write(logOnBecameInvisible, "OnBecameInvisible"); }

protected:
    void Awake() override { Write(logAwake, "Awake"); }
    void OnEnable() override { Write(logOnEnable, "OnEnable"); }
    void Start() override { Write(logStart, "Start"); }
    void FixedUpdate() override { Write(logFixedUpdate, "FixedUpdate"); }
    void Update() override { Write(logUpdate, "Update"); }
    void LateUpdate() override { Write(logLateUpdate, "LateUpdate"); }
    void OnDisable() override { Write(logOnDisable, "OnDisable"); }
    void OnDestroy() override { Write(logOnDestroy, "OnDestroy"); }

private:
    void Write(bool stepFlag, std::string_view step) const;
};
