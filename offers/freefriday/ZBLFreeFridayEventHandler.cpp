/*
 * Runs the event through its hooks: PreInit reads the level limit from the knobs, Init takes the
 * event record and loads or creates the saved JSON, and OnGameSceneBegan opens the popup once and
 * saves that it did. The level limit and the prompted flag are class-wide, so Init has to load the
 * flag again for its record. Saved data counts only when its id equals the current event's id.
 * AllowFreeCost uses the same level limit as the announcement, and also needs the event to be
 * valid and not yet over.
 */
#include "offers/freefriday/ZBLFreeFridayEventHandler.h"

#include <charconv>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/TypeRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "events/framework/EventTemplates.h"
#include "events/framework/GameEventV2.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/freefriday/EventListItemContentFreeFriday.h"
#include "offers/freefriday/ZBLFreeFridayPopup.h"
#include "trivia/quiz/ZBLDataParser.h"

namespace {

// Gives a saved id as text, so that the number 42 and the string "42" both match an event whose id
// is 42.
std::string IdText(const engine::Json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number_integer()) return std::to_string(id.get<long long>());
    return engine::Dump(id);
}

}  // namespace

// Resets memory only; the stored JSON stays, so the next Init can bring the prompted flag back
// from it.
void ZBLFreeFridayEventHandler::ResetStatics() {
    Instance = nullptr;
    PopupUnlockLevel = kDefaultPopupUnlockLevel;
    HasPromptedPopup = false;
}

void ZBLFreeFridayEventHandler::Register() {
    KVEventHandler::RegisterType<ZBLFreeFridayEventHandler>("ZBLFreeFridayEventHandler");
    engine::TypeRegistry::Register<EventListItemContentFreeFriday>("EventListItemContentFreeFriday");
    // The row: three lines of text over the whole content box.
    for (const std::string& root : EventTemplates::TitleRoots())
        engine::Templates::Register(EventTemplates::RowContentsFolder(root) + "EventListItemContentFreeFriday",
                                    [](engine::GameObject& go) {
                                        EventTemplates::BuildTextRow(
                                            go, go.AddComponent<EventListItemContentFreeFriday>(), 3);
                                    });
    ZBLFreeFridayPopup::Register();
}

// A newer handler may have taken Instance in its Init before this one is destroyed, so the pointer
// is cleared only if it still names this handler.
ZBLFreeFridayEventHandler::~ZBLFreeFridayEventHandler() {
    if (Instance == this) Instance = nullptr;
}

void ZBLFreeFridayEventHandler::PreInit(const Record& record) {
    KVEventHandler::PreInit(record);
    ReadEventKnob();
}

void ZBLFreeFridayEventHandler::Init(const Record& record) {
    // The record must be set first: CheckForSaveData and GenerateNewSaveData both take the event
    // id from myEvent.
    myEvent = record;
    Instance = this;
    if (CheckForSaveData())
        LoadPersistentSaveData();
    else
        GenerateNewSaveData();
}

void ZBLFreeFridayEventHandler::ReadEventKnob() {
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    if (!knobs) return;
    const harbrook::storage::JsonDictionary words = knobs->getWordGameplayKnobs();
    if (!words.Contains(kUnlockKnob)) return;
    const std::string text = words.getString(kUnlockKnob);
    int level = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading space or plus sign and reports where it stopped: "12" is read
    // to the end and used, while "12a" stops before the "a" and is ignored.
    auto [ptr, ec] = std::from_chars(text.data(), end, level);
    // A value that does not parse whole keeps the current level.
    if (ec == std::errc() && ptr == end && !text.empty()) PopupUnlockLevel = level;
}

// False makes Init write fresh data: there is no record, nothing stored, unreadable or empty JSON,
// or an id from another event. The test for "id" has to come before the lookup, since the const
// object cannot add a missing key.
bool ZBLFreeFridayEventHandler::CheckForSaveData() const {
    if (!myEvent || !CPlayerPrefs::HasKey(FREE_FRIDAY_ID)) return false;
    bool ok = false;
    const engine::Json saved = engine::ParseJson(CPlayerPrefs::GetString(FREE_FRIDAY_ID), &ok);
    if (!ok || !saved.is_object() || saved.empty() || !saved.contains("id")) return false;
    return IdText(saved["id"]) == std::to_string(myEvent->id);
}

// Replaces whatever was stored, then reads it back, so memory is filled the same way as for older
// data. The false flag lets a new event announce itself.
void ZBLFreeFridayEventHandler::GenerateNewSaveData() {
    engine::Json fresh = engine::Json::object();
    fresh["id"] = myEvent ? myEvent->id : 0;
    fresh[PROMPTED_EVENT_POPUP] = false;
    CPlayerPrefs::SetString(FREE_FRIDAY_ID, engine::Dump(fresh));
    CPlayerPrefs::Save();
    LoadPersistentSaveData();
}

// Unreadable data becomes an empty object, and a missing or non-boolean flag counts as not
// prompted.
void ZBLFreeFridayEventHandler::LoadPersistentSaveData() {
    bool ok = false;
    engine::Json saved = engine::ParseJson(CPlayerPrefs::GetString(FREE_FRIDAY_ID), &ok);
    if (!ok || !saved.is_object()) saved = engine::Json::object();
    myEventSaveData_ = std::make_shared<engine::Json>(std::move(saved));
    const engine::Json* prompted = engine::Find(*myEventSaveData_, PROMPTED_EVENT_POPUP);
    HasPromptedPopup = prompted && prompted->is_boolean() && prompted->get<bool>();
}

// Changes only the flag in the loaded object, so the id beside it survives; without that id
// CheckForSaveData would reject the data at the next start and the popup would be announced again.
void ZBLFreeFridayEventHandler::SaveData() {
    if (!myEventSaveData_) myEventSaveData_ = std::make_shared<engine::Json>(engine::Json::object());
    (*myEventSaveData_)[PROMPTED_EVENT_POPUP] = HasPromptedPopup;
    CPlayerPrefs::SetString(FREE_FRIDAY_ID, engine::Dump(*myEventSaveData_));
    CPlayerPrefs::Save();
}

// The end instant itself already counts as completed, and timeEnd is compared with UTC time.
bool ZBLFreeFridayEventHandler::EventCompleted() {
    // Without a record there is no event to be free.
    return !myEvent || DateTimeCheat::UtcNow() >= myEvent->timeEnd;
}

// The level must be strictly above the limit: with the default of 3, a level 3 player still pays
// and a level 4 player does not.
bool ZBLFreeFridayEventHandler::AllowFreeCost() {
    return IsEventValid() && !EventCompleted() && ZBLDataParser::PlayerLevel() > PopupUnlockLevel;
}

// A player at or below the limit is not marked as prompted, so the announcement still comes at the
// first scene begun after the level passes it.
bool ZBLFreeFridayEventHandler::OnGameSceneBegan() {
    if (HasPromptedPopup || ZBLDataParser::PlayerLevel() <= PopupUnlockLevel) return false;
    ShowPopup();
    HasPromptedPopup = true;
    SaveData();
    return true;
}

// Button presses skip the level and flag checks and leave HasPromptedPopup alone, so the popup can
// be reopened at will without using up the automatic announcement.
void ZBLFreeFridayEventHandler::OnMainMenuButtonPressed(bool /*connected*/) { ShowPopup(); }

void ZBLFreeFridayEventHandler::OnGameButtonPressed(bool /*connected*/) { ShowPopup(); }

std::string ZBLFreeFridayEventHandler::GetMainMenuButtonText() {
    return Localization::Localize("free_friday_upper", "FREE FRIDAY!");
}

std::string ZBLFreeFridayEventHandler::GetGameButtonText() {
    return Localization::Localize("free_friday_upper", "FREE FRIDAY");
}

std::string ZBLFreeFridayEventHandler::GetEventDisplayName() {
    return Localization::Localize("free_friday_upper", "FREE FRIDAY");
}

void ZBLFreeFridayEventHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    if (auto* content = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentFreeFriday>()) content->Setup(this);
}

void ZBLFreeFridayEventHandler::ShowPopup() { MetaGameBehavior::Current().ShowUGUIMonolith(kPopupWindow, false); }
