/*
 * Shows the player's stars in a tweened text. Each enable counts up to the current total, and with
 * listenForUpdate set the same count runs on every change message until the component is disabled.
 */
#include "store/currency/KVStarsBalance.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/TweenCoinsText.h"
#include "engine/object/TypeRegistry.h"

namespace Tovrin {

void KVStarsBalance::Init(int initialStars) {
    if (balanceText) balanceText->Set(engine::Decimal(initialStars));
}

void KVStarsBalance::CountUp() {
    ::Player* player = App::Player();
    // Without a player the text keeps its last number.
    if (balanceText && player) balanceText->CountUp(engine::Decimal(player->stars()), kCountSeconds);
}

void KVStarsBalance::OnEnable() {
    CountUp();
    // Marked as observing only once a bus was really there, so an enable without one leaves the
    // next enable free to try again.
    if (listenForUpdate && !observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
            bus->AddObserver(this, kChangedMessage);
            observing_ = true;
        }
}

void KVStarsBalance::OnDisable() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kChangedMessage);
    observing_ = false;
}

void KVStarsBalance::OnStarsChanged(const Notification&) { CountUp(); }

void KVStarsBalance::Register() {
    engine::TypeRegistry::Register<KVStarsBalance>("KVStarsBalance");
    // AddObserver passes just the message name; this links that name to the method to run.
    NotificationCenter::RegisterHandler<KVStarsBalance>(kChangedMessage, &KVStarsBalance::OnStarsChanged);
}

}  // namespace Tovrin
