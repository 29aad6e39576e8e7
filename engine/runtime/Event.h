#pragma once
// A small multicast event: listeners are added and removed by token, and may add
// or remove listeners (themselves included) while the event is being raised.
// A listener that throws is logged; the others still run.
#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        int token = ++lastToken_;
        listeners_.push_back({token, std::move(listener)});
        return token;
    }
    bool Remove(int token) {
        for (auto& e : listeners_)
            if (e.token == token && e.fn) {
                e.fn = nullptr;
                dirty_ = true;
                if (raising_ == 0) Compact();
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& e : listeners_) e.fn = nullptr;
        dirty_ = true;
        if (raising_ == 0) Compact();
    }
    int count() const {
        return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(),
                                              [](const Entry& e) { return static_cast<bool>(e.fn); }));
    }

    void Invoke(Args... args) {
        ++raising_;
        size_t n = listeners_.size();  // listeners added meanwhile wait for the next raise
        for (size_t i = 0; i < n; ++i) {
            if (!listeners_[i].fn) continue;
            Listener fn = listeners_[i].fn;  // a copy: the listener may remove itself
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::Exception(std::string("event listener: ") + e.what());
            } catch (...) {
                Log::Exception("event listener: unknown exception");
            }
        }
        if (--raising_ == 0 && dirty_) Compact();
    }

private:
    struct Entry {
        int token;
        Listener fn;
    };
    void Compact() {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return !e.fn; }),
                         listeners_.end());
        dirty_ = false;
    }
    std::vector<Entry> listeners_;
    int lastToken_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
