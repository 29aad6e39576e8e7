#pragma once
// The running title's package catalogue, behind static lookups: lists by
// package-type name, packages by id, index or subscription kind, amounts,
// prices and the store's price texts. The definitions are built once per run
// from the class the title behaviour names; the coin list is scaled once.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/net/JsonDictionary.h"
#include "engine/json/JsonFwd.h"
#include "store/catalogue/PackageDefinitions.h"

namespace engine {
class Decimal;
}
class PurchaseModel;

class PackagesManager {
public:
    static constexpr const char* CREDITS = "credits";
    static constexpr const char* GOLDEN_CURRENCY = "golden_currency";
    static constexpr const char* SPECIAL = "special";
    static constexpr const char* PRICE = "sale_price";
    static constexpr const char* LOC_PRICE = "regular_price";
    static constexpr const char* ID = "id";
    static constexpr const char* GEMS = "gems";
    static constexpr const char* PETS_FOOD = "pets_food";
    static constexpr const char* PET_CARDS = "pet_cards";
    static constexpr const char* DICE_ROLLS = "dice_rolls";
    static constexpr const char* KEYS = "keys";
    static constexpr const char* SPINS = "spins";
    static constexpr const char* REMOVEADS = "removeAds";
    static constexpr const char* GOLDEN_TICKET = "golden_ticket";
    static constexpr const char* SILVER_TICKET = "silver_ticket";

    // Subscription kinds, as the subscription handler numbers them.
    enum class SubScriptionType : int { GoldenTicket = 0, SilverTicket = 1 };

    // The running title's definitions, built on first use.
    static PackageDefinitions& getDef();

    // The list a type name selects: "gems", "pets_food", "spins", "dice_rolls",
    // "special"; "credits" and any other name give the prepared coin list.
    static PackageList& GetListToUseForGame(const std::string& packageType);
    // The coin list, scaled once per run by the title's multiplier, with the
    // coins of "id_removeAds1" set to the economy's remove-ads amount on every read.
    static PackageList& GetCreditsForGame();
    static engine::Decimal GetCreditPackMultiplierForGame();
    static void TransformCreditPacks(PackageList& list, const engine::Decimal& multiplier);

    // Every package of the list, in order, wrapped without a copy.
    static std::vector<harbrook::storage::JsonDictionary> GetPackages(const std::string& packageType);
    static std::vector<harbrook::storage::JsonDictionary> GetPackagesByType(const std::string& packageType);
    // The package with exactly this id in the list of the id's kind, or null.
    static std::shared_ptr<engine::Json> GetPackageById(const std::string& id);
    // "credits", "gems" or "special", by what the id contains.
    static std::string InferPackageKind(const std::string& id);
    // The package at the index; an empty package outside the list.
    static harbrook::storage::JsonDictionary GetPackageByIndex(const std::string& packageType, int index);
    // Its "sale_price"; 1 when it has none or the index is outside the list.
    static float GetPriceByIndex(const std::string& packageType, int index);
    // The amount of the type's currency in the first consumable package at or
    // after the index; 0 (logged) past the end of the list.
    static engine::Decimal GetCreditsAmountByIndex(const std::string& packageType, int index);

    // The currency's amount in a raw package; 0 for a missing key, 0 (logged) for no package.
    static engine::Decimal GetTotalAmountByPackage(const engine::Json* package, const std::string& currency);
    static engine::Decimal GetTotalAmountByPackage(const engine::Json& package, const std::string& currency) {
        return GetTotalAmountByPackage(&package, currency);
    }
    // The same through a catalogue reader; a missing key or package is logged.
    static engine::Decimal GetTotalAmountByPackage(const harbrook::storage::JsonDictionary* package,
                                                   const std::string& currency);

    // The first package of the list whose id holds the kind's marker, passed
    // through the title's subscription filter; null when none.
    static std::shared_ptr<engine::Json> GetPackageBySubscriptionID(const std::string& packageType,
                                                                    SubScriptionType kind);
    // Every "subscription" package of the special list, filtered for the title.
    static std::vector<harbrook::storage::JsonDictionary> GetAllSubscriptionPackages();

    static bool IsNonConsumable(const PurchaseModel& model);
    // The highest sale price of the list, kept once above 0; without a list the
    // kept value (0, logged, when there is none).
    static float GetBestValuePackPrice(const std::vector<PurchaseModel>* list);
    // The store's price text when it answered, else "$" and the sale price.
    static std::string GetPackagePrice(const std::shared_ptr<engine::Json>& package);
    static int GetAdPackageCount(const std::string& packageType);
    // Writes the store's price texts into every package of every list with that id.
    static void UpdateCreditsFromStore(const std::map<std::string, std::string>& prices);

    // A fresh run: no definitions, nothing scaled, no best value.
    static void ResetStatics();
    // Tests only: a list that stands in for the named one ("credits", "gems", ...).
    static void SetTestPackages(const std::string& listName, PackageList packages);

    // A package whose id contains one of these is not consumable.
    static inline std::vector<std::string> NonConsumables = {"remove"};
    static inline bool transformedCreditPacks = false;
    static inline float _knownBestValuePrice = -1;

private:
    static inline std::unique_ptr<PackageDefinitions> myDef;
    static inline std::map<std::string, PackageList> testLists;
};
