#pragma once
// The account and wallet record of the one local player. One live record per
// run, made by App from the title template's record class and loaded from the
// plain preference store.
#include <memory>
#include <string>

#include "core/persistence/PlayerProperties.h"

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

    std::string id;
    int clientCreated = 0;
    // True only for a record created in this run (cleared on the first resume).
    bool isNew = false;
    bool playerCreated = false;
    bool playerLoaded = false;

protected:
    std::unique_ptr<PlayerProperties> properties_;
};
