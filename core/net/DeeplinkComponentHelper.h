#pragma once
// The deep-link queue and the decoded state of the link being performed.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/net/DeeplinkAction.h"
#include "engine/json/Json.h"
#include "engine/text/Decimal.h"

class DeeplinkComponentHelper {
public:
    using RewardPair = std::pair<std::string, engine::Decimal>;

    static constexpr const char* kClaimedKeysPref = "onetimekeys";
    static constexpr const char* kCampaignPref = "install_campaign_id";
    static constexpr const char* kReferrerPref = "install_referrer";
    // The reward-link public key the back-end's settings answer named.
    static constexpr const char* kServedSigningKeyPref = "deeplink_signing_key";
    static constexpr const char* kUnsignedRefused = "DeeplinkComponentHelper: unsigned reward link refused";

    // Adds the action unless its identifier is queued already; false when dropped.
    bool EnqueueAction(DeeplinkAction action, const std::string& source);
    // Takes the head of the queue into the state; false when there is none or
    // it is being performed.
    bool DequeueAction();
    // Reads a payload into the state (one-time key, expiry, keys, rewards).
    void DeserializeJson(const engine::Json& parsed, const std::string& text, const std::string& source,
                         const std::string& encoded);
    void DeserializeParameters(const std::string& source, const engine::Json& parameters);
    // Settles the current action: the plugin is told, it leaves the queue.
    void SetConsumed();
    // Resets the state once it is consumed (rewards, address, invite code and
    // unlocked categories stay).
    void Flush();

    // Ed25519 over the grant fields of `payload`, with the Base64 raw public key.
    static bool VerifyGrant(const engine::Json& payload, const std::string& publicKeyBase64);
    // The text that a grant's "sig" signs.
    static std::string GrantSigningText(const engine::Json& payload);

    std::vector<std::pair<std::string, DeeplinkAction>> actionDictionary;
    engine::Json json;
    std::string referal;
    std::vector<std::string> unlockedCategories;
    std::string campaignCategoryId;
    int hints = -1;
    std::string dailyChallenge;
    std::string notificationType;
    std::string scene;
    std::vector<RewardPair> currentRewards;
    std::string OpenUrl;
    std::string inviteCode;
    int NoAds = 0;
    int NoAdsDuration = 0;
    std::string currentDeeplinkAction;
    bool consumed = false;
    // Analytics data of the last payload; dropped once sent.
    static inline std::optional<engine::Json> cachedTrackingData;
};
