/*
 * Builds animator controllers, either in code through the Add methods or from JSON through
 * FromJson and Load, and looks up their states and parameters by name. The JSON readers go down
 * from controller to layer, state, transition and condition, passing along a path such as
 * "layers[0].states[2]" for messages. Any reader can give up by throwing ParseError, which
 * FromJson turns into a null result and an error text. Check runs last, once all names are known,
 * so a transition may point at a state listed later.
 */
#include "engine/media/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

using nlohmann::json;

// The first match wins. Animator keeps the returned pointer as its current state, so a controller
// being played must keep its states alive and in place.
const AnimatorStateDef* AnimatorLayerDef::FindState(std::string_view n) const {
    for (const auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

// A missing or unknown default falls back to the first state, and a layer with no states gives
// null, which Animator treats as idle.
const AnimatorStateDef* AnimatorLayerDef::defaultStateDef() const {
    if (!defaultState.empty())
        if (const auto* s = FindState(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

// Creates missing layers up to the index, so the Add methods need no earlier setup. Layer(2) on an
// empty controller makes three: the first keeps its built-in name, the others become "Layer 1" and
// "Layer 2". A negative index means layer 0.
AnimatorLayerDef& AnimatorController::Layer(int index) {
    if (index < 0) index = 0;
    while (static_cast<int>(layers.size()) <= index) {
        layers.emplace_back();
        if (layers.size() > 1) layers.back().name = "Layer " + std::to_string(layers.size() - 1);
    }
    return layers[index];
}

AnimatorController& AnimatorController::AddParameter(std::string n, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(n);
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

// Names are not checked for duplicates here, unlike in JSON; lookups by name would find only the
// earlier state. The reference is to the stored state, so events and speed can be set through it.
AnimatorStateDef& AnimatorController::AddState(std::string n, float length, bool loop, int layer) {
    AnimatorStateDef s;
    s.name = std::move(n);
    s.length = length;
    s.loop = loop;
    auto& l = Layer(layer);
    l.states.push_back(std::move(s));
    return l.states.back();
}

// The source state must already exist in the layer, or the result is null. The destination is not
// checked, so it can be added later; until then Animator skips the transition.
AnimatorTransition* AnimatorController::AddTransition(std::string_view from, std::string to, int layer) {
    auto& l = Layer(layer);
    for (auto& s : l.states)
        if (s.name == from) {
            s.transitions.push_back({});
            s.transitions.back().destination = std::move(to);
            return &s.transitions.back();
        }
    return nullptr;
}

// The new transition has no condition or exit time yet, and Animator ignores it until the caller
// sets one through the reference.
AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to, int layer) {
    auto& l = Layer(layer);
    l.anyStateTransitions.push_back({});
    l.anyStateTransitions.back().destination = std::move(to);
    return l.anyStateTransitions.back();
}

void AnimatorController::SetDefaultState(std::string n, int layer) { Layer(layer).defaultState = std::move(n); }

const AnimatorParameter* AnimatorController::FindParameter(std::string_view n) const {
    for (const auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

// ---------------------------------------------------------------------------
// JSON

namespace {

// Not derived from std::exception; FromJson catches it by its own handler, apart from the JSON
// library's errors.
struct ParseError {
    std::string message;
};

// The noreturn mark lets ParamType and Mode end in a call to this without a return value.
[[noreturn]] void Throw(std::string message) { throw ParseError{std::move(message)}; }

// An explicit null counts as a missing key, as in the other readers. A value of the wrong type is
// an error even for an optional key, so typing mistakes are reported instead of replaced by a
// default.
std::string Str(const json& j, const char* key, bool required, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        if (required) Throw(where + ": missing \"" + key + "\"");
        return {};
    }
    if (!it->is_string()) Throw(where + ": \"" + key + "\" must be a string");
    return it->get<std::string>();
}

float Num(const json& j, const char* key, float fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_number()) Throw(where + ": \"" + key + "\" must be a number");
    double v = it->get<double>();
    if (!std::isfinite(v)) Throw(where + ": \"" + key + "\" must be finite");
    return static_cast<float>(v);
}

bool Bool(const json& j, const char* key, bool fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_boolean()) Throw(where + ": \"" + key + "\" must be true or false");
    return it->get<bool>();
}

const json& Array(const json& j, const char* key, const std::string& where) {
    // Shared empty array, so callers can loop over an absent list without a special case.
    // Otherwise the result refers into j, which must outlive it.
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_array()) Throw(where + ": \"" + key + "\" must be an array");
    return *it;
}

void RequireObject(const json& j, const std::string& where) {
    if (!j.is_object()) Throw(where + " must be an object");
}

AnimatorParameterType ParamType(const std::string& s, const std::string& where) {
    if (s == "float") return AnimatorParameterType::Float;
    if (s == "int") return AnimatorParameterType::Int;
    if (s == "bool") return AnimatorParameterType::Bool;
    if (s == "trigger") return AnimatorParameterType::Trigger;
    Throw(where + ": unknown parameter type \"" + s + "\"");
}

AnimatorConditionMode Mode(const std::string& s, const std::string& where) {
    if (s == "if") return AnimatorConditionMode::If;
    if (s == "ifnot") return AnimatorConditionMode::IfNot;
    if (s == "greater") return AnimatorConditionMode::Greater;
    if (s == "less") return AnimatorConditionMode::Less;
    if (s == "equals") return AnimatorConditionMode::Equals;
    if (s == "notequal") return AnimatorConditionMode::NotEqual;
    Throw(where + ": unknown condition mode \"" + s + "\"");
}

AnimatorTransition ReadTransition(const json& j, const std::string& where) {
    RequireObject(j, where);
    AnimatorTransition t;
    t.destination = Str(j, "to", true, where);
    // The presence of the key is what turns the exit time on, so an exitTime of 0 differs from
    // none at all. contains must come first, because operator[] on a const value requires the key
    // to exist.
    if (j.contains("exitTime") && !j["exitTime"].is_null()) {
        t.hasExitTime = true;
        t.exitTime = Num(j, "exitTime", 1, where);
    }
    t.offset = Num(j, "offset", 0, where);
    t.canTransitionToSelf = Bool(j, "canTransitionToSelf", true, where);
    const json& conds = Array(j, "conditions", where);
    for (size_t i = 0; i < conds.size(); ++i) {
        std::string w = where + ".conditions[" + std::to_string(i) + "]";
        RequireObject(conds[i], w);
        AnimatorCondition c;
        c.parameter = Str(conds[i], "parameter", true, w);
        std::string mode = Str(conds[i], "mode", false, w);
        // Without a mode the condition tests that a bool or trigger is set, so {"parameter":
        // "jump"} is enough for a jump trigger.
        c.mode = mode.empty() ? AnimatorConditionMode::If : Mode(mode, w);
        c.threshold = Num(conds[i], "threshold", 0, w);
        t.conditions.push_back(std::move(c));
    }
    return t;
}

AnimatorLayerDef ReadLayer(const json& j, const std::string& where) {
    RequireObject(j, where);
    AnimatorLayerDef layer;
    // An absent or empty name keeps the layer's built-in one.
    if (auto n = Str(j, "name", false, where); !n.empty()) layer.name = n;
    layer.defaultState = Str(j, "default", false, where);
    const json& states = Array(j, "states", where);
    for (size_t i = 0; i < states.size(); ++i) {
        std::string w = where + ".states[" + std::to_string(i) + "]";
        RequireObject(states[i], w);
        AnimatorStateDef s;
        s.name = Str(states[i], "name", true, w);
        s.length = Num(states[i], "length", 1, w);
        // Zero is accepted, since Animator steps such states without dividing by the length.
        if (s.length < 0) Throw(w + ": \"length\" must not be negative");
        s.loop = Bool(states[i], "loop", false, w);
        s.speed = Num(states[i], "speed", 1, w);
        const json& tr = Array(states[i], "transitions", w);
        for (size_t k = 0; k < tr.size(); ++k)
            s.transitions.push_back(ReadTransition(tr[k], w + ".transitions[" + std::to_string(k) + "]"));
        const json& ev = Array(states[i], "events", w);
        for (size_t k = 0; k < ev.size(); ++k) {
            std::string we = w + ".events[" + std::to_string(k) + "]";
            RequireObject(ev[k], we);
            AnimatorStateEvent e;
            // The time is in cycles and is not range-checked here; Animator clamps it to 0..1 when
            // it looks for due events. Events need no particular order either, as Animator sorts
            // them.
            e.normalizedTime = Num(ev[k], "time", 0, we);
            e.function = Str(ev[k], "function", true, we);
            e.stringParameter = Str(ev[k], "string", false, we);
            s.events.push_back(std::move(e));
        }
        // Tested before the push, so the state is not compared with itself. A duplicate could
        // never be reached by name.
        if (layer.FindState(s.name)) Throw(w + ": duplicate state \"" + s.name + "\"");
        layer.states.push_back(std::move(s));
    }
    const json& any = Array(j, "anyState", where);
    for (size_t k = 0; k < any.size(); ++k)
        layer.anyStateTransitions.push_back(ReadTransition(any[k], where + ".anyState[" + std::to_string(k) + "]"));
    return layer;
}

// Every name a transition or default points at must exist.
void Check(const AnimatorController& c) {
    for (const auto& l : c.layers) {
        if (!l.defaultState.empty() && !l.FindState(l.defaultState))
            Throw("layer \"" + l.name + "\": unknown default state \"" + l.defaultState + "\"");
        auto checkTransition = [&](const AnimatorTransition& t) {
            // Destinations are looked up in the same layer only; a transition cannot cross layers.
            if (!l.FindState(t.destination))
                Throw("layer \"" + l.name + "\": transition to unknown state \"" + t.destination + "\"");
            for (const auto& cond : t.conditions)
                if (!c.FindParameter(cond.parameter))
                    Throw("layer \"" + l.name + "\": condition on unknown parameter \"" + cond.parameter + "\"");
        };
        for (const auto& s : l.states)
            for (const auto& t : s.transitions) checkTransition(t);
        for (const auto& t : l.anyStateTransitions) checkTransition(t);
    }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string* error) {
    // The last argument turns exceptions off, so malformed text gives a discarded value. That is
    // tested first, before any reader touches it.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return nullptr;
    }
    try {
        RequireObject(j, "controller");
        auto c = std::make_shared<AnimatorController>();
        c->name = Str(j, "name", false, "controller");
        const json& params = Array(j, "parameters", "controller");
        for (size_t i = 0; i < params.size(); ++i) {
            std::string w = "parameters[" + std::to_string(i) + "]";
            RequireObject(params[i], w);
            AnimatorParameter p;
            p.name = Str(params[i], "name", true, w);
            p.type = ParamType(Str(params[i], "type", true, w), w);
            switch (p.type) {
                case AnimatorParameterType::Float: p.defaultFloat = Num(params[i], "default", 0, w); break;
                case AnimatorParameterType::Int: p.defaultInt = static_cast<int>(Num(params[i], "default", 0, w)); break;
                case AnimatorParameterType::Bool: p.defaultBool = Bool(params[i], "default", false, w); break;
                // A trigger has no default: it starts unset, and a "default" key is ignored.
                case AnimatorParameterType::Trigger: break;
            }
            if (c->FindParameter(p.name)) Throw(w + ": duplicate parameter \"" + p.name + "\"");
            c->parameters.push_back(std::move(p));
        }
        // Without "layers" the root object itself is read as the only layer, with "states",
        // "default" and "anyState" beside "parameters". Its "name" then names both the controller
        // and that layer. A "layers" of null counts as present and gives no layers.
        if (j.contains("layers")) {
            const json& layers = Array(j, "layers", "controller");
            for (size_t i = 0; i < layers.size(); ++i)
                c->layers.push_back(ReadLayer(layers[i], "layers[" + std::to_string(i) + "]"));
        } else {
            c->layers.push_back(ReadLayer(j, "controller"));
        }
        // A controller that fails here or earlier is dropped, so callers get a complete one or
        // null.
        Check(*c);
        return c;
    } catch (const ParseError& e) {
        // The error text is written only on failure; after success the caller's string is
        // unchanged.
        if (error) *error = e.message;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
    }
    return nullptr;
}

// Null means either that the text could not be loaded or that it was malformed, and only the
// second is logged here.
std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
    auto text = Resources::LoadText(path);
    if (!text) return nullptr;  // Resources logged it
    std::string error;
    auto c = FromJson(*text, &error);
    if (!c) Log::Error("Animator controller " + std::string(path) + " is malformed: " + error);
    return c;
}

}  // namespace engine
