#pragma once
// The pages that no row of the panel opens: empty pages of features that
// other games of the family have, the plugin tracker, the language switch and
// the theme switch. The console's "More" tab lists them.
#include <string>

#include "devtools/panel/MaxaroonSROptionsParent.h"

namespace platform::debugconsole {
class DebugService;
}

// A page with its Back row only.
template <class Page>
class BackRowOnlyPage : public MaxaroonSROptionsParent<Page> {
protected:
    BackRowOnlyPage(const std::string& title, MaxaroonSROptionsParent<>::BackTarget target, int sort,
                    const std::string& caption) {
        this->AddBackRow(title, target, sort, caption);
    }
};

#define HB_UNOPENED_PAGE(Name, Title, Sort, Caption, Target)                                             \
    class Name : public BackRowOnlyPage<Name> {                                                          \
    public:                                                                                              \
        static constexpr const char* kTitle = Title;                                                     \
        Name() : BackRowOnlyPage<Name>(Title, MaxaroonSROptionsParent<>::BackTarget::Target, Sort, Caption) {} \
    }

HB_UNOPENED_PAGE(SROptions_Achievements, "Achievements", -1, kBackCaption, RootPage);
HB_UNOPENED_PAGE(SROptions_Ambassador, "Ambassador", -2, kBackCaption, RootPage);
HB_UNOPENED_PAGE(SROptions_BYOC, "BYOC", -1, kBackCaption, RootPage);
HB_UNOPENED_PAGE(SROptions_DailyGoals, "Daily Goals", -2, kBackCaption, RootPage);
HB_UNOPENED_PAGE(SROptions_Lobby, "Lobby", -1, kBackCaption, RootPage);
HB_UNOPENED_PAGE(SROptions_RNGGod, "RNG God", -1, kBackCaption, RootPage);
HB_UNOPENED_PAGE(SROptions_Sampling, "Sampling", -1, kBackCaption, RootPage);
HB_UNOPENED_PAGE(SROptions_UITweaks, "UI Tweaks", -1, "\u2190 Back", RootPage);
HB_UNOPENED_PAGE(SROptions_ChallengeWords, "Challenge Words Hacks", -1, kBackCaption, TitlePage);

#undef HB_UNOPENED_PAGE

// "Log Gitlog" writes the build log to the log.
class SROptions_PluginTracker : public MaxaroonSROptionsParent<SROptions_PluginTracker> {
public:
    static constexpr const char* kTitle = "Plugin Tracker";
    SROptions_PluginTracker();
    static void LogGitlog();
};

// One button per language; "Language:" reads the loaded file's "Keys" text.
class SROPtions_Languages : public MaxaroonSROptionsParent<SROPtions_Languages> {
public:
    static constexpr const char* kTitle = "Languages";
    static constexpr const char* kBackCaption = "<Back";
    static const char* const kCodes[21];
    SROPtions_Languages();

    static std::string CurrentLanguageKeys();
    // Loads the language's texts and keeps the code in "Language" as written;
    // nothing without a localisation service.
    static void SwitchLanguage(const std::string& code);
};

// Swaps the theme where the title's configuration allows themes.
class SROptions_Theme : public MaxaroonSROptionsParent<SROptions_Theme> {
public:
    static constexpr const char* kTitle = "Themes Testing";
    static constexpr const char* kThemesOff = "Themes not enabled for game.";
    SROptions_Theme();

    static bool ThemesEnabled();
    static std::string CurrentText();
};

// Lists the pages above in the console's "More" tab.
void AddUnopenedPagesToMore(platform::debugconsole::DebugService& service);
