#pragma once
// The maker's test devices. Until the device list is packaged every device is
// an ordinary one; ReturnType forces the answer for the rest of the run.
class CompanyDevices {
public:
    static CompanyDevices* Instance();
    // This device is a test device; asked once, then cached for the run.
    bool CompanyDevice();
    void ReturnType(bool value);

    static void ResetStatics();
};

// The run's cached answer.
struct CompanyDevicesHelper {
    static inline bool cached = false;
    static inline bool cachedValue = false;
};
