#pragma once
// The golden currency's wallet operations: credits and debits of the player's
// stars with their analytics, the golden-currency help shown once, and the
// announcement of every credit.
#include <functional>
#include <string>
#include <utility>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/runtime/Event.h"

class GoldenApplesManager : public MonoSingleton<GoldenApplesManager> {
public:
    static constexpr const char* ON_BALANCE_UPDATE = "OnStarsUpdated";
    static constexpr const char* kFtuxKey = "gaFtuxShown";
    static constexpr const char* kTemplatePath = "Managers/GoldenApplesManager";

    // Every credit, with its amount, raised after it is in the balance.
    static inline engine::Event<int> OnAppleAwarded;
    static int SubscribeAppleAwarded(std::function<void(int)> listener) { return OnAppleAwarded.Add(std::move(listener)); }
    static bool UnsubscribeAppleAwarded(int token) { return OnAppleAwarded.Remove(token); }

    // Adds to the player's stars; tracked unless `source` is empty or
    // `skipTrack`; the first credit at the help level opens the help once.
    virtual void CreditBalance(int earnedAmount, const std::string& source, bool ignoreSubscriptionBonus,
                               const std::string& subSource, bool skipTrack, const engine::Json* additionalParam);
    virtual void DebitBalance(int debitAmount, const std::string& source, const engine::Json* additionalParams);

    // The help was shown (stored enciphered; writing stores true whatever the value).
    bool goldenAppleFtuxShown() const;
    void SetGoldenAppleFtuxShown(bool value);
    static bool GoldenAppleFtuxShow();

    static void Register();
    static void ResetStatics() { OnAppleAwarded.Clear(); }
};
