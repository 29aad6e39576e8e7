// What the daily verse resource answers, and what the verse preferences hold:
// the first byte picks the form.
//   0: a verse answer;  1: the stored verse saves;  2: the stored next verse time.
// Any text leaves the verse lists and saves usable, never a crash.
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/support/FuzzGame.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::FreshPlayer();
    if (size == 0) return 0;
    static engine::Ref<HVSDailyBibleVerseManager> manager;
    if (!manager) {
        manager = &engine::GameObject::Create("HVSDailyBibleVerseManager")->AddComponent<HVSDailyBibleVerseManager>();
        hbfuzz::Step(1);
    }
    if (!manager) __builtin_trap();
    const std::string text(hbfuzz::Text(data + 1, size - 1));
    switch (data[0] % 3) {
        case 0: {
            bool ok = false;
            const engine::Json parsed = engine::ParseJson(text, &ok);
            manager->serverDataSynced = false;
            manager->TodaysDateKey = "2027-03-10";
            manager->OnServerDataLoaded("GET", ok ? std::make_shared<engine::Json>(parsed) : nullptr);
            // Every listed verse and the favourites built from the saves stay consistent.
            manager->UpdateVerseSave("2027-03-10", false, true, false, true);
            manager->CreateFavoriteLists();
            if (manager->serverDataSynced && !manager->FreeVerse) __builtin_trap();
            break;
        }
        case 1: {
            const auto saves = HVSDailyBibleVerseManager::SavesFromText(text);
            // What was read writes and reads back the same.
            const auto back = HVSDailyBibleVerseManager::SavesFromText(HVSDailyBibleVerseManager::SavesToText(saves));
            if (back.size() != saves.size()) __builtin_trap();
            for (size_t i = 0; i < saves.size(); ++i)
                if (back[i].first != saves[i].first || back[i].second.favorited != saves[i].second.favorited ||
                    back[i].second.seen != saves[i].second.seen)
                    __builtin_trap();
            break;
        }
        default:
            engine::PlayerPrefs::SetString(HVSDailyBibleVerseManager::kNextVerseTimeKey, text);
            (void)manager->TryShowDailyVerseAtLobby();
            break;
    }
    hbfuzz::Step(1);
    return 0;
}
