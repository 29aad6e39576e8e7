#pragma once
// What an animator plays: parameters, and per layer a set of named states with
// lengths, the transitions between them and events at normalized times. States
// carry no curves; screens read the state and react to its events.
//
// Controllers are data: built in code with the Add... helpers or read from a
// small JSON file (FromJson / Load):
//   {"name": "Chest",
//    "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
//    "layers": [{"name": "Base Layer", "default": "Idle",
//      "states": [{"name": "Idle", "length": 1, "loop": true,
//                  "transitions": [{"to": "Opening", "conditions": [{"parameter": "Open", "mode": "if"}]}]},
//                 {"name": "Opening", "length": 0.5,
//                  "events": [{"time": 1, "function": "OnOpened"}],
//                  "transitions": [{"to": "Idle", "exitTime": 1}]}],
//      "anyState": []}]}
// A file with one layer may give "default", "states" and "anyState" at the top.
// Condition modes: "if", "ifnot" (bool/trigger), "greater", "less", "equals",
// "notequal" (numbers, against "threshold").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// Fires when every condition holds and, with an exit time, once the source
// state's normalized time has reached it. One without either never fires.
// Triggers its conditions name are consumed when it fires.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float offset = 0;                // normalized time the destination starts at
    bool canTransitionToSelf = true; // any-state transitions only
};

struct AnimatorStateEvent {
    float normalizedTime = 0;  // within one cycle, 0..1
    std::string function;
    std::string stringParameter;
};

struct AnimatorStateDef {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorStateEvent> events;
};

struct AnimatorLayerDef {
    std::string name = "Base Layer";
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    const AnimatorStateDef* FindState(std::string_view name) const;
    const AnimatorStateDef* defaultStateDef() const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDef> layers;

    // ---- building in code (layer 0 unless given; the layer is made as needed) ----
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type);
    // The reference is valid until the next state is added to that layer.
    AnimatorStateDef& AddState(std::string name, float length, bool loop = false, int layer = 0);
    // Null when `from` is not a state of the layer.
    AnimatorTransition* AddTransition(std::string_view from, std::string to, int layer = 0);
    AnimatorTransition& AddAnyStateTransition(std::string to, int layer = 0);
    void SetDefaultState(std::string name, int layer = 0);

    const AnimatorParameter* FindParameter(std::string_view name) const;

    // Null with the reason in `error` when the text is not a controller.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view json, std::string* error = nullptr);
    // From a JSON resource by path without extension; null and one log line
    // when missing or malformed.
    static std::shared_ptr<AnimatorController> Load(std::string_view path);

private:
    AnimatorLayerDef& Layer(int index);
};

}  // namespace engine
