#include "core/app/CompanyDevices.h"

CompanyDevices* CompanyDevices::Instance() {
    static CompanyDevices asset;
    return &asset;
}

bool CompanyDevices::CompanyDevice() {
    if (CompanyDevicesHelper::cached) return CompanyDevicesHelper::cachedValue;
    // No device list is packaged yet, so nothing matches.
    CompanyDevicesHelper::cached = true;
    CompanyDevicesHelper::cachedValue = false;
    return false;
}

void CompanyDevices::ReturnType(bool value) {
    CompanyDevicesHelper::cached = true;
    CompanyDevicesHelper::cachedValue = value;
}

void CompanyDevices::ResetStatics() {
    CompanyDevicesHelper::cached = false;
    CompanyDevicesHelper::cachedValue = false;
}
