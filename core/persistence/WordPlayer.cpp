#include "core/persistence/WordPlayer.h"

#include "core/persistence/PrefsSerializationManager.h"

std::shared_ptr<Player> WordPlayer::CreateOfSameClass() const { return std::make_shared<WordPlayer>(); }

void WordPlayer::SoftSave() {
    WriteMembers();
    PrefsSerializationManager::SavePlayerPrefs();
}

void WordPlayer::Save() { WriteMembers(); }
