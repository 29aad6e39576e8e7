#include "devtools/SROptions_Player.h"

SROptions_Player& SROptions_Player::Current() {
    static SROptions_Player page;
    return page;
}

void SROptions_Player::NotifyPropertyChanged(std::string_view propertyName) {
    changedProperties.emplace_back(propertyName);
}

void SROptions_Player::ResetStatics() { Current().changedProperties.clear(); }
