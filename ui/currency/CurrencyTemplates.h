#pragma once
// The currency templates of the "StatViews" folder (stat views, emitters, the
// grid coin animation and its coin, the "+N" counter, the gift reveal and its
// items) and each title's "UI/GameSpecificUI" asset, built in code.
#include <string>
#include <vector>

class CurrencyTemplates {
public:
    static constexpr const char* kFolder = "StatViews";
    static constexpr const char* kCoinAddedCounter = "PlayerCoinAddedBalance";
    static constexpr const char* kGiftRewardUI = "GiftRewardUI";
    static constexpr const char* kGiftCoinItem = "GiftRewardUI_Coins";
    static constexpr const char* kGiftGemItem = "GiftRewardUI_Gems";
    static constexpr const char* kGiftGoldenItem = "GiftRewardUI_GoldenCurrency";

    // The names registered in the folder.
    static const std::vector<std::string>& Names();
    // "game/<title>/Prefabs/StatViews/<name>" (no title: "game/Prefabs/StatViews/<name>").
    static std::string PathFor(const std::string& title, const std::string& name);
    // Registers every template for each shipped title, unthemed and per theme, and without a title.
    static void Register();
};
