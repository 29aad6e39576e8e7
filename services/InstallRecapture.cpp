/*
 * Waits for a server sync that carries the recapture settings, then posts one local notification
 * when the player leaves the app. The settings are read into plain fields by ReadConfiguration,
 * and the pause and quit callbacks later decide from those fields alone. After the first usable
 * read the object stops observing, so later syncs no longer change the decision. Register has to
 * run before an instance observes, because it binds the notification name to the handler.
 */
#include "services/InstallRecapture.h"

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackingComponent.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/TitleAddresses.h"
#include "framework/economy/KnobValue.h"
#include "services/KVRecaptureNotifications.h"
#include "services/LocalNotificationsPlugin.h"
#include "store/purchases/InAppPurchasesManager.h"

namespace {

constexpr const char* kServerSync = "OnServerSync";

// Names the same two titles as the manager template in Register. A title added to only one of the
// two lists gets either no manager or a manager whose feature stays off.
bool RecapturedTitle(Kavelin::GameNames game) {
    return game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark;
}

}  // namespace

void InstallRecapture::InitMonoSingleton() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, kServerSync);
        observing_ = true;
    }
}

// The flag is also cleared by ReadConfiguration, so an observer that was already dropped is not
// removed a second time.
void InstallRecapture::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kServerSync);
    observing_ = false;
}

void InstallRecapture::OnServerSync(const Notification&) { ReadConfiguration(); }

bool InstallRecapture::ReadConfiguration() {
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    std::shared_ptr<engine::Json> section = knobs ? knobs->getInstallRecapture() : nullptr;
    // Each early return leaves the observer in place, so the next sync tries again.
    if (!section || !section->is_object()) return false;
    auto found = section->find("notification");
    if (found == section->end() || !found->is_object()) return false;
    const engine::Json& entry = *found;

    bool enable = false;
    // The switch counts only when the value converts to a bool and that bool is true; a missing or
    // unreadable one means off.
    if (const engine::Json* value = KnobValue::Get(entry, "enable")) enable = KnobValue::TryBool(*value, enable) && enable;
    Player* player = App::Player();
    // Eligibility is fixed here, at the time of the read: with 0 or 1 lifetime plays the player
    // qualifies, with 2 no longer.
    isFeatureEnabled = enable && RecapturedTitle(App::Game()) && player && player->lifetimePlays < 2;
    levelThreshold = 0;
    KnobValue::Read(entry, "level", levelThreshold);
    const engine::Json* image = KnobValue::Get(entry, "image");
    urlImage = image && image->is_string() ? TitleAddresses::Resolve(image->get<std::string>()) : std::string();
    const engine::Json* url = KnobValue::Get(entry, "url");
    urlStore = url && !url->is_null() ? KnobValue::TextForm(*url) : std::string();
    const engine::Json* text = KnobValue::Get(entry, "message");
    message = text && !text->is_null() ? KnobValue::TextForm(*text) : std::string();

    if (observing_) {
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->RemoveObserver(this, kServerSync);
        observing_ = false;
    }
    return true;
}

void InstallRecapture::OnApplicationPause(bool pause) {
    if (pause && !InAppPurchasesManager::inPurchaseIntent) BlastRecaptureNotification();
}

void InstallRecapture::OnApplicationQuit() { BlastRecaptureNotification(); }

void InstallRecapture::BlastRecaptureNotification() {
    if (!isFeatureEnabled || notifBlasted) return;
    // The threshold itself still qualifies: with 3, levels up to 3 get the notification and level
    // 4 does not.
    if (MetaGameBehavior::Current().PlayerLevel() > levelThreshold) return;
    // Leaving for a known reason (support, a purchase, an ad, a share...) is no goodbye.
    if (TrackingComponent::CurrentIntent() != AppPauseIntent::None) return;
    // Stays unset without an image address, so the post carries no picture instead of an empty
    // one.
    LocalNotificationsPlugin::OptText picture;
    if (!urlImage.empty()) picture = urlImage;
    LocalNotificationsPlugin::PostNotifWithImage(
        NotificationType::INSTALL_RECAPTURE, engine::DateTime::UtcNow().AddSeconds(kDelaySeconds),
        NotificationInterval::NO_INTERVAL, std::nullopt, message,
        engine::Json{{"url", urlStore}, {"notification_type", "install_recapture"}}, picture,
        NotificationPriority::DEFAULT, true);
    // A pause is often followed by a quit; this flag keeps the second callback from posting again.
    notifBlasted = true;
}

void InstallRecapture::Register() {
    engine::TypeRegistry::Register<InstallRecapture>("InstallRecapture");
    engine::TypeRegistry::Register<KVRecaptureNotifications>("KVRecaptureNotifications");
    NotificationCenter::RegisterHandler<InstallRecapture>(kServerSync, &InstallRecapture::OnServerSync);
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<InstallRecapture>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath, {Kavelin::GameNames::Zorbalee, Kavelin::GameNames::Wendmark});
}
