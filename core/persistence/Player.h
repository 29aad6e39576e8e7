#pragma once
// The account and wallet record of the one local player. One live record per
// run, made by App from the title template's record class and loaded from the
// plain preference store.
#include <memory>
#include <string>

#include "core/persistence/PlayerProperties.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/Decimal.h"

class Player {
public:
    static constexpr const char* key_created = "player_client_created";

    Player();
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // A new, empty record of this record's own class (the template side of App::Player).
    virtual std::shared_ptr<Player> CreateOfSameClass() const;

    // ---- virtual operations ----
    virtual void SoftSave();
    virtual void Save();
    virtual void LoadFromLocal();
    virtual void BuildReflectedLists() {}
    virtual void CreateNewPlayer(const std::string& newId);

    // Loads the stored record, or creates a new one, then saves it.
    void Load();
    // Save, then the bag without a store write, then one store write.
    void SaveState();
    void CreateCustomProperties(bool isPlayerNew);

    PlayerProperties& Properties() { return *properties_; }

    // ---- wallet (least: the balances; the player issue adds saving and tracking) ----
    // Coins = max(0, coins + amount).
    virtual void AddCredits(const engine::Decimal& amount, const std::string& source, const std::string& subSource,
                            const engine::Json* externalParams, bool doTrack) {
        (void)source, (void)subSource, (void)externalParams, (void)doTrack;
        engine::Decimal sum = credits + amount;
        credits = sum < engine::Decimal() ? engine::Decimal() : sum;
    }
    // Gems = max(0, gems + amount).
    virtual void AddGems(int amount, const std::string& source, const std::string& subsource) {
        (void)source, (void)subsource;
        gems = gems + amount < 0 ? 0 : gems + amount;
    }
    // The golden currency.
    int stars() const { return _stars; }
    virtual void SetStars(int value) { _stars = value; }
    bool RemovedAds() const { return no_ads == 2; }
    virtual void SetRemovedAds(bool value) { no_ads = value ? 2 : 1; }

    engine::Decimal credits;
    int gems = 0;
    int _stars = 0;
    int no_ads = 0;

    std::string id;
    int clientCreated = 0;
    // True only for a record created in this run (cleared on the first resume).
    bool isNew = false;
    bool playerCreated = false;
    bool playerLoaded = false;

protected:
    // Writes the members to the plain store (no store write).
    void WriteMembers();

    std::unique_ptr<PlayerProperties> properties_;
};
