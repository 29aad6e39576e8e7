/*
 * Fills in the plugin tracker, language and theme pages and lists them, with other pages, in the
 * console's More tab. Choosing an entry there runs ShowAlone for its page type, which empties the
 * Options tab, puts that page on it and switches to it. The language and theme pages keep no copy
 * of the current choice: they change it through the localisation and theme services and read it
 * back from there. That is why a row that makes a change also sends a refresh for the readout row.
 */
#include "devtools/pages/UnopenedPages.h"

#include <vector>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/GameConfig.h"
#include "core/app/Localization.h"
#include "devtools/panel/DebugPages.h"
#include "devtools/panel/DebugPanelInstantiator.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/debugconsole/DebugConsole.h"
#include "platform/system/ActivityHelper.h"
#include "ui/themes/ThemesHandler.h"

namespace {

using platform::debugconsole::DebugService;
using platform::debugconsole::OptionContainer;
using platform::debugconsole::RowKind;

// The More tab's open: the page alone on the Options tab.
template <class Page>
void ShowAlone() {
    DebugService* service = DebugService::Instance();
    if (!service) return;
    // Walks a copy of the list, because removing a container may change the service's own list
    // during the loop. If the chosen page was already shown, it is taken off here too and added
    // again below.
    for (OptionContainer* page : std::vector<OptionContainer*>(service->OptionContainers()))
        service->RemoveOptionContainer(*page);
    service->AddOptionContainer(Page::Instance());
    service->ShowTab(DebugService::Tab::Options);
}

}  // namespace

// ---- plugin tracker ----

SROptions_PluginTracker::SROptions_PluginTracker() {
    AddBackRow(kTitle, BackTarget::RootPage);
    AddAction("LogGitlog", "Log Gitlog", "Plugin Tracker", -1, [] { LogGitlog(); });
}

void SROptions_PluginTracker::LogGitlog() {
    engine::Log::Info("Github Log\n\n" + DebugPanelInstantiator::FormatGitLog(platform::ActivityHelper::GetGitHubLog()));
}

// ---- languages ----

const char* const SROPtions_Languages::kCodes[21] = {"en", "hi", "es-es", "fr", "id", "tr", "tl",
                                                      "pt-br", "de", "es", "ko", "pl", "pt", "zh-TW",
                                                      "nl", "ru", "ms", "it", "ja", "th", "zh-CN"};

SROPtions_Languages::SROPtions_Languages() {
    // Written out by hand because AddBackRow can lead only to the title or root page, while this
    // page returns to General.
    AddAction("Back", kBackCaption, "General", -1, [this] {
        DebugService* service = DebugService::Instance();
        if (!service) return;
        service->ClearPinnedOptions();
        service->RemoveOptionContainer(*this);
        service->AddOptionContainer(SROptions_General::Instance());
    });
    AddValue("Language", "Language:", "Languages", -1, [] { return CurrentLanguageKeys(); });
    // Each code serves as member name, caption and argument at once, so the list must hold no
    // duplicates, and a code must be spelled as SwitchLanguage expects it.
    for (const char* code : kCodes)
        AddAction(code, code, "Languages", std::nullopt, [code = std::string(code)] {
            SwitchLanguage(code);
            NotifyPropertyChanged("Language");
        });
}

std::string SROPtions_Languages::CurrentLanguageKeys() { return Localization::Localize("Keys", ""); }

void SROPtions_Languages::SwitchLanguage(const std::string& code) {
    Localization* localization = Localization::instance();
    if (!localization) return;
    localization->startingLanguage = code;
    localization->SetCurrentLanguage(code);
    // Kept after the load: a code without a file clears the language, and
    // with it the stored one.
    engine::PlayerPrefs::SetString(Localization::kLanguagePref, code);
    // Comes last, so the currency is set from the title's key once the new language is in place.
    localization->setLocalizedCurrency(MetaGameBehavior::Current().GetSpecialCurrencyLocalizationKey());
}

// ---- themes ----

SROptions_Theme::SROptions_Theme() {
    AddBackRow(kTitle, BackTarget::TitlePage);
    AddValue("current", "current:", "Theme", -1, [] { return CurrentText(); });
    // Captures nothing, so the rows can keep copies of it after the constructor returns. With
    // themes off a press ends at once, without a refresh.
    const auto swap = [](Themes theme) {
        if (!ThemesEnabled()) return;
        if (ThemesHandler* themes = App::ThemesHandler()) themes->SwapTheme(theme);
        NotifyPropertyChanged("current");
    };
    AddAction("Skeumorphic", "Skeumorphic", "Theme", 1, [swap] { swap(Themes::Skeuomorphic); });
    // Value 6, which the theme list names Vov.
    AddAction("Pimbrel", "Pimbrel", "Theme", 1, [swap] { swap(Themes::Vov); });
}

// A missing configuration or game config counts as themes being off, so callers need no null
// checks.
bool SROptions_Theme::ThemesEnabled() {
    AppConfigs* configs = App::Configuration();
    return configs && configs->gameConfig && configs->gameConfig->themesEnabled;
}

std::string SROptions_Theme::CurrentText() {
    if (!ThemesEnabled()) return kThemesOff;
    ThemesHandler* themes = App::ThemesHandler();
    // An empty text means that themes are on but there is no handler, which keeps this case apart
    // from the "not enabled" message.
    return themes ? themes->CurrentThemeName() : std::string();
}

// ---- the More tab ----

void AddUnopenedPagesToMore(DebugService& service) {
    // Each entry passes a pointer to its own version of ShowAlone, so a page's Instance() is not
    // called until the entry is chosen. A new page needs a line here to appear in the tab.
    service.AddMorePage(SROptions_Achievements::kTitle, &ShowAlone<SROptions_Achievements>);
    service.AddMorePage(SROptions_Ambassador::kTitle, &ShowAlone<SROptions_Ambassador>);
    service.AddMorePage(SROptions_BYOC::kTitle, &ShowAlone<SROptions_BYOC>);
    service.AddMorePage(SROptions_DailyGoals::kTitle, &ShowAlone<SROptions_DailyGoals>);
    service.AddMorePage(SROptions_Lobby::kTitle, &ShowAlone<SROptions_Lobby>);
    service.AddMorePage("Reel Cheats", &ShowAlone<SROptions_ReelCheats>);
    service.AddMorePage(SROptions_RNGGod::kTitle, &ShowAlone<SROptions_RNGGod>);
    service.AddMorePage(SROptions_Sampling::kTitle, &ShowAlone<SROptions_Sampling>);
    service.AddMorePage(SROptions_UITweaks::kTitle, &ShowAlone<SROptions_UITweaks>);
    service.AddMorePage(SROptions_ChallengeWords::kTitle, &ShowAlone<SROptions_ChallengeWords>);
    service.AddMorePage(SROptions_PluginTracker::kTitle, &ShowAlone<SROptions_PluginTracker>);
    service.AddMorePage(SROPtions_Languages::kTitle, &ShowAlone<SROPtions_Languages>);
    service.AddMorePage(SROptions_Theme::kTitle, &ShowAlone<SROptions_Theme>);
}
