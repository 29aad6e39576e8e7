#pragma once
// The bridge to the installed-apps plugin (which of the maker's titles are on the device).
class InstalledAppsPlugin {
public:
    static void Init();
    static bool IsInitialized() { return initialized_; }
    static void ResetStatics() { initialized_ = false; }

private:
    static inline bool initialized_ = false;
};
