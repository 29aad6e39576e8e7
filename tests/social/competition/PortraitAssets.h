#pragma once
// Small portrait collections assets for tests: collections "A", "B", ... with
// portraits "a0" to "a11", and a three-name "Special Rewards" last; and a draw
// that lands where the test says.
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "social/competition/PortraitCollectionEcon.h"

namespace portrait_test {

// A draw that always lands on position `pick` of a range of `of`.
class FixedDraw : public engine::Random {
public:
    FixedDraw(int pick, int of) : pick_(pick), of_(of) {}
    void Set(int pick, int of) {
        pick_ = pick;
        of_ = of;
    }

protected:
    int Sample31() override {
        return static_cast<int>(2147483647LL * (2LL * pick_ + 1) / (2LL * of_));
    }

private:
    int pick_, of_;
};

inline std::shared_ptr<PortraitCollectionEcon> Asset(const std::vector<std::string>& names, bool special) {
    auto econ = std::make_shared<PortraitCollectionEcon>();
    for (const std::string& name : names) {
        CollectionEcon c;
        c.collectionName = name;
        std::string lower = name;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        c.collectionLocKey = "portrait_collection_" + lower;
        c.banner = "UI/Portraits/Banner_" + name;
        c.progressPortraits.clear();
        for (int i = 0; i < 12; ++i) c.progressPortraits.push_back(lower + std::to_string(i));
        econ->MyCollections.push_back(std::move(c));
    }
    if (special) {
        CollectionEcon c;
        c.collectionName = "Special Rewards";
        c.collectionLocKey = "portrait_collection_special_rewards";
        c.progressPortraits = {"s_NewUserRewards_Tiger", "s_RewardVideoPrimer_Owl", "s_StarterPack_Fox"};
        econ->MyCollections.push_back(std::move(c));
    }
    return econ;
}

}  // namespace portrait_test
