/*
 * Fills a title page for level-based games; the row builder is static and takes the page as an
 * argument, so another title page can use it. Game actions go through the title's hooks, which are
 * looked up at each press, and the remaining rows link to other pages or flip switches. The
 * builder keeps nothing itself.
 */
#include "devtools/pages/SROptions_OMB.h"

#include "devtools/pages/SROptions_Locales_OMB.h"
#include "devtools/pages/TitlePageRows.h"
#include "devtools/panel/DebugPages.h"
#include "engagement/SROptions_NewPlayerGifts.h"
#include "framework/behaviour/HackBehavior.h"

using MaxaroonPage = MaxaroonSROptionsParent<>;

// Several rows hold the page by reference, so it must outlive them.
void SROptions_OMB::AddLevelTitleRows(MaxaroonPage& page, bool withLowBalanceGift) {
    title_pages::AddSharedLinks(page);
    title_pages::AddGameOfTheDayLink(page, 22);
    // The page is captured so that the locale page's Back row returns to this one and not to a
    // fixed title page.
    page.AddAction("LocaleSettings", "Locale Settings", "Language/Locale", 0,
                   [&page] { SROptions_Locales_OMB::OpenFrom(page); }, platform::debugconsole::RowKind::Link);
    title_pages::AddDisplayCardValueSwitch(page);
    page.AddAction("CompleteLevel", "Complete Level", "Game", 105, [] {
        // Without hooks the press does nothing; the chapter and restart rows work the same way.
        if (HackBehavior* hooks = title_pages::Hooks()) hooks->Hack_CompleteLevelBehavior();
    });
    page.AddAction("CompleteChapter", "Complete Chapter", "Game", 106, [] {
        if (HackBehavior* hooks = title_pages::Hooks()) hooks->Hack_CompleteChapterBehavior();
    });
    page.AddAction("RestartLevel", "Restart Level", "Game", 107, [] {
        if (HackBehavior* hooks = title_pages::Hooks()) hooks->Hack_RestartLevel();
    });
    // Its text builder comes with the UIs page; without one the window stays as it is.
    title_pages::AddTextWindow(page, "CurrentLevelInfo", "Current Level Info", "Game", 113, "Current Level Info",
                               nullptr);
    title_pages::AddLink(page, "DailyBonus", "Daily Bonus", "Features", 113,
                         []() -> MaxaroonPage& { return SROptions_DailyBonus::Instance(); });
    // This is the only row that depends on the flag.
    if (withLowBalanceGift)
        title_pages::AddLink(page, "LowBalanceGift", "Low Balance Gift", "Features", 114,
                             []() -> MaxaroonPage& { return SROptions_LowBalanceGift::Instance(); });
    title_pages::AddLink(page, "Events", "Events", "Features", 24,
                         []() -> MaxaroonPage& { return SROptions_GameEvents::Instance(); });
    title_pages::AddBannerSwitch(page, "DebugBanner", "Debug Banner");
}

SROptions_OMB::SROptions_OMB() { AddLevelTitleRows(*this, true); }
