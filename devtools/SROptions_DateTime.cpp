#include "devtools/SROptions_DateTime.h"

void SROptions_DateTime::NotifyPropertyChanged(std::string_view propertyName) {
    changedProperties.emplace_back(propertyName);
}
