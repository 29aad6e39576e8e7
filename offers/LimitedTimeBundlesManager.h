#pragma once
// The limited-time bundles. Least form: the two knob digests the economy's
// read calls. Both keep what they are given; the second-generation one also
// sets the economy's popup pacing while the title uses that generation. The
// offers issue builds the bundles, their schedule and the popup.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"

class LimitedTimeBundlesManager : public MonoSingleton<LimitedTimeBundlesManager> {
public:
    // The bundles popup is due (its pacing comes with the offers issue).
    bool bundlesPopupDue = false;
    bool ShouldShowBundlesPopup() const { return bundlesPopupDue; }
    // Bundles are on offer now (the offers issue adds the title and time-frame rules).
    bool HaveBundlesToShow() const { return !BundlePackagesKeys.empty(); }
    // One more level completed since the bundles popup last showed.
    void OnLevelComplete() { ++levelsSincePopup; }
    int levelsSincePopup = 0;

    // The bundles' localisation keys; none until the bundles are loaded.
    static inline std::shared_ptr<std::vector<std::string>> BundleLocKeys;
    // The bundle package keys, in bundle order.
    std::vector<std::string> BundlePackagesKeys;
    // Purchases of a bundle package in the current time frame (0 when none).
    std::map<std::string, int> bundlePurchaseCounts;
    int GetCurrentCountOfBundlePurchase(const std::string& key) const {
        auto it = bundlePurchaseCounts.find(key);
        return it == bundlePurchaseCounts.end() ? 0 : it->second;
    }

    // The "lt_sb" table, or null when the knob was not a dictionary.
    static void DigestBundleKnobs(std::shared_ptr<engine::Json> knobs);
    // The "lt_sb_v2" table: "b_pul", "b_pil" and "sb_pc" into the running
    // economy's LimitedTimeBundlesEcon (a value that does not parse gives 0).
    static void DigestBundleKnobsV2(std::shared_ptr<engine::Json> knobs);

    static inline std::shared_ptr<engine::Json> lastBundleKnobs;
    static inline std::shared_ptr<engine::Json> lastBundleKnobsV2;
    static inline int digestCount = 0;
    static inline int digestV2Count = 0;

    static void ResetStatics() {
        lastBundleKnobs.reset();
        BundleLocKeys.reset();
        lastBundleKnobsV2.reset();
        digestCount = 0;
        digestV2Count = 0;
    }
};
