/*
 * Answers catalogue questions for the running title from static state. A type name is turned into
 * a list, taken from the test lists first and otherwise from definitions built on first use, and
 * the coin list is scaled on its way out. Lookups hand out the catalogue's own shared packages, so
 * a change to one shows in later reads. The definitions and the flag that says their coins are
 * scaled belong together, and ResetStatics clears both.
 */
#include "store/catalogue/PackagesManager.h"

#include "core/app/App.h"
#include "core/util/MXRDebug.h"
#include "core/util/PrettyPrint.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/text/Decimal.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/purchases/PurchaseModel.h"

using harbrook::storage::JsonDictionary;

namespace {
// Case matters, and an empty part is found in every text, so an empty entry in NonConsumables
// would make every package non-consumable.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A missing or null id becomes empty text, and an id that is not a string is compared by its JSON
// text, so the number 12 reads as "12".
std::string IdOf(const engine::Json& package) {
    const engine::Json* id = engine::Find(package, "id");
    if (!id || id->is_null()) return "";
    return id->is_string() ? id->get<std::string>() : engine::Dump(*id);
}

// With the default marker "remove", id_removeAds1 is not consumable and id_credits1 is.
bool IsConsumable(const engine::Json& package) {
    const std::string id = IdOf(package);
    for (const std::string& marker : PackagesManager::NonConsumables)
        if (Contains(id, marker)) return false;
    return true;
}

std::vector<JsonDictionary> Wrap(const PackageList& list) {
    std::vector<JsonDictionary> out;
    out.reserve(list.size());
    for (const CataloguePackage& p : list) out.emplace_back(p);
    return out;
}

void LogMissingAmount(const std::string& currency, const std::string& package) {
    engine::Log::Error("Error: Attempting to get an amount of \"" + currency + "\" from pack " + package);
}
}  // namespace

PackageDefinitions& PackagesManager::getDef() {
    if (!myDef) {
        // The title behaviour has to be in place before the first call, because the class chosen
        // here is kept until ResetStatics. Without a maker the default table is used.
        MetaGameBehavior::DefinitionsFactory make = MetaGameBehavior::Current().getDefinitions("PackageDefinitions");
        myDef = make ? make() : std::make_unique<PackageDefinitions>();
    }
    return *myDef;
}

PackageList& PackagesManager::GetListToUseForGame(const std::string& packageType) {
    static const char* const kNamed[] = {"gems", "pets_food", "spins", "dice_rolls", "special"};
    // Starting from the coin name folds each unlisted type into "credits" before the test lists
    // are searched, so a coin test list also answers for unknown names. "bundles" is such a name:
    // it gives coins, not the bundle list.
    std::string name = CREDITS;
    for (const char* n : kNamed)
        if (packageType == n) name = n;
    if (auto it = testLists.find(name); it != testLists.end()) return it->second;
    PackageDefinitions& def = getDef();
    if (name == "gems") return def.GemsPackages();
    if (name == "pets_food") return def.PetsFoodPackages();
    if (name == "spins") return def.SpinPackages();
    if (name == "dice_rolls") return def.DiceRollPackages();
    if (name == "special") return def.SpecialPackages();
    return GetCreditsForGame();
}

// Scaling has to come before the remove-ads amount is written. In the other order the first read
// would multiply the economy's amount as well.
PackageList& PackagesManager::GetCreditsForGame() {
    // A test list is returned as it was given, with no scaling and no remove-ads amount. Direct
    // callers need this check, as they skip the one in GetListToUseForGame.
    if (auto it = testLists.find(CREDITS); it != testLists.end()) return it->second;
    PackageList& list = getDef().StandardCreditsScheme();
    if (!transformedCreditPacks) TransformCreditPacks(list, GetCreditPackMultiplierForGame());
    for (const CataloguePackage& p : list) {
        if (IdOf(*p) != "id_removeAds1") continue;
        // Read anew on each call, so a later change in the economy shows up. Before an economy
        // exists, a default-built one supplies the amount.
        const GameEcon* econ = App::getGameEcon();
        (*p)["credits"] = econ ? econ->NoAdsStarterPackCoinAmount : GameEcon().NoAdsStarterPackCoinAmount;
        break;
    }
    return list;
}

engine::Decimal PackagesManager::GetCreditPackMultiplierForGame() {
    switch (static_cast<int>(App::Game())) {
        case 16:
        case 21: return engine::Decimal(5);
        case 17:
        case 20:
        case 22:
        case 24:
        case 25:
        case 26: return engine::Decimal(1);
        default: return engine::Decimal(10);
    }
}

// Multiplies in place and does not look at the flag itself, so a second call would turn 24 into
// 240 and then 2400. GetCreditsForGame makes that check.
void PackagesManager::TransformCreditPacks(PackageList& list, const engine::Decimal& multiplier) {
    for (const CataloguePackage& p : list) {
        if (!p->contains("credits")) continue;
        const engine::Decimal coins = JsonDictionary(p).getDecimal("credits");
        engine::Decimal scaled;
        // A product out of range leaves that package with its unscaled coins and the loop goes on.
        // The flag is still set afterwards, so it is not tried again.
        if (!engine::Decimal::TryMultiply(coins, multiplier, scaled)) {
            engine::Log::Error("PackagesManager: coins of " + IdOf(*p) + " out of range after scaling");
            continue;
        }
        (*p)["credits"] = DecimalToJson(scaled);
    }
    transformedCreditPacks = true;
}

std::vector<JsonDictionary> PackagesManager::GetPackages(const std::string& packageType) {
    return Wrap(GetListToUseForGame(packageType));
}

std::vector<JsonDictionary> PackagesManager::GetPackagesByType(const std::string& packageType) {
    return GetPackages(packageType);
}

// "credits" is tested first and wins if an id holds both words. An id with neither, such as
// id_waterfall_0, is looked for in the special list.
std::string PackagesManager::InferPackageKind(const std::string& id) {
    if (Contains(id, CREDITS)) return CREDITS;
    if (Contains(id, GEMS)) return GEMS;
    return SPECIAL;
}

// The whole id has to match, so id_credits1 does not stop at id_credits10 or id_credits199. With
// duplicate ids the first row wins.
std::shared_ptr<engine::Json> PackagesManager::GetPackageById(const std::string& id) {
    for (const CataloguePackage& p : GetListToUseForGame(InferPackageKind(id)))
        if (IdOf(*p) == id) return p;
    return nullptr;
}

JsonDictionary PackagesManager::GetPackageByIndex(const std::string& packageType, int index) {
    const PackageList& list = GetListToUseForGame(packageType);
    // The size is cast to int so that the comparison stays signed.
    if (index < 0 || index >= static_cast<int>(list.size())) return JsonDictionary();
    return JsonDictionary(list[index]);
}

float PackagesManager::GetPriceByIndex(const std::string& packageType, int index) {
    return GetPackageByIndex(packageType, index).getFloat(PRICE, 1.0f);
}

// The type name is also the key of the amount that is read. In the default coin list, indexes 0 to
// 4 all give the coins of id_credits1, because the first four rows are remove-ads packs. A
// negative index is not moved up to 0 but ends in the logged zero.
engine::Decimal PackagesManager::GetCreditsAmountByIndex(const std::string& packageType, int index) {
    const PackageList& list = GetListToUseForGame(packageType);
    if (index >= 0)
        for (int i = index; i < static_cast<int>(list.size()); ++i)
            if (IsConsumable(*list[i])) return GetTotalAmountByPackage(list[i].get(), packageType);
    // The cast picks the overload, since a bare nullptr would fit both pointer versions and not
    // compile.
    return GetTotalAmountByPackage(static_cast<const engine::Json*>(nullptr), packageType);
}

engine::Decimal PackagesManager::GetTotalAmountByPackage(const engine::Json* package, const std::string& currency) {
    if (!package) {
        engine::Log::Error("Error: Attempting to get an amount of \"" + currency + "\" from null IDictionary");
        return engine::Decimal();
    }
    return JsonDictionary::FromValue(*package).getDecimal(currency);
}

engine::Decimal PackagesManager::GetTotalAmountByPackage(const JsonDictionary* package, const std::string& currency) {
    // Testing for the key first tells a missing amount, which is logged, from a stored 0, which is
    // not.
    if (package && package->Contains(currency)) return package->getDecimal(currency);
    LogMissingAmount(currency, package ? PrettyPrint::printJSON(*package->dataSource) : "null");
    return engine::Decimal();
}

std::shared_ptr<engine::Json> PackagesManager::GetPackageBySubscriptionID(const std::string& packageType,
                                                                          SubScriptionType kind) {
    // Any kind other than GoldenTicket is searched as a silver ticket.
    const std::string marker = kind == SubScriptionType::GoldenTicket ? GOLDEN_TICKET : SILVER_TICKET;
    for (const CataloguePackage& p : GetListToUseForGame(packageType)) {
        if (!Contains(IdOf(*p), marker)) continue;
        // The filter gets the catalogue's own object, so whatever it changes stays there, and it
        // runs again on each lookup.
        MetaGameBehavior::Current().FilterSubscriptionDictionary(*p);
        return p;
    }
    return nullptr;
}

// Membership depends on the word "subscription" in the id. The default table has six such rows:
// two tickets and four VIP ones.
std::vector<JsonDictionary> PackagesManager::GetAllSubscriptionPackages() {
    std::vector<JsonDictionary> out;
    for (const CataloguePackage& p : GetListToUseForGame(SPECIAL)) {
        if (!Contains(IdOf(*p), "subscription")) continue;
        MetaGameBehavior::Current().FilterSubscriptionDictionary(*p);
        out.emplace_back(p);
    }
    return out;
}

// Uses the same markers as IsConsumable, so a change to NonConsumables affects purchases and
// catalogue rows alike.
bool PackagesManager::IsNonConsumable(const PurchaseModel& model) {
    const std::string id = model.InternalId();
    for (const std::string& marker : NonConsumables)
        if (Contains(id, marker)) return true;
    return false;
}

float PackagesManager::GetBestValuePackPrice(const std::vector<PurchaseModel>* list) {
    // Once a price above 0 is known the list is ignored, even if it holds a higher one, until
    // ResetStatics.
    if (_knownBestValuePrice > 0) return _knownBestValuePrice;
    if (!list) {
        engine::Log::Error("PackagesManager:GetBestValuePackPrice: unknown best value price");
        return 0;
    }
    float best = _knownBestValuePrice;
    for (const PurchaseModel& m : *list)
        if (m.sale_price > best) best = m.sale_price;
    // An empty list returns the starting -1 and stores nothing, so a later call can still find the
    // price.
    if (best > 0) _knownBestValuePrice = best;
    return best;
}

// The store's own text wins over the catalogue price. A null, non-object or empty package gives
// empty text, as does one with neither price.
std::string PackagesManager::GetPackagePrice(const std::shared_ptr<engine::Json>& package) {
    if (!package || !package->is_object() || package->empty()) return "";
    const JsonDictionary d(package);
    const std::string local = d.getString(LOC_PRICE);
    if (!local.empty()) return local;
    if (!d.Contains(PRICE)) return "";
    return "$" + d.getString(PRICE);
}

// Counts by "removeAds" in the id, which gives 4 for the default coin list.
int PackagesManager::GetAdPackageCount(const std::string& packageType) {
    int count = 0;
    for (const CataloguePackage& p : GetListToUseForGame(packageType))
        if (Contains(IdOf(*p), REMOVEADS)) ++count;
    return count;
}

void PackagesManager::UpdateCreditsFromStore(const std::map<std::string, std::string>& prices) {
    engine::Json shown = engine::Json::object();
    for (const auto& [id, text] : prices) shown[id] = text;
    MXRDebug::Log("UpdateCreditsFromStore ::\n" + engine::DumpIndented(shown), "#FFFFFF");
    PackageDefinitions& def = getDef();
    // Takes the lists straight from the definitions, which includes the bundles that no type name
    // selects and leaves test lists alone. It does not trigger coin scaling. A list added to
    // PackageDefinitions needs an entry here to receive store prices.
    PackageList* lists[] = {&def.StandardCreditsScheme(), &def.GemsPackages(),    &def.PetsFoodPackages(),
                            &def.SpinPackages(),          &def.DiceRollPackages(), &def.BundlesPackages(),
                            &def.SpecialPackages()};
    for (PackageList* list : lists)
        for (const CataloguePackage& p : *list)
            if (auto it = prices.find(IdOf(*p)); it != prices.end()) (*p)[LOC_PRICE] = it->second;
}

// If only the definitions were dropped, the next catalogue would keep its unscaled coins; if only
// the flag were cleared, the present coins would be scaled twice. References to the definitions or
// their lists end here, while packages still held through shared pointers live on.
void PackagesManager::ResetStatics() {
    myDef.reset();
    testLists.clear();
    NonConsumables = {"remove"};
    transformedCreditPacks = false;
    _knownBestValuePrice = -1;
}

void PackagesManager::SetTestPackages(const std::string& listName, PackageList packages) {
    PackageList kept;
    // Lookups dereference each entry without a check, so null and non-object ones are dropped
    // here.
    for (auto& p : packages)
        if (p && p->is_object()) kept.push_back(std::move(p));
    // An empty list still hides the real one. The name has to be one that GetListToUseForGame
    // looks up, or the list is not read.
    testLists[listName] = std::move(kept);
}
