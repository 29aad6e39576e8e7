#include "titles/answers/CVNPlayer.h"

#include "core/persistence/PrefsSerializationManager.h"

std::shared_ptr<Player> CVNPlayer::CreateOfSameClass() const { return std::make_shared<CVNPlayer>(); }

void CVNPlayer::SoftSave() {
    WriteMembers();
    PrefsSerializationManager::SavePlayerPrefs();
}

void CVNPlayer::Save() {
    WriteMembers();
    PrefsSerializationManager::SavePlayerPrefs();
}
