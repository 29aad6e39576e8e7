/*
 * Shows the locales of the quiz data and steps its category econ through the running title's list.
 * OpenFrom stores the opening page on the single instance for the Back row to use. The printed
 * list and the step both take their locales from SupportedLocaleNames, so they cannot disagree.
 */
#include "devtools/pages/SROptions_Locales_ZBL.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/util/PrettyPrint.h"
#include "devtools/pages/TitlePageRows.h"
#include "engine/json/Json.h"
#include "services/DeviceProperties.h"
#include "titles/editions/HVSDataParser.h"
#include "trivia/quiz/ZBLDataParser.h"

namespace {
constexpr int kReligiousTitle = 25;
}

SROptions_Locales_ZBL::SROptions_Locales_ZBL() {
    // Captures the page, not the opener, because the opener is null now and changes with each
    // opening.
    AddAction("Back", "<Back", "General", -1, [this] { title_pages::ReturnTo(*this, openedFrom); });
    AddValue("DeviceLanguageLocale", "Device: Language-Locale", "", -1, [] { return DeviceProperties::LocaleFromDevice(); });
    AddValue("CurrentCategoryEconLocale", "Current Category Econ Locale", "", 0, [] {
        ZBLDataParser* parser = ZBLDataParser::Instance();
        return parser ? parser->QAHACK_getCurrentCagetoryEconLocale() : std::string();
    });
    AddValue("LocalizationSystemLanguage", "Localization System Language", "", 1, [] {
        Localization* localization = Localization::instance();
        return localization ? localization->currentLanguage() : std::string();
    });
    AddValue("SupportedLocales", "Supported Locales", "", 2,
             [] { return PrettyPrint::printJSON(engine::Json(SupportedLocaleNames())); });
    AddAction("HackNextLocale", "HackNextLocale", "", 2, [] {
        HackNextLocale();
        NotifyPropertyChanged("CurrentCategoryEconLocale");
    });
}

// The opener is kept as a plain pointer, so the page passed in must still exist when Back is
// pressed.
void SROptions_Locales_ZBL::OpenFrom(MaxaroonSROptionsParent<>& from) {
    SROptions_Locales_ZBL& page = Instance();
    page.openedFrom = &from;
    from.OpenPage(page);
}

// The title is checked on each call. The result is a reference to the parser class's own list, not
// a copy.
const std::vector<std::string>& SROptions_Locales_ZBL::SupportedLocaleNames() {
    if (static_cast<int>(App::Game()) == kReligiousTitle) return HVSDataParser::HVSSupportedLocaleNames();
    return ZBLDataParser::SupportedLocaleNames();
}

// Starts from the parser's current locale, so each press moves on from where the last one left it.
void SROptions_Locales_ZBL::HackNextLocale() {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser) return;
    parser->QAHACK_setCurrentCategoryEcon(
        title_pages::NextLocale(parser->QAHACK_getCurrentCagetoryEconLocale(), SupportedLocaleNames()));
}
