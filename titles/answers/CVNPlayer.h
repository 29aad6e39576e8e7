#pragma once
// The guess-the-answers title's player record (its subsystem adds the level counters).
#include "core/persistence/Player.h"

class CVNPlayer : public Player {
public:
    std::shared_ptr<Player> CreateOfSameClass() const override;
    void SoftSave() override;
    void Save() override;
};
