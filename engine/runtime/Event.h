#pragma once
// A small multicast event: listeners are added and removed by token, and may add
// or remove listeners (themselves included) while the event is being raised.
// A listener that throws is logged; the others still run.
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    ~Event() { state_->alive = false; }
    // Copies start with no listeners: a listener belongs to the event it was added to.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    int Add(Listener listener) {
        int token = ++state_->lastToken;
        state_->listeners.push_back({token, std::move(listener)});
        return token;
    }
    bool Remove(int token) {
        State& s = *state_;
        for (auto& e : s.listeners)
            if (e.token == token && e.fn) {
                e.fn = nullptr;
                s.dirty = true;
                if (s.raising == 0) s.Compact();
                return true;
            }
        return false;
    }
    void Clear() {
        State& s = *state_;
        for (auto& e : s.listeners) e.fn = nullptr;
        s.dirty = true;
        if (s.raising == 0) s.Compact();
    }
    int count() const {
        const auto& l = state_->listeners;
        return static_cast<int>(std::count_if(l.begin(), l.end(), [](const Entry& e) { return static_cast<bool>(e.fn); }));
    }

    // A listener may destroy the event's owner (and the event with it): the raise
    // keeps the listener list alive and stops calling once the event is gone.
    void Invoke(Args... args) {
        std::shared_ptr<State> s = state_;
        ++s->raising;
        size_t n = s->listeners.size();  // listeners added meanwhile wait for the next raise
        for (size_t i = 0; i < n && s->alive; ++i) {
            if (!s->listeners[i].fn) continue;
            Listener fn = s->listeners[i].fn;  // a copy: the listener may remove itself
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::Exception(std::string("event listener: ") + e.what());
            } catch (...) {
                Log::Exception("event listener: unknown exception");
            }
        }
        if (--s->raising == 0 && s->dirty) s->Compact();
    }

private:
    struct Entry {
        int token;
        Listener fn;
    };
    struct State {
        std::vector<Entry> listeners;
        int lastToken = 0;
        int raising = 0;
        bool dirty = false;
        bool alive = true;
        void Compact() {
            listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [](const Entry& e) { return !e.fn; }),
                            listeners.end());
            dirty = false;
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
