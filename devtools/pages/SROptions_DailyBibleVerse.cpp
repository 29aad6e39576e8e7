#include "devtools/pages/SROptions_DailyBibleVerse.h"

#include "titles/editions/HVSDailyBibleVerseManager.h"

void SROptions_DailyBibleVerse::MoveRefreshTime(int days) {
    HVSDailyBibleVerseManager::ChangeNextDailyVerseRefreshTime(days);
    DoOnPropertyChanged(kRefreshTimeRow);
}

SROptions_DailyBibleVerse::SROptions_DailyBibleVerse() {
    AddBackRow("DAILY BIBLE VERSE", BackTarget::TitlePage);
    const char* refresh = "Next Daily Verse Refresh Time";
    AddValue(kRefreshTimeRow, "Refresh Time", refresh, -1,
             [] { return HVSDailyBibleVerseManager::HackNextDailyVerseTime(); });
    AddAction("MinusOneDay", "-1 Day", refresh, std::nullopt, [this] { MoveRefreshTime(-1); });
    AddAction("PlusOneDay", "+1 Day", refresh, std::nullopt, [this] { MoveRefreshTime(1); });
    AddSwitch(
        "LoadThumbnailImage", "Load Thumbnail Image", "Collection Popup", 0,
        [] { return HVSDailyBibleVerseManager::loadThumbnail; },
        [](bool on) { HVSDailyBibleVerseManager::loadThumbnail = on; });
    AddSwitch(
        "UseEmailSharingMethod", "Use Email Sharing Method", "Sharing Alternative", std::nullopt,
        [] { return HVSDailyBibleVerseManager::alternateShare; },
        [](bool on) { HVSDailyBibleVerseManager::alternateShare = on; });
}
