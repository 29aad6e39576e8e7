#include "core/persistence/WordPlayer.h"

#include "engine/prefs/PlayerPrefs.h"

std::shared_ptr<Player> WordPlayer::CreateOfSameClass() const { return std::make_shared<WordPlayer>(); }

void WordPlayer::SoftSave() {
    engine::PlayerPrefs::SetInt(key_created, clientCreated);
    engine::PlayerPrefs::Save();
}

void WordPlayer::Save() {
    engine::PlayerPrefs::SetString("player_id", id);
    engine::PlayerPrefs::SetInt(key_created, clientCreated);
}
