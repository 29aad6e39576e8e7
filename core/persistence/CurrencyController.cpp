/*
 * Changes the player's coins and tells interested code about it. A credit or debit first updates
 * the player, then runs the coin listeners, and lastly posts the message for the coin views; a
 * credit also raises onBalanceIncreased before the post. The listeners live in a static map that
 * is made by the first AddCurrencyListener, so notifying before then does nothing.
 */
#include "core/persistence/CurrencyController.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

std::unique_ptr<std::map<CurrencyType, engine::Event<>>> CurrencyController::onBalanceChanged;
engine::Event<const engine::Decimal&> CurrencyController::onBalanceIncreased;

int CurrencyController::AddCurrencyListener(BalanceListener action, CurrencyType type) {
    if (!onBalanceChanged) onBalanceChanged = std::make_unique<std::map<CurrencyType, engine::Event<>>>();
    return (*onBalanceChanged)[type].Add(std::move(action));
}

// The token belongs to the event of one currency, so pass the same type that was used when adding.
void CurrencyController::RemoveCurrencyListener(int token, CurrencyType type) {
    if (!onBalanceChanged) return;
    auto it = onBalanceChanged->find(type);
    if (it != onBalanceChanged->end()) it->second.Remove(token);
}

engine::Decimal CurrencyController::GetBalance() {
    Player* player = App::Player();
    return player ? player->credits : engine::Decimal();
}

void CurrencyController::CreditBalance(const engine::Decimal& value, const std::string& source,
                                       const engine::Json* externalParams, bool animated) {
    Player* player = App::Player();
    if (!player) {
        engine::Log::Error("CurrencyController: no player to credit " + value.ToInvariantString() + " coins");
        return;
    }
    // The balance changes before anyone is notified, so a listener that calls GetBalance sees the
    // new amount.
    player->AddCredits(value, source, "", externalParams, true);
    Notify(CurrencyType::credits);
    onBalanceIncreased.Invoke(value);
    PostUpdate(animated);
}

bool CurrencyController::DebitBalance(const engine::Decimal& value, const std::string& source,
                                      const engine::Json* externalParams, bool animated) {
    Player* player = App::Player();
    // With 50 coins a debit of 80 fails here, while a debit of exactly 50 goes through and leaves
    // 0.
    if (!player || player->credits < value) return false;
    // A negative debit would credit coins past every check: refuse it.
    if (value.IsNegative()) {
        engine::Log::Error("CurrencyController: refused a debit of " + value.ToInvariantString() + " coins");
        return false;
    }
    player->AddCredits(-value, source, "", externalParams, true);
    Notify(CurrencyType::credits);
    PostUpdate(animated);
    return true;
}

void CurrencyController::HandleBalanceChanged(CurrencyType type) {
    Notify(type);
    PostUpdate(false);
}

// Calls neither Notify nor PostUpdate itself; HandleBalanceChanged does both.
void CurrencyController::Debug_SetBalance(const engine::Decimal& value) {
    if (Player* player = App::Player()) player->SetCredits(value);
}

std::shared_ptr<engine::Json> CurrencyController::AnimationData(bool animated) {
    // A table per post: a listener that edits its copy cannot change the next post.
    auto data = std::make_shared<engine::Json>(engine::Json::object());
    (*data)["animate"] = animated;
    return data;
}

void CurrencyController::Notify(CurrencyType type) {
    if (!onBalanceChanged) return;
    // Uses find rather than indexing, so notifying a currency nobody listens to adds no empty
    // entry.
    auto it = onBalanceChanged->find(type);
    if (it != onBalanceChanged->end()) it->second.Invoke();
}

void CurrencyController::PostUpdate(bool animated) {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(nullptr, CoinsStatViewUpdate, AnimationData(animated));
}

// Drops the listeners of every currency, so tokens handed out earlier no longer refer to anything.
void CurrencyController::ResetStatics() {
    onBalanceChanged.reset();
    onBalanceIncreased.Clear();
}
