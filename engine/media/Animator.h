#pragma once
// Plays an AnimatorController: one current state per layer, advanced in the
// frame loop (after Update) by frame time × speed × the state's speed, with
// transitions taken from parameters, exit times and any-state triggers, and
// events raised as the normalized time passes them.
//
// Play switches at once. Disabling the animator resets its states and
// parameters to the controller's defaults unless keepStateOnDisable is set.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/media/OwnedEvent.h"

namespace engine {

class AnimatorController;
struct AnimatorStateDef;

struct AnimatorStateInfo {
    std::string name;        // empty when the layer has no state
    std::string layerName;
    int shortNameHash = 0;   // StringToHash(name)
    int fullPathHash = 0;    // StringToHash(layerName + "." + name)
    // Cycles done: 0.5 is halfway through the first, 1.25 a quarter into the
    // second. A state that does not loop keeps counting past 1.
    float normalizedTime = 0;
    float length = 0;        // seconds at speed 1
    float speed = 1;
    bool loop = false;
    // The state's name or "Layer.State".
    bool IsName(std::string_view n) const;
};

struct AnimationEvent {
    int layer = 0;
    std::string state;
    std::string function;
    std::string stringParameter;
    float normalizedTime = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Enters the default states with default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Switches `layer` (-1: the first layer that has the state) to the state at
    // `normalizedTime`. kKeepTime leaves the time alone when the state is
    // already current, else starts it at 0. An unknown state logs a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, std::string_view stateName) const;

    // Parameters by name. An unknown name, or one of another type, logs a
    // warning and changes nothing (reads give the type's zero).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Transitions are instant.
    bool IsInTransition(int /*layer*/) const { return false; }
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;  // -1 when missing

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = std::isfinite(s) ? s : 1.0f; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode m) { updateMode_ = m; }
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool v) { keepStateOnDisable_ = v; }

    // Back to the default states and parameter values.
    void Rebind();
    // Advances by `deltaTime` seconds now, then takes at most one transition per
    // layer (the frame loop calls it each frame with frame time × speed). A
    // layer that entered its state during this frame only checks transitions.
    void Advance(float deltaTime);

    // Raised as a state's normalized time passes one of its events.
    Event<const AnimationEvent&>& animationEvent() { return animationEvent_.get(); }

    static int StringToHash(std::string_view s);

    void CopyStateFrom(const Component& original) override;

    static void TickAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        std::string name;
        int type;  // AnimatorParameterType
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        const AnimatorStateDef* state = nullptr;
        float normalizedTime = 0;
        int enteredFrame = -1;
        bool fresh = true;  // events at the entry time still due
    };
    Param* FindParam(std::string_view name, int type, const char* op);
    const Param* FindParam(std::string_view name, int type, const char* op) const;
    void Enter(int layer, const AnimatorStateDef* state, float normalizedTime);
    void AdvanceLayer(int layer, float dt);
    bool TryTransitions(int layer);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<LayerState> layers_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    OwnedEvent<const AnimationEvent&> animationEvent_;
};

}  // namespace engine
