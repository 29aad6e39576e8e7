/*
 * Shows the locales in play and steps the phrase data through its supported ones. The page is a
 * single instance: OpenFrom records the caller and then opens it, and the Back row uses that
 * record. The parser is looked up on each use.
 */
#include "devtools/pages/SROptions_Locales_OMB.h"

#include "core/app/Localization.h"
#include "core/util/PrettyPrint.h"
#include "devtools/pages/TitlePageRows.h"
#include "engine/json/Json.h"
#include "services/DeviceProperties.h"
#include "titles/phrase/OMBDataParser.h"

SROptions_Locales_OMB::SROptions_Locales_OMB() {
    // The opener is read when the row is pressed, not here, where it is still null.
    AddAction("Back", "<Back", "General", -1, [this] { title_pages::ReturnTo(*this, openedFrom); });
    AddValue("DeviceLanguageLocale", "Device: Language-Locale", "", -1, [] { return DeviceProperties::LocaleFromDevice(); });
    AddValue("CurrentLevelDataLocale", "Current Level Data Locale", "", 0, [] {
        OMBDataParser* parser = OMBDataParser::Instance();
        return parser ? parser->QAHACK_getCurrentCagetoryEconLocale() : std::string();
    });
    AddValue("LocalizationSystemLanguage", "Localization System Language", "", 1, [] {
        Localization* localization = Localization::instance();
        return localization ? localization->currentLanguage() : std::string();
    });
    AddValue("SupportedLocales", "Supported Locales", "", 2,
             [] { return PrettyPrint::printJSON(engine::Json(OMBDataParser::SupportedLocaleNames())); });
    AddAction("HackNextLocale", "HackNextLocale", "", 2, [] {
        HackNextLocale();
        // Announced after the step, so a new read of the row gets the new locale.
        NotifyPropertyChanged("CurrentLevelDataLocale");
    });
}

void SROptions_Locales_OMB::OpenFrom(MaxaroonSROptionsParent<>& from) {
    SROptions_Locales_OMB& page = Instance();
    // Set before the page opens, so Back has its target from the start. Each opening replaces the
    // previous opener.
    page.openedFrom = &from;
    from.OpenPage(page);
}

void SROptions_Locales_OMB::HackNextLocale() {
    OMBDataParser* parser = OMBDataParser::Instance();
    if (!parser) return;
    parser->QAHACK_setCurrentCategoryEcon(
        title_pages::NextLocale(parser->QAHACK_getCurrentCagetoryEconLocale(), OMBDataParser::SupportedLocaleNames()));
}
