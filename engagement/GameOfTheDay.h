#pragma once
// The game of the day: at most once every 24 hours the popup queue shows one
// of the maker's other games to install. Each later check first evaluates the
// previous promotion: six checks in a row without its install pause the
// promotion for 21 days. The candidate promotions and the status of the
// player's last answer come from the installed-apps wrapper.
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"

class GameOfTheDay : public MonoSingleton<GameOfTheDay> {
public:
    static constexpr const char* kTemplatePath = "Managers/GameOfTheDay";
    static constexpr const char* current_promo_key = "current_game_of_the_day";
    static constexpr const char* INSTALLED = "INSTALLED";
    static constexpr const char* NON_INSTALLED = "NON_INSTALLED";
    static constexpr int kChecksBeforePause = 6;
    static constexpr int kPauseDays = 21;

    // "active", "lapsed_purchaser", "lapsed_non_purchaser", ...; empty before an answer.
    static inline std::string currentStatus;

    // The chosen promotion (a JSON object), or none.
    std::shared_ptr<engine::Json> currentPromoData;
    bool isAvailable = false;

    // More than 24 hours since the last showing (game clock, UTC).
    bool canShow() const;
    // canShow and the promotions are fetched: runs the check and answers it.
    bool isAvailableAndMustShow();
    void CheckAvailableAndPrepare(const std::shared_ptr<engine::Json>& promos);
    // Records the showing.
    void JustShown();

    const std::string& promoPackageName() const { return promoPackageName_; }
    const std::string& promoName() const { return promoName_; }
    const std::string& promoIconImageUrl() const { return promoIconImageUrl_; }

    static void Register();
    static void ResetStatics() { currentStatus.clear(); }

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    void CheckPromoAndFlag();
    void ClearPromo();
    std::shared_ptr<engine::Json> TryPickAPromo(const engine::Json& promos);
    std::shared_ptr<engine::Json> TryPickAPromo_Manual(const engine::Json& head);
    std::shared_ptr<engine::Json> TryPickAPromo_Dynamic(const engine::Json& promos);
    // Not this game, not installed and not marked installed.
    bool Eligible(const engine::Json& promo) const;
    static std::string OwnPackage();

    std::string promoPackageName_;
    std::string promoName_;
    std::string promoIconImageUrl_;
    int sceneLoadedToken_ = 0;
};
