/*
 * Decides whether a new player may be offered the coin gift, and keeps that decision in one JSON
 * record with the start time and an available flag. Awake settles on a single instance and loads
 * the title's defaults; Start then runs Init, which reads the knobs and either loads the record or
 * creates it, before the first CheckPopup. CheckPopup opens the flyout only if the feature, time
 * and balance tests all pass, and CollectReward pays and clears the flag. The knobs are static, so
 * the popup shows the same amount that the handler pays.
 */
#include "engagement/LowBalanceCoinGiftHandler.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Kavelin.h"
#include "core/app/NotificationCenter.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Culture.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/OfferKnobs.h"

void LowBalanceCoinGiftEcon::SetEcon(int title) {
    const bool phraseTitle = title == static_cast<int>(Kavelin::GameNames::Ombrisa);
    COIN_THRESHOLD = phraseTitle ? 500 : 100;
    COIN_GIFT = phraseTitle ? 2000 : 500;
}

void LowBalanceCoinGiftHandler::ResetStatics() {
    LowBalanceCoinGiftEcon::COIN_THRESHOLD = 100;
    LowBalanceCoinGiftEcon::COIN_GIFT = 500;
    FEATURE_ENABLED_KNOB = true;
    COIN_THRESHOLD_KNOB = 100;
    COIN_GIFT_KNOB = 500;
    knobsLoaded = false;
}

void LowBalanceCoinGiftHandler::Awake() {
    // One handler a run: a copy made by a later scene's loader goes again.
    if (instance_ && instance_ != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    engine::DontDestroyOnLoad(&gameObject());
    instance_ = this;
    // Knobs start from the title's defaults, so a key the server leaves out keeps them; this has
    // to come before Init, which lays the server's values on top.
    LowBalanceCoinGiftEcon::SetEcon(static_cast<int>(App::Game()));
    COIN_THRESHOLD_KNOB = LowBalanceCoinGiftEcon::COIN_THRESHOLD;
    COIN_GIFT_KNOB = LowBalanceCoinGiftEcon::COIN_GIFT;
}

void LowBalanceCoinGiftHandler::Start() {
    // A copy rejected in Awake must not subscribe or touch the record if its Start still runs.
    if (instance_ != this) return;
    Init();
    engine::Ref<LowBalanceCoinGiftHandler> self(this);
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add([self](engine::Scene& scene, engine::LoadSceneMode) {
        if (self && scene.name().find("Launch") != std::string::npos) self->CheckPopup();
    });
    // The listener hears only later loads, so the scene already open gets its own check here.
    CheckPopup();
}

void LowBalanceCoinGiftHandler::OnDestroy() {
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
    // A rejected copy never ran Init and holds no token, so it has nothing to undo here, and the
    // test on instance_ below keeps it from clearing the live handler.
    if (initialized)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kSyncMessage);
    if (instance_ == this) instance_ = nullptr;
}

void LowBalanceCoinGiftHandler::Init() {
    // Init runs once until Hack_ClearLocalData resets the flag; a second pass would add the
    // observer again.
    if (initialized) return;
    initialized = true;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, kSyncMessage);
    available = false;
    initTime = engine::DateTime();
    ReadFromKnobs();
    // With the feature off no record is written, so a later run with it on can still start the
    // gift for a player at level 1 or below.
    if (!IsFeatureActive()) return;
    if (HasExistingData()) {
        LoadData();
        return;
    }
    ::Player* player = App::Player();
    if (player && player->level() <= 1) {
        initTime = engine::DateTime::Now();
        available = true;
    }
    // Saved for players above level 1 too: the unavailable record makes later runs take the load
    // path, so the level is tested only once per record.
    SaveData();
}

void LowBalanceCoinGiftHandler::OnServerSync(const Notification&) { ReadFromKnobs(); }

void LowBalanceCoinGiftHandler::ReadFromKnobs() {
    knobsLoaded = true;
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    if (!knobs) return;
    const harbrook::storage::JsonDictionary words = knobs->getWordGameplayKnobs();
    if (words.dataSource) ApplyKnobs(*words.dataSource);
}

void LowBalanceCoinGiftHandler::ApplyKnobs(const engine::Json& wordKnobs) {
    if (!wordKnobs.is_object() || !wordKnobs.contains("nu_cg") || !wordKnobs["nu_cg"].is_object()) return;
    const engine::Json& section = wordKnobs["nu_cg"];
    // Text is compared without case, so "TRUE" turns the feature on and "yes" turns it off; a
    // boolean is taken as it is, another type counts as off, and a missing key leaves the knob
    // alone.
    if (auto en = offer_knobs::Text(section, "en")) {
        std::string word = *en;
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        FEATURE_ENABLED_KNOB = word == "true";
    } else if (section.contains("en") && section["en"].is_boolean()) {
        FEATURE_ENABLED_KNOB = section["en"].get<bool>();
    } else if (section.contains("en")) {
        FEATURE_ENABLED_KNOB = false;
    }
    // A "c" that is present but gives no text sets the gift to 0, while a missing one keeps the
    // current amount.
    if (auto c = offer_knobs::Text(section, "c"))
        COIN_GIFT_KNOB = offer_knobs::WholeNumber(*c);
    else if (section.contains("c"))
        COIN_GIFT_KNOB = 0;
}

bool LowBalanceCoinGiftHandler::CheckWithinTime() {
    if (!available) return false;
    const engine::DateTime now = engine::DateTime::Now();
    // Both ends count: a gift started at 10:00 is open until 10:00 the next day. A clock set back
    // before the start also fails, and the failure is saved, so correcting the clock doesn't bring
    // the gift back.
    if (now >= initTime && now <= initTime.AddDays(1)) return true;
    available = false;
    SaveData();
    return false;
}

bool LowBalanceCoinGiftHandler::CheckUnderThreshold() {
    ::Player* player = App::Player();
    // Strictly below: with a threshold of 100, 99 coins pass and 100 do not.
    return player && player->credits < engine::Decimal(COIN_THRESHOLD_KNOB);
}

bool LowBalanceCoinGiftHandler::CheckPopup() {
    if (!IsFeatureActive() || !CheckWithinTime() || !CheckUnderThreshold()) return false;
    return OpenFlyout();
}

bool LowBalanceCoinGiftHandler::OpenFlyout() {
    return MetaGameBehavior::Current().ShowUGUIFlyOut("LowBalanceCoinGiftPopup", false) != nullptr;
}

void LowBalanceCoinGiftHandler::CollectReward() {
    if (::Player* player = App::Player())
        player->AddCredits(engine::Decimal(COIN_GIFT_KNOB), kCreditSource, "", nullptr, true);
    available = false;
    SaveData();
}

bool LowBalanceCoinGiftHandler::HasExistingData() { return !engine::PlayerPrefs::GetString(featureDataKey).empty(); }

// A stored time that does not read spends the gift: it never outlives its day.
void LowBalanceCoinGiftHandler::LoadData() {
    bool ok = false;
    const engine::Json record = engine::ParseJson(engine::PlayerPrefs::GetString(featureDataKey), &ok);
    if (!ok || !record.is_object()) {
        available = false;
        return;
    }
    // A flag that is missing or not a boolean leaves the value Init set, which is false.
    if (record.contains(availableKey) && record[availableKey].is_boolean()) available = record[availableKey].get<bool>();
    if (record.contains(initTimeKey)) {
        engine::DateTime read;
        const std::string text = record[initTimeKey].is_string() ? record[initTimeKey].get<std::string>() : "";
        if (engine::DateTime::TryParseExact(text, kTimeFormat, read, engine::Culture::Invariant()))
            initTime = read;
        else
            available = false;
    }
}

void LowBalanceCoinGiftHandler::SaveData() const {
    engine::Json record = engine::Json::object();
    record[initTimeKey] = initTime.ToString(kTimeFormat, engine::Culture::Invariant());
    record[availableKey] = available;
    engine::PlayerPrefs::SetString(featureDataKey, engine::Dump(record));
    PrefsSerializationManager::SavePlayerPrefs();
}

void LowBalanceCoinGiftHandler::ResetSaveData() {
    engine::PlayerPrefs::SetString(featureDataKey, "");
    PrefsSerializationManager::SavePlayerPrefs();
}

void LowBalanceCoinGiftHandler::Hack_MakeAvailable() {
    initTime = engine::DateTime::Now();
    available = true;
    SaveData();
}

void LowBalanceCoinGiftHandler::Hack_MakeLowBalance() {
    if (::Player* player = App::Player()) player->SetCredits(engine::Decimal(COIN_THRESHOLD_KNOB - 10));
}

void LowBalanceCoinGiftHandler::Hack_ForcePopup() {
    // Set only in memory and opened directly, skipping the time and balance tests.
    available = true;
    OpenFlyout();
}

void LowBalanceCoinGiftHandler::Hack_ClearLocalData() {
    engine::PlayerPrefs::DeleteKey(featureDataKey);
    // Init adds the observer again, so the old registration is removed first.
    if (initialized)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kSyncMessage);
    initialized = false;
    Init();
}

void LowBalanceCoinGiftHandler::Register() {
    engine::TypeRegistry::Register<LowBalanceCoinGiftHandler>("LowBalanceCoinGiftHandler");
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<LowBalanceCoinGiftHandler>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
    NotificationCenter::RegisterHandler<LowBalanceCoinGiftHandler>(kSyncMessage, &LowBalanceCoinGiftHandler::OnServerSync);
}
