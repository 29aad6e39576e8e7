#pragma once
// The debug panel's pages: the root page, the controller that picks each
// title's first page, and the pages the root page links to, which their own
// features fill in later (each has its Back row now).
#include <string>

#include "devtools/panel/MaxaroonSROptionsParent.h"

class MaxaroonSROptionsController {
public:
    // Adds the running title's page (its hook's, or the root page without one).
    static void OpenGameSpecificOptionsController();
};

class MaxaroonSROptionsMain : public MaxaroonSROptionsParent<MaxaroonSROptionsMain> {
public:
    static constexpr const char* kBannerKey = "isDebugBannerShown";
    static constexpr const char* kBannerMessage = "ToggleDebugBanner";
    MaxaroonSROptionsMain();

    // The debug banner switch, shared with the title pages.
    static bool DebugBannerShown();
    static void SetDebugBannerShown(bool shown);
    // The error log to the copy buffer; share also hands it to the share sheet.
    static void CopyClientErrors();
    static void ShareClientErrors();
};

// A page whose only row is Back, until its feature's page lands.
template <class Page>
class BackOnlyPage : public MaxaroonSROptionsParent<Page> {
protected:
    BackOnlyPage(const std::string& title, MaxaroonSROptionsParent<>::BackTarget target) {
        this->AddBackRow(title, target);
    }
};

#define HB_BACK_ONLY_PAGE(Name, Title, Target)                                      \
    class Name : public BackOnlyPage<Name> {                                        \
    public:                                                                         \
        Name() : BackOnlyPage<Name>(Title, MaxaroonSROptionsParent<>::BackTarget::Target) {} \
    }

#include "devtools/pages/SROptions_General.h"
#include "devtools/pages/SROptions_DailyBonus.h"
HB_BACK_ONLY_PAGE(SROptions_Store, "Store", TitlePage);
HB_BACK_ONLY_PAGE(SROptions_Ads, "Ads", TitlePage);
HB_BACK_ONLY_PAGE(SROptions_GameOfTheDay, "Game Of The Day", TitlePage);
HB_BACK_ONLY_PAGE(SROptions_UIs, "UIs", TitlePage);
HB_BACK_ONLY_PAGE(SROptions_GameEvents, "Events", TitlePage);
HB_BACK_ONLY_PAGE(SROptions_FriendInviter, "Friend Inviter", TitlePage);
HB_BACK_ONLY_PAGE(SROptions_Tournaments, "Tournaments Hacks", TitlePage);
HB_BACK_ONLY_PAGE(SROptions_Leagues, "Leagues Hacks", RootPage);
HB_BACK_ONLY_PAGE(SROptions_ReelCheats, "Reel Cheats", RootPage);

#undef HB_BACK_ONLY_PAGE
