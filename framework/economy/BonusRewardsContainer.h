#pragma once
// One purchase-bonus level: the points needed and the extra percent of each
// currency granted with purchases at that level.
class BonusRewardsContainer {
public:
    BonusRewardsContainer() = default;
    BonusRewardsContainer(int level, int pointReq, int goldenPercent, int gemsPercent, int coinsPercent)
        : level(level),
          pointReq(pointReq),
          bonusGoldenCurrencyEarnedPercent(goldenPercent),
          bonusGemsEarnedPercent(gemsPercent),
          bonusCoinsEarnedPercent(coinsPercent) {}

    int level = 0;
    int pointReq = 0;
    int bonusGoldenCurrencyEarnedPercent = 0;
    int bonusGemsEarnedPercent = 0;
    int bonusCoinsEarnedPercent = 0;
};
