#include "framework/behaviour/MetaGameBehavior.h"

#include "core/app/Localization.h"

std::string MetaGameBehavior::GetCurrentLanguage() const {
    Localization* loc = Localization::instance();
    if (supportsLocalization() && loc && !loc->currentLanguage().empty()) return loc->currentLanguage();
    return "en";
}
