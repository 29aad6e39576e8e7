#pragma once
// The multicast event of the controls (a button's click, a toggle's change).
//
// Listeners come in two kinds: persistent ones, bound when the widget is built
// (templates call AddPersistentListener), and runtime ones added by code.
// Invoke calls the persistent ones first, then the runtime ones, each kind in
// the order added. RemoveAllListeners drops the runtime ones only, so the
// template's wiring survives code that "replaces the listeners".
//
// Listeners may add or remove listeners, or invoke the event again, while it
// is being raised: one removed meanwhile is not called, one added meanwhile
// waits for the next Invoke. A listener that throws is logged; the others
// still run.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    // Copies of a widget (clones) do not share the listeners of the original.
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    // Returns a token for RemoveListener (never 0).
    int AddListener(Listener listener) { return Add(std::move(listener), false); }
    int AddPersistentListener(Listener listener) { return Add(std::move(listener), true); }
    // False when no listener has the token.
    bool RemoveListener(int token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->token == token) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { Drop(false); }
    void RemoveAllPersistentListeners() { Drop(true); }

    // Removes the persistent listeners and hands them over in order, for a
    // component that decides itself when the template's wiring runs.
    std::vector<Listener> TakePersistentListeners() {
        std::vector<Listener> taken;
        for (const auto& e : entries_)
            if (e->persistent) taken.push_back(e->fn);
        Drop(true);
        return taken;
    }
    int GetPersistentEventCount() const { return Count(true); }
    int GetRuntimeEventCount() const { return Count(false); }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) {
        std::vector<std::shared_ptr<Entry>> calls;
        calls.reserve(entries_.size());
        for (const auto& e : entries_)
            if (e->persistent) calls.push_back(e);
        for (const auto& e : entries_)
            if (!e->persistent) calls.push_back(e);
        for (const auto& e : calls) {
            if (e->removed) continue;
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                Log::Exception(std::string("UI event listener: ") + ex.what());
            } catch (...) {
                Log::Exception("UI event listener: unknown exception");
            }
        }
    }

private:
    struct Entry {
        int token;
        bool persistent;
        bool removed = false;
        Listener fn;
    };
    int Add(Listener listener, bool persistent) {
        if (!listener) return 0;
        int token = ++lastToken_;
        entries_.push_back(std::make_shared<Entry>(Entry{token, persistent, false, std::move(listener)}));
        return token;
    }
    void Drop(bool persistent) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if ((*it)->persistent == persistent) {
                (*it)->removed = true;
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    int Count(bool persistent) const {
        int n = 0;
        for (const auto& e : entries_)
            if (e->persistent == persistent) ++n;
        return n;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int lastToken_ = 0;
};

}  // namespace engine
