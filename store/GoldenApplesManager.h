#pragma once
// Golden currency (the player's stars outside the quiz titles). Here the
// class-wide award event: raised each time golden currency is credited, after
// it is in the balance, with the amount credited.
#include <functional>

namespace engine {
template <class... Args>
class Event;
}

class GoldenApplesManager {
public:
    static int SubscribeAppleAwarded(std::function<void(int)> listener);
    static bool UnsubscribeAppleAwarded(int token);
    static void RaiseAppleAwarded(int amount);
    static void ResetStatics();

private:
    static engine::Event<int>& OnAppleAwarded();
};
