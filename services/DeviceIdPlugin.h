#pragma once
// The bridge to the maker's device-id plugin.
#include <string>

class DeviceIdPlugin {
public:
    // The client version the plugin reports (the build's version code).
    static std::string GetClientVersion();
    // "an-" + the platform's device id, or "uia-" + an id made for this run when
    // the platform gives none or the known placeholder.
    static std::string GetDeviceId();
    // The advertising id; "NA" when the platform gives none.
    static std::string GetGoogleAdId();
    // The device's country, possibly empty.
    static std::string GetCountry();
    // Whole hours between local now and UTC now.
    static int GetTimeZone();
    // The network hardware address the platform reports; may be empty.
    static std::string GetMacAddress();
};
