/*
 * Routes the save calls of a player record through one member saver, created on first need and
 * then reused. The small save also asks for the store write, while the full save only hands its
 * values over.
 */
#include "core/persistence/WordPlayer.h"

#include "core/persistence/EasySaver.h"
#include "core/persistence/PrefsSerializationManager.h"

WordPlayer::WordPlayer() = default;
WordPlayer::~WordPlayer() = default;

std::shared_ptr<Player> WordPlayer::CreateOfSameClass() const { return std::make_shared<WordPlayer>(); }

const SavedMemberTable<WordPlayer>& WordPlayer::SavedMembers() {
    // Built once, on the first call, so it doesn't depend on the initialisation order of statics
    // elsewhere.
    static const SavedMemberTable<WordPlayer> table = SavedMemberTable<WordPlayer>().Inherit(Player::SavedMembers());
    return table;
}

void WordPlayer::BuildReflectedLists() { saver_ = std::make_unique<EasySaver<WordPlayer>>(this); }

EasySaver<WordPlayer>& WordPlayer::Saver() {
    // A record saved before its load still writes through a saver of its own.
    if (!saver_) BuildReflectedLists();
    return *saver_;
}

void WordPlayer::SoftSave() {
    Saver().SoftSaveLite();
    PrefsSerializationManager::SavePlayerPrefs();
}

void WordPlayer::Save() { Saver().SoftSaveFull(); }

void WordPlayer::AddHardSaves(engine::Json& dictionary) { Saver().AddHardSavesToDictionary(dictionary); }
