/*
 * Keeps one class-wide award event behind static calls; the token from subscribing is what later
 * removes that listener.
 */
#include "store/GoldenApplesManager.h"

#include "engine/runtime/Event.h"

engine::Event<int>& GoldenApplesManager::OnAppleAwarded() {
    // Built on the first call, so subscribing works even during static initialisation.
    static engine::Event<int> event;
    return event;
}

int GoldenApplesManager::SubscribeAppleAwarded(std::function<void(int)> listener) {
    return OnAppleAwarded().Add(std::move(listener));
}

bool GoldenApplesManager::UnsubscribeAppleAwarded(int token) { return OnAppleAwarded().Remove(token); }

void GoldenApplesManager::RaiseAppleAwarded(int amount) {
    if (OnAppleAwarded().count() > 0) OnAppleAwarded().Invoke(amount);
}

void GoldenApplesManager::ResetStatics() { OnAppleAwarded().Clear(); }
