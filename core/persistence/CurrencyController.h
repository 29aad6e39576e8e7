#pragma once
// The static entry point through which features move coins and views learn
// that a balance changed: the player's coins, per-currency change listeners
// and the "CoinsStatViewUpdate" message of the coin views. Main thread only;
// listeners run inside the call.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/persistence/CurrencyType.h"
#include "engine/json/JsonFwd.h"
#include "engine/runtime/Event.h"
#include "engine/text/Decimal.h"

class CurrencyController {
public:
    static constexpr const char* CURRENCY = "ruby";
    static constexpr int DEFAULT_CURRENCY = 10;
    static constexpr const char* CoinsStatViewUpdate = "CoinsStatViewUpdate";

    using BalanceListener = std::function<void()>;

    // Adds `action` to the listeners of `type`; the token removes it again.
    static int AddCurrencyListener(BalanceListener action, CurrencyType type);
    // Removes the listener when the type has an entry; nothing otherwise.
    static void RemoveCurrencyListener(int token, CurrencyType type);

    // The player's coins (0 without a player).
    static engine::Decimal GetBalance();
    // Credits the coins (tracked, lite-saved), notifies the coin listeners and
    // onBalanceIncreased, and posts "CoinsStatViewUpdate" {"animate": animated}.
    static void CreditBalance(const engine::Decimal& value, const std::string& source,
                              const engine::Json* externalParams = nullptr, bool animated = true);
    // False, with nothing changed or posted, when the coins are fewer than
    // `value` or `value` is negative; otherwise debits them, notifies the coin
    // listeners and posts.
    static bool DebitBalance(const engine::Decimal& value, const std::string& source,
                             const engine::Json* externalParams = nullptr, bool animated = true);
    // Notifies the listeners of `type`, then posts "CoinsStatViewUpdate"
    // {"animate": false}.
    static void HandleBalanceChanged(CurrencyType type);
    // The player's SetCredits (clamped at 0).
    static void Debug_SetBalance(const engine::Decimal& value);

    // Listeners per currency; created on first use.
    static std::unique_ptr<std::map<CurrencyType, engine::Event<>>> onBalanceChanged;
    // Every coin credit, with its amount.
    static engine::Event<const engine::Decimal&> onBalanceIncreased;

    // The message data of the coin views: {"animate": animated}.
    static std::shared_ptr<engine::Json> AnimationData(bool animated);

    static void ResetStatics();

private:
    static void Notify(CurrencyType type);
    static void PostUpdate(bool animated);
};
