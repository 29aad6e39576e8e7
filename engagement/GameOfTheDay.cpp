/*
 * Picks one game of the network to promote and follows up on whether the player installed it.
 * isAvailableAndMustShow applies the time gate, then CheckAvailableAndPrepare settles the previous
 * promotion before choosing a new one. The choice is kept in memory, in PlayerPrefs so it outlasts
 * a restart, and in the player's table of promoted games, where the next check looks it up.
 * Promotions that go uninstalled several checks in a row lead to a pause, and JustShown stamps the
 * time from which the 24-hour gap is measured.
 */
#include "engagement/GameOfTheDay.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/CompanyDevices.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/SceneDictator.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsManager.h"
#include "services/InstalledAppsPlugin.h"

namespace {

using harbrook::plugins::InstalledAppsPlugin;

// Blank text gives an empty string. Otherwise the length runs from the first to the last visible
// character: for a space, "ab" and a newline, first is 1, last is 2, and the length is 2.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A non-object, a missing key and a value that is not a string all read as empty text, so an odd
// promotion entry can't raise a type error.
std::string TextOf(const engine::Json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool TestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}

}  // namespace

void GameOfTheDay::Register() {
    engine::TypeRegistry::Register<GameOfTheDay>("GameOfTheDay");
    // The same path is used twice: for the template that puts this component on its root, and for
    // the manager loader's list.
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<GameOfTheDay>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

void GameOfTheDay::InitMonoSingleton() {
    if (SceneDictator* dictator = SceneDictator::Instance())
        sceneLoadedToken_ = dictator->OnSceneLoaded.Add([](SceneType) {});
}

void GameOfTheDay::OnDestroy() {
    // Checks that the dictator still exists before asking for it, since it may be gone during
    // teardown. A token of 0 means no subscription, so a second call does nothing.
    if (sceneLoadedToken_ && SceneDictator::InstanceExists())
        SceneDictator::Instance()->OnSceneLoaded.Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

bool GameOfTheDay::canShow() const {
    ::Player* player = App::Player();
    if (!player) return false;
    // Strictly later: after a showing at 10:00, exactly 10:00 the next day is still too early.
    // JustShown writes the time from this same clock.
    return DateTimeCheat::UtcNow() > player->Properties().GOTDLastShownTime.AddHours(24);
}

// More than a query: past the gates it settles the last promotion and picks another, so each such
// call can raise the not-installed count. When a gate fails, isAvailable keeps its earlier value
// though the result is false.
bool GameOfTheDay::isAvailableAndMustShow() {
    if (!canShow() || !InstalledAppsPlugin::Fetched()) return false;
    CheckAvailableAndPrepare(InstalledAppsPlugin::NetworkPromos());
    return isAvailable;
}

void GameOfTheDay::CheckAvailableAndPrepare(const std::shared_ptr<engine::Json>& promos) {
    // Cleared first, so each early return below leaves nothing on offer.
    isAvailable = false;
    ::Player* player = App::Player();
    if (!player || !GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), AdsManager::playerLevel_gotd))
        return;
    if (!promos || !promos->is_array() || promos->empty()) return;
    // Has to run before the pause test and the pick. It may start a pause that must already hold
    // in this call, and it judges the old promotion, which the pick would overwrite.
    CheckPromoAndFlag();
    PlayerProperties& properties = player->Properties();
    if (DateTimeCheat::UtcNow() < properties.GOTDDontShowUntil) return;
    // The pause is over, so its end date goes back to the unset value.
    properties.GOTDDontShowUntil = engine::DateTime::MinValue;
    std::shared_ptr<engine::Json> picked = TryPickAPromo(*promos);
    if (!picked) {
        engine::Log::Info("Cannot pick a game from networkPromos");
        return;
    }
    currentPromoData = picked;
    engine::PlayerPrefs::SetString(current_promo_key, picked->dump());
    promoPackageName_ = Trimmed(TextOf(*picked, "package_name"));
    promoName_ = TextOf(*picked, "name");
    promoIconImageUrl_ = TextOf(*picked, "asset");
    // The entry has to exist for the next check, which can mark a game INSTALLED only if the table
    // knows it. No INSTALLED mark is lost, as Eligible has turned such games down.
    player->PromotedGames()[promoPackageName_] = NON_INSTALLED;
    isAvailable = true;
    player->SaveState();
}

void GameOfTheDay::CheckPromoAndFlag() {
    if (!currentPromoData) {
        // The last argument turns parse exceptions off, so unreadable text gives a discarded
        // value, which is not an object, instead of a throw.
        const engine::Json stored =
            engine::Json::parse(engine::PlayerPrefs::GetString(current_promo_key, ""), nullptr, false);
        // Only an object is a promotion: the JSON null of a cleared one, or any
        // other text, is none.
        if (stored.is_object()) currentPromoData = std::make_shared<engine::Json>(stored);
    }
    if (!currentPromoData) return;
    auto packageIt = currentPromoData->find("package_name");
    if (packageIt == currentPromoData->end() || !packageIt->is_string()) return;
    const std::string package = Trimmed(packageIt->get<std::string>());
    ::Player* player = App::Player();
    if (!player) return;
    const bool installed = InstalledAppsPlugin::IsInstalled(package);
    auto& table = player->PromotedGames();
    auto status = table.find(package);
    if (TestDevice()) {
        if (status != table.end())
            engine::Log::Info("Last promoted game " + package + " is " + status->second);
        else
            engine::Log::Info("Cannot load installation status of package " + package +
                              " from App.Player.PromotedGames.");
    }
    // Only a package already in the table can be marked. One without an entry takes the else
    // branch below and counts as not installed, even if it is on the device.
    if (status != table.end() && installed && status->second != INSTALLED) status->second = INSTALLED;
    PlayerProperties& properties = player->Properties();
    if (status != table.end() && status->second == INSTALLED) {
        properties.GOTDDaysSeenWoInstallation = 0;
    } else {
        // Goes up once per settled promotion, so it counts checks in a row rather than calendar
        // days; an installed game sets it back to 0.
        properties.GOTDDaysSeenWoInstallation += 1;
        if (properties.GOTDDaysSeenWoInstallation >= kChecksBeforePause) {
            // A test device starts the pause from the adjustable clock, so a shifted time can be
            // used to try it out; other devices start it from the server's time.
            const engine::DateTime base = TestDevice() ? DateTimeCheat::UtcNow() : ServerHandler::ServerTime();
            properties.GOTDDontShowUntil = base.AddDays(kPauseDays);
            properties.GOTDDaysSeenWoInstallation = 0;
        }
    }
    // Forgets the promotion once judged, so the next check doesn't count it again.
    ClearPromo();
    player->SaveState();
}

void GameOfTheDay::ClearPromo() {
    currentPromoData.reset();
    promoPackageName_.clear();
    promoName_.clear();
    promoIconImageUrl_.clear();
    // The stored copy has to go as well, or CheckPromoAndFlag would load the same promotion back.
    engine::PlayerPrefs::SetString(current_promo_key, "null");
}

// Preparing a promotion doesn't start the 24-hour wait; this call does, so it belongs after the
// actual showing.
void GameOfTheDay::JustShown() {
    ::Player* player = App::Player();
    if (!player) return;
    player->Properties().GOTDLastShownTime = DateTimeCheat::UtcNow();
    player->Properties().Save(true);
}

std::string GameOfTheDay::OwnPackage() {
    AppConfigs* configs = App::Configuration();
    if (!configs || !configs->appConfig) return {};
    return configs->appConfig->Key("packageName").value_or("");
}

// Rules out the running game, games on the device now, and games once marked INSTALLED. The last
// rule means a game the player installed and later removed is not promoted again.
bool GameOfTheDay::Eligible(const engine::Json& promo) const {
    const std::string package = Trimmed(TextOf(promo, "package_name"));
    if (package == OwnPackage() || InstalledAppsPlugin::IsInstalled(package)) return false;
    ::Player* player = App::Player();
    if (!player) {
        if (TestDevice()) engine::Log::Error("App.Player.PromotedGames was null when trying to do GameOfTheDay");
        return false;
    }
    auto& table = player->PromotedGames();
    auto it = table.find(package);
    return it == table.end() || it->second != INSTALLED;
}

std::shared_ptr<engine::Json> GameOfTheDay::TryPickAPromo(const engine::Json& promos) {
    // Needs a non-empty array, which CheckAvailableAndPrepare has made sure of.
    const engine::Json& head = promos.front();
    bool manual = false;
    if (head.is_object())
        if (auto it = head.find("manual"); it != head.end() && it->is_boolean()) manual = it->get<bool>();
    // A manual first entry is preferred, but if it isn't eligible the random pick takes over and
    // still considers the whole list.
    if (manual)
        if (std::shared_ptr<engine::Json> picked = TryPickAPromo_Manual(head)) return picked;
    return TryPickAPromo_Dynamic(promos);
}

std::shared_ptr<engine::Json> GameOfTheDay::TryPickAPromo_Manual(const engine::Json& head) {
    if (!head.is_object() || !Eligible(head)) return nullptr;
    return std::make_shared<engine::Json>(head);
}

std::shared_ptr<engine::Json> GameOfTheDay::TryPickAPromo_Dynamic(const engine::Json& promos) {
    // Holds pointers into `promos`, which is not changed meanwhile; the chosen entry is copied
    // before returning, so the result doesn't depend on the list's lifetime.
    std::vector<const engine::Json*> eligible;
    for (const engine::Json& promo : promos)
        if (promo.is_object() && Eligible(promo)) eligible.push_back(&promo);
    if (eligible.empty()) return nullptr;
    // Each eligible entry has the same chance, so a package listed twice is twice as likely. The
    // upper bound has to be exclusive: two entries give 0 or 1.
    const int index = engine::Random::Shared().Range(0, static_cast<int>(eligible.size()));
    return std::make_shared<engine::Json>(*eligible[static_cast<size_t>(index)]);
}
