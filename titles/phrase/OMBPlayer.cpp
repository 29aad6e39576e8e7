#include "titles/phrase/OMBPlayer.h"

#include "core/persistence/PrefsSerializationManager.h"
#include "engine/text/Format.h"

std::string OMBPlayer::SuccessPercentageStandardModeString() const {
    return engine::Format("{0:0.##}", successPercentageStandardMode);
}

std::shared_ptr<Player> OMBPlayer::CreateOfSameClass() const { return std::make_shared<OMBPlayer>(); }

void OMBPlayer::SoftSave() {
    WriteMembers();
    PrefsSerializationManager::SavePlayerPrefs();
}

void OMBPlayer::Save() {
    WriteMembers();
    PrefsSerializationManager::SavePlayerPrefs();
}
