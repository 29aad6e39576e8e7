#pragma once
// The phrase title's player record (its subsystem adds the level counters).
#include "core/persistence/Player.h"

class OMBPlayer : public Player {
public:
    std::shared_ptr<Player> CreateOfSameClass() const override;
    void SoftSave() override;
    void Save() override;

    // The standard mode's share of levels won, in percent (its counters come
    // with the phrase game's issue), and as text with up to two decimals.
    double successPercentageStandardMode = 0;
    std::string SuccessPercentageStandardModeString() const;
};
