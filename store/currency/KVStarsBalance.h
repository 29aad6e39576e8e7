#pragma once
// A small stars counter of the title screens: it counts up to the player's
// stars when shown and, when asked to listen, after every "OnStarsChanged".
#include "engine/object/Component.h"

class Notification;
class TweenCoinsText;

namespace Tovrin {

class KVStarsBalance : public engine::Behaviour {
public:
    static constexpr const char* kChangedMessage = "OnStarsChanged";
    static constexpr float kCountSeconds = 1.0f;

    bool listenForUpdate = false;
    engine::Ref<TweenCoinsText> balanceText;

    // Shows the number at once.
    void Init(int initialStars);
    void OnStarsChanged(const Notification& notification);

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CountUp();
    bool observing_ = false;
};

}  // namespace Tovrin
