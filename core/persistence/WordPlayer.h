#pragma once
// The player record of the trivia family.
#include "core/persistence/Player.h"

class WordPlayer : public Player {
public:
    std::shared_ptr<Player> CreateOfSameClass() const override;
    void SoftSave() override;
    void Save() override;
};
