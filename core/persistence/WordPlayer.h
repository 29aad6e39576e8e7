#pragma once
// The player record of the trivia family: the base record with a member saver
// over itself.
#include <memory>

#include "core/persistence/Player.h"

class WordPlayer : public Player {
public:
    WordPlayer();
    ~WordPlayer() override;

    std::shared_ptr<Player> CreateOfSameClass() const override;
    // Creates the member saver over this record.
    void BuildReflectedLists() override;
    // The lite set, then a coalesced store write.
    void SoftSave() override;
    // Every soft-saved member; no store write.
    void Save() override;
    void AddHardSaves(engine::Json& dictionary) override;

    // The base record's rows; the trivia record adds none.
    static const SavedMemberTable<WordPlayer>& SavedMembers();

private:
    EasySaver<WordPlayer>& Saver();

    std::unique_ptr<EasySaver<WordPlayer>> saver_;
};
