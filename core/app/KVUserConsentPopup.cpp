/*
 * Connects the consent popup's buttons to its actions and reports showing and closing to the
 * tracker. Wire runs once per popup; after that the clicks drive everything. Continue stores the
 * consent on the player first and tells the server and the observers afterwards, while the two
 * page buttons read their addresses from the game configuration at the click.
 */
#include "core/app/KVUserConsentPopup.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/GameConfig.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/object/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "services/SharePlugin.h"

namespace {
constexpr const char* kTrackEvent = "Privacy Popup Shown";

void Track(const char* action) {
    if (TrackerManager* tracker = App::Tracker()) tracker->track(kTrackEvent, "Action", action);
}

// Null while there is no configuration yet; the page buttons then do nothing.
GameConfig* Config() {
    AppConfigs* configs = App::Configuration();
    return configs ? configs->gameConfig.get() : nullptr;
}
}  // namespace

void KVUserConsentPopup::Wire() {
    engine::Ref<KVUserConsentPopup> self(this);
    if (Button_Continue) Button_Continue->onClick().AddListener([self] {
            if (self) self->OnClickContinue();
        });
    if (Button_TermsOfService) Button_TermsOfService->onClick().AddListener([self] {
            if (self) self->OnClickTermsOfService();
        });
    if (Button_PrivacyPolicy) Button_PrivacyPolicy->onClick().AddListener([self] {
            if (self) self->OnClickPrivacyPolicy();
        });
    Track("Popup Shown");
}

void KVUserConsentPopup::OnClickContinue() {
    if (::Player* player = App::Player()) {
        player->Properties().gdprConsent = true;
        player->Properties().Save(true);
    }
    if (ServerHandler* server = ServerHandler::Instance()) server->RequestDataFlush(true, false);
    gameObject().SetActive(false);
    // The post runs its observers before it returns. They find the consent already set on the
    // player and the popup already inactive, and "Popup Closed" is tracked after them.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, "GDPRConsented");
    Track("Popup Closed");
}

void KVUserConsentPopup::OnClickTermsOfService() {
    if (GameConfig* config = Config()) harbrook::plugins::SharePlugin::OpenURL(config->termsOfServiceURL);
}

void KVUserConsentPopup::OnClickPrivacyPolicy() {
    if (GameConfig* config = Config()) harbrook::plugins::SharePlugin::OpenURL(config->privacyPolicyUrl);
}
