/*
 * Sorts the player into a named ad segment by searching the attribution texts for known marker
 * words. Server responses and returns from the background both lead to ConsumeAdjustData, which
 * offers each attribution text to SetupSegment; the first one to reach a player without a segment
 * is stored and saved. Segment reads the result back and lets a purchase override it.
 */
#include "services/AdSegmentation.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "services/AdjustPlugin.h"

namespace {
constexpr const char* kServerResponded = "OnServerResponded";
}

void AdSegmentation::Register() {
    engine::TypeRegistry::Register<AdSegmentation>("AdSegmentation");
    // The handler is registered under the same name that Awake observes and OnDestroy releases, so
    // the three have to stay in step.
    NotificationCenter::RegisterHandler<AdSegmentation>(kServerResponded, &AdSegmentation::OnServerResponded);
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<AdSegmentation>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

void AdSegmentation::Awake() {
    MonoSingleton<AdSegmentation>::Awake();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kServerResponded);
        // Remembers that the observer was added, so OnDestroy skips the removal when there was no
        // notification centre.
        observing_ = true;
    }
}

void AdSegmentation::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kServerResponded);
}

void AdSegmentation::OnServerResponded(const Notification&) { ConsumeAdjustData(); }

void AdSegmentation::OnApplicationPause(bool paused) {
    if (!paused) ConsumeAdjustData();
}

// Calling this repeatedly is harmless, since SetupSegment ignores later sources once a segment is
// stored. With campaign "summer" and ad group "highval", the campaign decides and the segment
// becomes "organic".
void AdSegmentation::ConsumeAdjustData() {
    for (const std::string* source : {&AdjustPlugin::Attribution_campaign, &AdjustPlugin::Attribution_adgroup,
                                      &AdjustPlugin::Attribution_network, &AdjustPlugin::Attribution_trackerName})
        if (!source->empty()) SetupSegment(*source);
}

void AdSegmentation::SetupSegment(const std::string& source) {
    ::Player* player = App::Player();
    // Without a player nothing is stored, so a later server response or resume can try again.
    if (!player) return;
    std::string& segment = player->Properties().ads_segment;
    if (!segment.empty()) return;
    std::string lower = source;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // An empty source gives "unknown", but ConsumeAdjustData filters empty texts out, so only a
    // direct call gets here.
    if (source.empty()) segment = kUnknown;
    else if (source.find(kHighValue) != std::string::npos) segment = kHighValue;
    else if (source.find(kMediumValue) != std::string::npos) segment = kMediumValue;
    else if (lower.find(kLowValue) != std::string::npos) segment = kLowValue;
    else segment = kOrganic;
    player->Save();
    player->Properties().Save(false);
    PrefsSerializationManager::SavePlayerPrefs();
}

std::string AdSegmentation::Segment() {
    ::Player* player = App::Player();
    if (!player) return {};
    // The override is applied on each read, so it also replaces a segment stored before the first
    // purchase.
    if (player->total_purchased > 0) player->Properties().ads_segment = kHighValue;
    return player->Properties().ads_segment;
}
