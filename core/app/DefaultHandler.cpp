// The shared members of the handler singletons: the player and the purchase grant.
#include <string>

#include "core/app/App.h"
#include "core/app/Singletons.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"

namespace {
const engine::Decimal kZero;

// The whole number of an amount, rounded half to even; false when it does not fit.
bool WholeNumber(const engine::Decimal& amount, int& out) {
    // Half to even means 2.5 gives 2 and 3.5 gives 4. On failure the callers skip their grant, so
    // a value that does not fit is never stored.
    if (engine::Decimal::Round(amount).TryToInt(out)) return true;
    engine::Log::Error("DefaultHandler: amount " + amount.ToString() + " does not fit a whole number");
    return false;
}

bool TitleSupportsEvents() {
    // No behaviour, or one without a meta game, counts as no event support.
    GameBehavior* behavior = App::getBehavior();
    return behavior && behavior->metaGameBehavior && behavior->metaGameBehavior->supportsEvents();
}
}  // namespace

Player* DefaultHandler<void>::Player() { return App::Player(); }

void DefaultHandler<void>::RewardPlayerPurchase(const PurchaseModel& purchase) {
    // Each amount is checked on its own, so one purchase can grant several kinds; zero and
    // negative amounts grant nothing.
    if (purchase.Credits() > kZero) RewardPlayer("credits", purchase.Credits(), "PurchasesHandler");
    if (purchase.GoldenCurrency() > kZero) RewardPlayer("golden_currency", purchase.GoldenCurrency(), "");
    if (purchase.Gems() > kZero) RewardPlayer("gems", purchase.Gems(), "");
    if (purchase.PetsFood() > kZero) RewardPlayer("pets_food", purchase.PetsFood(), "");
    if (purchase.PetCards() > kZero) RewardPlayer("pet_cards", purchase.PetCards(), "");
    // Bought golden currency is also reported to the events, on top of the grant above.
    if (purchase.GoldenCurrency() > kZero && TitleSupportsEvents())
        if (KavelinEventsController* events = KavelinEventsController::Instance()) {
            int amount = 0;
            if (WholeNumber(purchase.GoldenCurrency(), amount)) events->OnAppleAwarded(amount);
        }
    if (purchase.Spins() > kZero) RewardPlayer("spins", purchase.Spins(), "");
    if (purchase.DiceRolls() > kZero) RewardPlayer("dice_rolls", purchase.DiceRolls(), "");
    // Decided by the id's text: "remove" anywhere in it, in lower case, switches ads off. The ::
    // names the class, because the member function Player() hides it here.
    if (purchase.InternalId().find("remove") != std::string::npos)
        if (::Player* player = Player()) player->SetRemovedAds(true);
}

void DefaultHandler<void>::RewardPlayer(const std::string& theType, const engine::Decimal& amount,
                                        const std::string& sourceOfReward) {
    // Other type names return before the player is looked up.
    const bool known = theType == "credits" || theType == "golden_currency" || theType == "gems";
    if (!known) return;
    ::Player* player = Player();
    if (!player) return;
    int whole = 0;
    if (theType == "credits") {
        // Credits are passed on as a Decimal, while the other two kinds must fit an int.
        player->AddCredits(amount, sourceOfReward, "", nullptr, true);
    } else if (theType == "golden_currency") {
        // SetStars takes the new total, so the balance is added first and the sum is rounded: 11
        // stars plus 2.5 is 13.5 and becomes 14. A sum that does not fit leaves the balance as it
        // was.
        if (WholeNumber(engine::Decimal(player->stars()) + amount, whole)) player->SetStars(whole);
    } else if (WholeNumber(amount, whole)) {
        // AddGems takes the increase, so only the amount itself is rounded.
        player->AddGems(whole, sourceOfReward, "");
    }
}

engine::Decimal DefaultHandler<void>::GetTotalAmountByPackage(const engine::Json& package,
                                                              const std::string& packageType) {
    return PackagesManager::GetTotalAmountByPackage(package, packageType);
}

std::shared_ptr<engine::Json> DefaultHandler<void>::GetPackage(const std::string& id) {
    return PackagesManager::GetPackageById(id);
}
