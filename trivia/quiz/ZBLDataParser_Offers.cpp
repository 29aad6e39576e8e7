// The category offer: three sub-categories drawn from the available lists,
// then rewritten once by the install campaign or by the first feature hook.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "core/app/CompanyDevices.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "services/AdjustPlugin.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {

// Builds the offer of sub-categories a player chooses from. GetNewCategories filters the available
// lists, rolls names out of its own copies, lets the campaign or the first hook rewrite the
// result, and saves it only when it has exactly the threshold of distinct names. A failed filter
// leads to stronger recoveries: progress is removed, then the lists are rebuilt. A short roll
// falls back to one name per primary category.
constexpr const char* kAdjustCatSeen = "adjustCatSeen";
// Must stay in lower case, since the campaign name is lowered before it is searched for this text.
constexpr const char* kPopMusicCampaign = "popmusic_test";

// The pointer leads into the map itself, so erasing through it changes the caller's lists. Null
// means the primary is absent; an empty list is still returned.
std::vector<std::string>* ListOf(ZBLDataParser::CategoryMap& map, const std::string& primary) {
    for (auto& [name, list] : map)
        if (name == primary) return &list;
    return nullptr;
}

void RemoveFirstEmpty(std::vector<std::string>& list) {
    auto it = std::find(list.begin(), list.end(), std::string());
    if (it != list.end()) list.erase(it);
}

// A negative weight counts as 0, which keeps the running subtraction in the roll correct. An id
// without an entry also gets 0.
int Weight(const ZBLEcon& econ, ZBLCategoryID id) {
    for (const auto& [key, weight] : econ.primaryCategoryOdds)
        if (key == id) return std::max(weight, 0);
    return 0;
}

bool Distinct(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (names[i] == names[j]) return false;
    return true;
}

}  // namespace

void ZBLDataParser::AddCategorySelectFunction(std::shared_ptr<FeatureCategorySelectFunction> newfunction) {
    auto& hooks = featureCategorySelectFunctions;
    hooks.push_back(std::move(newfunction));
    // Hooks that are null or have lost their component are purged at each registration, the new
    // one included.
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(),
                               [](const auto& hook) { return !hook || !hook->behaviorComponent; }),
                hooks.end());
    // The lowest priority number comes first, and InsertFeatureCategories calls only the front
    // hook. The stable sort lets the earlier registered of two equal priorities win.
    std::stable_sort(hooks.begin(), hooks.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });
}

// Only the presence of currentlySelectedCategories matters here, not its names: a value means a
// reroll, nullopt a fresh offer. The filtering works on copies, so the available lists stay whole.
std::optional<ZBLDataParser::CategoryMap> ZBLDataParser::FilterForAvailableCats(
    const std::optional<std::vector<std::string>>& currentlySelectedCategories) {
    const int threshold = categoryChooseThreshold();
    std::shared_ptr<CategoryMap> available = getAvailableSubCategories();
    CategoryMap result;
    std::size_t total = 0;
    const bool unlockAll = Econ().unlockAllCategories;
    // A fresh offer forgets the names rerolled away before.
    if (!unlockAll && !currentlySelectedCategories && playerPersistance && !available->empty())
        playerPersistance->setOmittedCateogries({});
    for (const auto& [primary, list] : *available) {
        std::vector<std::string> copy = list;
        if (!unlockAll) {
            RemoveFirstEmpty(copy);
            if (playerPersistance && currentlySelectedCategories) {
                const auto& omitted = playerPersistance->getOmittedCateogries();
                // Omitted names count only at the level of the last reroll; at another level they
                // can be offered again.
                if (!omitted.empty() && playerPersistance->getLastRerollLevel() == PlayerLevel())
                    copy.erase(std::remove_if(copy.begin(), copy.end(),
                                              [&](const std::string& name) {
                                                  return std::find(omitted.begin(), omitted.end(), name) !=
                                                         omitted.end();
                                              }),
                               copy.end());
            }
        }
        total += copy.size();
        result.emplace_back(primary, std::move(copy));
    }
    // Two separate conditions: enough primaries, then enough names across them. With a threshold
    // of 3, primaries holding 2, 0 and 0 names pass the first check and fail the second.
    if (static_cast<int>(result.size()) < threshold) {
        engine::Log::Error(fmt::format("didn't get at least {0} valid primary categories", threshold));
        return std::nullopt;
    }
    if (static_cast<int>(total) < threshold) return std::nullopt;
    return result;
}

std::optional<std::vector<std::string>> ZBLDataParser::GetNewCategories(
    const std::optional<std::vector<std::string>>& currentlySelectedCategories) {
    const int threshold = categoryChooseThreshold();
    std::optional<CategoryMap> candidates = FilterForAvailableCats(currentlySelectedCategories);
    if (!candidates) {
        // Tried only after a plain filter has failed, since it gives up the player's progress.
        if (playerPersistance) playerPersistance->RemoveProgress();
        candidates = FilterForAvailableCats(currentlySelectedCategories);
    }
    if (!candidates) {
        // Copies of the rebuilt lists: the roll must not take names out of the
        // cache, which later draws read too.
        ForceUpdateSubCategories = true;
        candidates = *getAvailableSubCategories();
    }

    std::vector<std::string> offer = RollSelectedCateogries(*candidates);
    InsertFeatureCategories(offer);

    // A hook may return any number of names, so the count is tested after it has run.
    if (static_cast<int>(offer.size()) < threshold) {
        offer.clear();
        engine::Log::Error(fmt::format(
            "somehow selected less than {0} categories, doing unweighted fallback calculation", threshold));
        engine::Random& rng = offerRandom ? *offerRandom : engine::Random::Shared();
        for (const auto& [primary, list] : *candidates) {
            // The lists are what the roll left over, so one may have run out; the modulo below
            // would then divide by zero.
            if (list.empty()) {
                engine::Log::Error("Broken cat detected with key of " + primary);
                return std::nullopt;
            }
            offer.push_back(list[static_cast<std::size_t>(rng.Next()) % list.size()]);
        }
    }
    // Only a full offer of distinct names is usable; anything else is left
    // for the caller to recover from, with the save untouched.
    if (static_cast<int>(offer.size()) != threshold || !Distinct(offer)) {
        engine::Log::Error(fmt::format("offer of {0} names refused, {1} distinct names needed", offer.size(), threshold));
        return std::nullopt;
    }
    if (playerPersistance) playerPersistance->setCurrentAvailableCategories(offer);
    return offer;
}

// Fills each slot in two steps, a primary by weight and then a name from its list, and erases that
// name so the same entry cannot come twice. The result may be shorter than the threshold, which
// GetNewCategories handles.
std::vector<std::string> ZBLDataParser::RollSelectedCateogries(CategoryMap& availableCatData) {
    engine::Random& rng = offerRandom ? *offerRandom : engine::Random::Shared();
    const ZBLEcon& econ = Econ();
    // Up to and including that level, the primaries have equal weight and HalvestaQs takes no
    // part.
    const bool weighted = PlayerLevel() > ZBLMainController::getRerollFTUXLEVEL();
    static const std::pair<ZBLCategoryID, const char*> kWeighted[] = {{ZBLCategoryID::Sports, "Sports"},
                                                                     {ZBLCategoryID::Entertainment, "Entertainment"},
                                                                     {ZBLCategoryID::General, "General"},
                                                                     {ZBLCategoryID::HalvestaQs, "HalvestaQs"}};
    std::vector<std::string> result;
    for (int slot = 0; slot < categoryChooseThreshold(); ++slot) {
        // Rebuilt for each slot, because an earlier draw may have emptied a list.
        std::vector<std::pair<std::string, int>> choices;
        for (const auto& [id, name] : kWeighted) {
            if (!weighted && id == ZBLCategoryID::HalvestaQs) continue;
            const std::vector<std::string>* list = ListOf(availableCatData, name);
            if (list && !list->empty()) choices.emplace_back(name, weighted ? Weight(econ, id) : 1);
        }
        int total = 0;
        for (const auto& [name, weight] : choices) total += weight;
        if (total <= 0) break;
        // The draw modulo the total weight, walked in insertion order.
        int r = rng.Next() % total;
        std::string primary = choices.back().first;
        for (const auto& [name, weight] : choices) {
            if (r < weight) {
                primary = name;
                break;
            }
            r -= weight;
        }
        // Never null here: a choice exists only if its list was found above.
        std::vector<std::string>& list = *ListOf(availableCatData, primary);
        RemoveFirstEmpty(list);
        if (list.empty()) continue;
        const std::size_t pick = static_cast<std::size_t>(rng.Next()) % list.size();
        result.push_back(list[pick]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return result;
}

void ZBLDataParser::InsertFeatureCategories(std::vector<std::string>& selectedCategories) {
    const std::string campaign = GetAdjustCampaign();
    if (campaign.empty() || CPlayerPrefs::GetBool(kAdjustCatSeen, false)) {
        if (!featureCategorySelectFunctions.empty()) {
            const auto& first = featureCategorySelectFunctions.front();
            if (first && first->function) selectedCategories = first->function(selectedCategories);
        }
        return;
    }
    const std::string category = TranslateAdjustCampaignToCategory(campaign);
    if (!category.empty() &&
        std::find(selectedCategories.begin(), selectedCategories.end(), category) == selectedCategories.end()) {
        // Dropping the first name keeps the count: A, B, C becomes B, C, Pop Music.
        if (!selectedCategories.empty()) selectedCategories.erase(selectedCategories.begin());
        selectedCategories.push_back(category);
    }
    // Set even when no category matched or the offer already had it, so a campaign is handled once
    // and the hooks take over from the next offer.
    CPlayerPrefs::SetBool(kAdjustCatSeen, true);
}

std::string ZBLDataParser::GetAdjustCampaign() {
    if (!hackedAdjustCampaign.empty() && CompanyDevices::Instance()->CompanyDevice()) return hackedAdjustCampaign;
    return AdjustPlugin::Attribution_campaign;
}

// Gives the same override as GetAdjustCampaign, so one string drives both lookups.
std::string ZBLDataParser::GetAdjustAdGroup() {
    if (!hackedAdjustCampaign.empty() && CompanyDevices::Instance()->CompanyDevice()) return hackedAdjustCampaign;
    return AdjustPlugin::Attribution_adgroup;
}

// Searches the campaign first and the ad group second; a match anywhere in the text is enough.
// US_PopMusic_Test_2 is lowered and then contains popmusic_test. An empty result leaves the offer
// as it was.
std::string ZBLDataParser::TranslateAdjustCampaignToCategory(const std::string& campaign) {
    std::string lowered = campaign;
    // The unsigned char parameter matters: tolower is undefined for negative char values, which
    // non-ASCII bytes can be.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!campaign.empty() && lowered.find(kPopMusicCampaign) != std::string::npos) return "Pop Music";
    const std::string adGroup = GetAdjustAdGroup();
    if (!adGroup.empty() && adGroup.find(kPopMusicCampaign) != std::string::npos) return "Pop Music";
    if (!campaign.empty()) engine::Log::Warning("no category found for campaign of " + campaign);
    return "";
}
