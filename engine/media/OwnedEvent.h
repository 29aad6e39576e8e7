#pragma once
// An event a component owns and raises while its listeners may destroy the
// component: the listener list lives in a shared block that the raise keeps
// alive to its end. Copying a component gives it fresh, empty events.
#include <memory>

#include "engine/runtime/Event.h"

namespace engine {

template <class... Args>
class OwnedEvent {
public:
    OwnedEvent() : event_(std::make_shared<Event<Args...>>()) {}
    OwnedEvent(const OwnedEvent&) : OwnedEvent() {}
    OwnedEvent& operator=(const OwnedEvent&) { return *this; }

    Event<Args...>& get() { return *event_; }
    void Invoke(Args... args) {
        auto keep = event_;
        keep->Invoke(args...);
    }

private:
    std::shared_ptr<Event<Args...>> event_;
};

}  // namespace engine
