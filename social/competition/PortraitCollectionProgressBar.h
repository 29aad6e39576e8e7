#pragma once
// The portrait event's bar on the phrase title's level-complete popup: the
// same fill as the main title's old screen, with the player's star balance as
// its text once the count is over.
#include "social/competition/ZBLPortraitCollectionProgressbar.h"

class PortraitCollectionProgressBar : public PortraitCollectionBar {
public:
    static constexpr float kFillTime = 2;

    void Init(bool animate) override;

    // The stars the phrase level on screen pays.
    static int LevelStars();

private:
    void ShowBalance();
    engine::Routine BalanceRefresh();
};
