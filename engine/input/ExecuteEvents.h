#pragma once
// Sending one UI event to an object:
//
//   ExecuteEvents::Execute(button, data, &ISubmitHandler::OnSubmit);
//
// Only active, enabled behaviours get events. Handlers are gathered before the
// first is called, so a handler may add or destroy components (or the object);
// one that throws is logged and the others still run.
#include <exception>
#include <vector>

#include "engine/input/EventHandlers.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine::ExecuteEvents {

// A behaviour that is enabled on an active object.
bool CanReceive(const Component* component);
void LogHandlerFailure(const char* what);

template <class H>
bool CanHandle(const GameObject& object) {
    for (int i = 0, n = object.componentCount(); i < n; ++i) {
        Component* c = object.GetComponentAt(i);
        if (dynamic_cast<H*>(c) && CanReceive(c)) return true;
    }
    return false;
}

// Every receiving handler on the object; true when there was at least one.
template <class H, class D, class A>
bool Execute(GameObject* target, A& data, void (H::*fn)(D&)) {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (int i = 0, n = target->componentCount(); i < n; ++i) {
        Component* c = target->GetComponentAt(i);
        if (dynamic_cast<H*>(c) && CanReceive(c)) handlers.emplace_back(c);
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!c || !CanReceive(c)) continue;
        try {
            (dynamic_cast<H*>(c)->*fn)(data);
        } catch (const std::exception& e) {
            LogHandlerFailure(e.what());
        } catch (...) {
            LogHandlerFailure("unknown exception");
        }
    }
    return !handlers.empty();
}

// The object itself or the nearest ancestor that can take H; null for none.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* g = root; g; g = g->parent())
        if (CanHandle<H>(*g)) return g;
    return nullptr;
}

// Sends the event to GetEventHandler<H>(root); returns the object that took it.
template <class H, class D, class A>
GameObject* ExecuteHierarchy(GameObject* root, A& data, void (H::*fn)(D&)) {
    GameObject* handler = GetEventHandler<H>(root);
    if (!handler) return nullptr;
    Ref<GameObject> keep(handler);
    Execute(handler, data, fn);
    return keep.get();
}

}  // namespace engine::ExecuteEvents
