#include "core/persistence/Player.h"

#include "core/persistence/PrefsSerializationManager.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
constexpr const char* kId = "player_id";
}

Player::Player() : properties_(std::make_unique<PlayerProperties>()) {}
Player::~Player() = default;

std::shared_ptr<Player> Player::CreateOfSameClass() const { return std::make_shared<Player>(); }

void Player::SoftSave() { engine::Log::Error("Virtual SoftSave() called on base Player class"); }
void Player::Save() { engine::Log::Error("Virtual Save() called on base Player class"); }

void Player::LoadFromLocal() {
    id = engine::PlayerPrefs::GetString(kId, "");
    clientCreated = engine::PlayerPrefs::GetInt(key_created, 0);
    isNew = false;
    playerLoaded = true;
}

void Player::CreateNewPlayer(const std::string& newId) {
    id = newId;
    clientCreated = 1;
    isNew = true;
    playerCreated = true;
}

void Player::Load() {
    if (engine::PlayerPrefs::GetInt(key_created, 0) >= 1)
        LoadFromLocal();
    else
        CreateNewPlayer(" ");
    BuildReflectedLists();
    CreateCustomProperties(isNew);
    SaveState();
    SoftSave();
}

void Player::CreateCustomProperties(bool isPlayerNew) {
    properties_ = std::make_unique<PlayerProperties>();
    if (!isPlayerNew) properties_->LoadFromLocal();
}

void Player::SaveState() {
    Save();
    properties_->Save(false);
    PrefsSerializationManager::SavePlayerPrefs();
}

void Player::WriteMembers() {
    engine::PlayerPrefs::SetString(kId, id);
    engine::PlayerPrefs::SetInt(key_created, clientCreated);
}
