#pragma once
// The player's ad segment, taken once from the install attribution: the first
// non-empty of campaign, ad group, network and tracker name decides it, and
// it is never changed after; any purchase makes it read "highval". A manager
// of every scene.
#include <string>

#include "core/app/Singletons.h"

class Notification;

class AdSegmentation : public MonoSingleton<AdSegmentation> {
public:
    static constexpr const char* kTemplatePath = "Managers/AdSegmentation";
    static constexpr const char* kHighValue = "highval";
    static constexpr const char* kMediumValue = "mediumval";
    static constexpr const char* kLowValue = "lowval";
    static constexpr const char* kOrganic = "organic";
    static constexpr const char* kUnknown = "unknown";

    // The stored segment (empty until set up); "highval" once the player paid.
    static std::string Segment();
    static bool IsOrganic() { return Segment() == kOrganic; }

    // Sets the segment up from the attribution fields, in their order.
    static void ConsumeAdjustData();
    // Does nothing when a segment is stored; else names it from `source`.
    static void SetupSegment(const std::string& source);

    void OnServerResponded(const Notification& n);
    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    bool observing_ = false;
};
