/*
 * Queues deep-link actions, performs them one at a time and leaves what they ask for in fields.
 * DequeueAction marks the front entry as Processing and reads it as JSON or, failing that, as
 * campaign parameters; the entry blocks the queue until SetConsumed removes it. Flush then resets
 * the fields that belong to that one action. Credits and no-ads time in a link are granted only
 * with a valid signature over GrantSigningText.
 */
#include "core/net/DeeplinkComponentHelper.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/net/DeeplinkUri.h"
#include "engine/base/Log.h"
#include "engine/crypto/Ed25519.h"
#include "engine/crypto/Encoding.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberFormat.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "services/DeeplinkPlugin.h"

namespace {
// A payload value as text; a key whose text is empty counts as absent.
std::string Text(const engine::Json& payload, const char* key) {
    if (!payload.is_object()) return {};
    auto it = payload.find(key);
    if (it == payload.end() || it->is_null()) return {};
    // A number is turned into its JSON text, so 50 and "50" read the same.
    return it->is_string() ? it->get<std::string>() : it->dump();
}
bool Has(const engine::Json& payload, const char* key) { return !Text(payload, key).empty(); }

int Int(const std::string& text, int fallback) {
    int out = fallback;
    return engine::TryParse(text, out) ? out : fallback;
}


// The packaged key when the build carries one, else the one the back-end's
// settings answer named (the installation makes its own pair).
std::string SigningKey() {
    AppConfigs* configs = App::config.get();
    if (configs && configs->appConfig && !configs->appConfig->deeplinkSigningKey.empty())
        return configs->appConfig->deeplinkSigningKey;
    return engine::PlayerPrefs::GetString(DeeplinkComponentHelper::kServedSigningKeyPref, "");
}
}  // namespace

bool DeeplinkComponentHelper::EnqueueAction(DeeplinkAction action, const std::string& source) {
    for (const auto& entry : actionDictionary)
        if (entry.first == action.identifier) return false;
    action.source = source;
    std::string key = action.identifier;
    actionDictionary.emplace_back(std::move(key), std::move(action));
    return true;
}

bool DeeplinkComponentHelper::DequeueAction() {
    if (actionDictionary.empty()) return false;
    DeeplinkAction& action = actionDictionary.front().second;
    if (action.state == DeeplinkActionState::Processing) return false;
    // While this is false Flush does nothing, so the fields filled below stay until the action is
    // consumed.
    consumed = false;
    action.state = DeeplinkActionState::Processing;
    currentDeeplinkAction = action.identifier;
    const engine::Json parsed = engine::Json::parse(action.decodedAction, nullptr, false);
    if (parsed.is_object())
        DeserializeJson(parsed, action.decodedAction, action.source, action.encodedAction);
    else if (action.HasParameters())
        DeserializeParameters(action.source, action.parameters);
    else
        SetConsumed();
    return true;
}

std::string DeeplinkComponentHelper::GrantSigningText(const engine::Json& payload) {
    // The text has to match the signer's byte for byte. An absent key still adds its line break,
    // so values keep their places: k1, 100, 1 and 50 for the first four keys give the lines kvdl1,
    // k1, 100, 1, 50 and two empty ones.
    std::string text = "kvdl1";
    for (const char* key : {"onetimekey", "expires", "awards", "credits", "no_ads", "no_ads_end"})
        text += "\n" + Text(payload, key);
    return text;
}

bool DeeplinkComponentHelper::VerifyGrant(const engine::Json& payload, const std::string& publicKeyBase64) {
    if (publicKeyBase64.empty()) return false;
    const auto key = engine::Encoding::Base64Decode(publicKeyBase64);
    const auto sig = engine::Encoding::Base64Decode(Text(payload, "sig"));
    // An Ed25519 public key is 32 bytes and a signature 64, so other lengths are refused before
    // Verify gets them.
    if (!key || key->size() != 32 || !sig || sig->size() != 64) return false;
    // A grant must carry a one-time key and an end time; without them a signed link would have no
    // claim to record and would not run out.
    if (!Has(payload, "onetimekey") || !Has(payload, "expires")) return false;
    return engine::Ed25519::Verify(*key, GrantSigningText(payload), *sig);
}

// The text, source and encoded strings refer into the queue entry being performed. SetConsumed
// erases that entry, so nothing may read them afterwards; each early exit logs first and returns
// right after the call.
void DeeplinkComponentHelper::DeserializeJson(const engine::Json& parsed, const std::string& text,
                                              const std::string& source, const std::string& encoded) {
    json = parsed;
    ZBLPromoCategoriesHandler::LogLogic("DeeplinkComponentHelper::DeserializeJson data: " + text);

    // One-time keys: a plain text search of the claimed list, as the list has always been read.
    if (const std::string key = Text(parsed, "onetimekey"); !key.empty()) {
        const std::string claimed = engine::PlayerPrefs::GetString(kClaimedKeysPref, "");
        if (claimed.find(key) != std::string::npos) {
            ZBLPromoCategoriesHandler::LogLogic("DeeplinkComponentHelper: Already claimed");
            SetConsumed();
            return;
        }
        engine::PlayerPrefs::SetString(kClaimedKeysPref, claimed + "," + key);
        engine::PlayerPrefs::Save();
    }
    if (const std::string expires = Text(parsed, "expires"); !expires.empty()) {
        long long seconds = 0;
        const bool readable = engine::TryParse(expires, seconds);
        // The time is in Unix seconds, and the named moment itself still passes: with expires at
        // 1000, a clock at exactly 1000 is accepted and one at 1001 is not. Text that is not a
        // number counts as expired.
        if (!readable || engine::DateTime::UtcNow() > engine::DateTime::UnixEpoch.AddSeconds(static_cast<double>(seconds))) {
            ZBLPromoCategoriesHandler::LogLogic("DeeplinkComponentHelper: " + encoded + " has expired");
            SetConsumed();
            return;
        }
    }

    // An absent hint, invite code or url keeps the earlier value, while fields assigned without a
    // check, such as scene, are emptied.
    if (Has(parsed, "hint")) hints = Int(Text(parsed, "hint"), -1);
    dailyChallenge = Text(parsed, "daily_challenge");
    if (Has(parsed, "a")) inviteCode = Text(parsed, "a");
    notificationType = Text(parsed, "rpn");
    if (Has(parsed, "notification_type")) notificationType = Text(parsed, "notification_type");
    scene = Text(parsed, "scene");
    if (Has(parsed, "url")) OpenUrl = Text(parsed, "url");
    campaignCategoryId = Text(parsed, "campaign_type");
    ZBLPromoCategoriesHandler::LogLogic("DeeplinkComponentHelper:: Deeplink's Campaign id: " + campaignCategoryId);
    if (!campaignCategoryId.empty()) engine::PlayerPrefs::SetString(kCampaignPref, campaignCategoryId);
    NoAds = Int(Text(parsed, "no_ads"), 0);
    // The duration counts only alongside no_ads; an end given alone becomes 0.
    NoAdsDuration = Has(parsed, "no_ads") ? Int(Text(parsed, "no_ads_end"), 0) : 0;

    // Value grants need the back-end's signature; the rest of the link still counts.
    const bool grants = Has(parsed, "awards") || NoAds > 0;
    // Cleared before the signature check, so a refused link, or one without grants, leaves no
    // rewards from an earlier one.
    currentRewards.clear();
    if (grants && !VerifyGrant(parsed, SigningKey())) {
        engine::Log::Warning(kUnsignedRefused);
        NoAds = 0;
        NoAdsDuration = 0;
    } else if (grants) {
        // The awards key only opens this step; the sum comes from credits. With credits at 500 the
        // list gets one credits entry of 500.
        if (Has(parsed, "awards")) {
            engine::Decimal amount;
            if (engine::Decimal::TryParse(Text(parsed, "credits"), amount))
                currentRewards.emplace_back("credits", amount);
            else
                engine::Log::Warning("DeeplinkComponentHelper: reward link without a readable credits amount");
        }
        if (Has(parsed, "no_ads") && Has(parsed, "no_ads_end"))
            currentRewards.emplace_back("no_ads", engine::Decimal(NoAdsDuration));
    }

    engine::Json tracking = engine::Json::object();
    tracking["encoded"] = encoded;
    // The caller's source gives way to RPNs when rpn is present, and a source named in the payload
    // replaces either.
    tracking["source"] = Has(parsed, "rpn") ? std::string("RPNs") : source;
    tracking["deeplink data"] = text;
    if (Has(parsed, "source")) tracking["source"] = Text(parsed, "source");
    if (Has(parsed, "campaign_type")) tracking["campaign_type"] = Text(parsed, "campaign_type");
    cachedTrackingData = std::move(tracking);
}

void DeeplinkComponentHelper::DeserializeParameters(const std::string& source, const engine::Json& parameters) {
    ZBLPromoCategoriesHandler::LogLogic("DEEPLINK SOURCE: " + source);
    ZBLPromoCategoriesHandler::LogLogic("DEEPLINK PARAMS: \n" + parameters.dump(4));
    const std::string utm = Text(parameters, "utm_source");
    if (utm.empty()) return;
    const std::vector<std::string> parts = SplitLinkText(utm, '_');
    if (parts.size() < 4) return;
    referal = utm;
    ZBLPromoCategoriesHandler::LogLogic("DeeplinkComponentHelper: Tracking Referal " + utm);
    engine::PlayerPrefs::SetString(kReferrerPref, utm);
    // The last two parts are the categories, and those between the first part and them rejoin as
    // the campaign: a_b_c_x_y gives the categories x and y and the campaign b_c. Four parts is the
    // least that leaves one for the campaign.
    unlockedCategories = {parts[parts.size() - 2], parts[parts.size() - 1]};
    std::string campaign;
    for (size_t i = 1; i + 2 < parts.size(); ++i) campaign += (campaign.empty() ? "" : "_") + parts[i];
    if (!campaign.empty()) engine::PlayerPrefs::SetString(kCampaignPref, campaign);
}

void DeeplinkComponentHelper::SetConsumed() {
    consumed = true;
    // Only the action being performed leaves the queue; one still waiting stays.
    auto it = std::find_if(actionDictionary.begin(), actionDictionary.end(), [&](const auto& e) {
        return e.first == currentDeeplinkAction && e.second.state == DeeplinkActionState::Processing;
    });
    if (it == actionDictionary.end()) return;
    DeeplinkPlugin::NotifyActionConsumed(currentDeeplinkAction);
    actionDictionary.erase(it);
    currentDeeplinkAction.clear();
}

// The invite code, url, unlocked categories, rewards and tracking data are not reset here and
// outlive the action.
void DeeplinkComponentHelper::Flush() {
    if (!consumed) return;
    referal.clear();
    json = engine::Json();
    campaignCategoryId.clear();
    dailyChallenge.clear();
    notificationType.clear();
    scene.clear();
    hints = -1;
    NoAds = NoAdsDuration = 0;
}
