/*
 * Runs the account sign-in requests and turns their answers into local state and events. The
 * public request methods build a body and go through Send, and the answers come back to
 * OnServerResponse, which reads "status" and raises OnImportResponded, or OnServerError when the
 * request failed. The login method is not stored: UpdateLoginStatus works it out from the player's
 * data and the Apple plugin, so it has to run after either changes. An offered progression lives
 * both in memory and under a preference key, and the key decides whether an offer exists.
 */
#include "engagement/RestoreProgressManager.h"

#include <stdexcept>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/JsonDictionary.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engagement/KVRestoreProgressionPopup.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Culture.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/SignInWithApplePlugin.h"
#include "ui/windows/MXRWindow.h"

namespace {

constexpr const char* kIsoFormat = "yyyy-MM-dd'T'HH:mm:ss'Z'";

// A value's text: a text as it is, a number as JSON writes it.
bool TextOf(const engine::Json& value, std::string& out) {
    // Lets the readers below take "12" and 12 alike. Other kinds, such as true or null, are
    // refused and leave the output untouched.
    if (value.is_string()) {
        out = value.get<std::string>();
        return true;
    }
    if (value.is_number()) {
        out = value.dump();
        return true;
    }
    return false;
}

// False when the member is missing, of another kind or not a number. The float style also takes an
// exponent, which JSON may use for a large number.
bool ReadDecimal(const engine::Json& object, const char* key, engine::Decimal& out) {
    const engine::Json* v = engine::Find(object, key);
    std::string text;
    return v && TextOf(*v, text) &&
           engine::Decimal::TryParse(text, out, engine::NumberStyles::Float, engine::Culture::Invariant());
}

// Succeeds only for a whole number that fits an int, and leaves the output alone otherwise.
bool ReadInt(const engine::Json& object, const char* key, int& out) {
    const engine::Json* v = engine::Find(object, key);
    std::string text;
    if (!v || !TextOf(*v, text) || text.empty()) return false;
    size_t used = 0;
    try {
        const long value = std::stol(text, &used);
        // The whole text must be used up: "85" passes, while "85.5" stops after two of its four
        // characters and is refused. The range check matters where long is wider than int.
        if (used != text.size() || value < INT32_MIN || value > INT32_MAX) return false;
        out = static_cast<int>(value);
    } catch (const std::exception&) {
        // stol throws when the text has no number or one too large for long; both count as
        // unreadable.
        return false;
    }
    return true;
}

// Only a JSON true counts; 1 or "true" does not.
bool IsTrue(const engine::Json& answer, const char* key) {
    const engine::Json* v = engine::Find(answer, key);
    return v && v->is_boolean() && v->get<bool>();
}

}  // namespace

// ---- the offered progression ----

void RestoreProgressManager::Progression::ToJson(engine::Json& out) const {
    out = engine::Json::object();
    out["lastPlayed"] = lastPlayed.ToString(kIsoFormat, engine::Culture::Invariant());
    out["level"] = level;
    // The amounts are written as text, so they do not pass through a floating-point number;
    // ReadDecimal takes them back in that form.
    out["coins"] = coins.ToInvariantString();
    out["goldenCurrency"] = goldenCurrency.ToInvariantString();
}

// A value that is no object or a date in the wrong format throws. The other members are lenient: a
// missing or unreadable one keeps the value it had.
void RestoreProgressManager::Progression::FromJson(const engine::Json& in) {
    if (!in.is_object()) throw std::runtime_error("a progression is a JSON object");
    if (const engine::Json* v = engine::Find(in, "lastPlayed"); v && v->is_string()) {
        engine::DateTime parsed;
        if (!engine::DateTime::TryParseExact(v->get_ref<const std::string&>(), kIsoFormat, parsed,
                                             engine::Culture::Invariant()))
            throw std::runtime_error("lastPlayed is not an ISO date");
        // The Z in the format is quoted, so the parser sees it as plain text and the kind has to
        // be set by hand.
        lastPlayed = engine::DateTime::SpecifyKind(parsed, engine::DateTimeKind::Utc);
    }
    ReadInt(in, "level", level);
    ReadDecimal(in, "coins", coins);
    ReadDecimal(in, "goldenCurrency", goldenCurrency);
}

// ---- lifecycle ----

void RestoreProgressManager::Register() {
    engine::TypeRegistry::Register<RestoreProgressManager>("RestoreProgressManager");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<RestoreProgressManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
    NotificationCenter::RegisterHandler<RestoreProgressManager>("OnServerResponded",
                                                                &RestoreProgressManager::OnServerResponded);
}

// Also removes the listeners of both events, so it belongs before anyone subscribes.
void RestoreProgressManager::ResetStatics() {
    transport_ = nullptr;
    OnServerError.Clear();
    OnImportResponded.Clear();
}

std::string RestoreProgressManager::PlayerId() {
    ::Player* player = App::Player();
    return player ? player->id : std::string();
}

void RestoreProgressManager::InitMonoSingleton() {
    // The flag keeps the observer from being added twice and tells OnDestroy whether there is one
    // to remove. It stays false when there is no notification center.
    if (!observing_) {
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
            center->AddObserver(this, "OnServerResponded");
            observing_ = true;
        }
    }
    if (engine::PlayerPrefs::HasKey(PREVIOUS_PROGRESSION)) {
        previousProgression = Progression::Deserialize(engine::PlayerPrefs::GetString(PREVIOUS_PROGRESSION));
        // A stored offer that cannot be read becomes an empty progression, so the pointer is set
        // whenever the key exists.
        if (!previousProgression) previousProgression = std::make_shared<Progression>();
    }
}

void RestoreProgressManager::Start() { UpdateLoginStatus(); }

void RestoreProgressManager::OnDestroy() {
    if (!observing_) return;
    observing_ = false;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, "OnServerResponded");
}

// A server answer may have changed the player's data, from which the login method is derived.
void RestoreProgressManager::OnServerResponded(const Notification& /*notification*/) { UpdateLoginStatus(); }

// E-mail wins when both sign-ins hold, and it needs a verified flag as well as an address. The
// state from before is kept to detect a sign-out.
void RestoreProgressManager::UpdateLoginStatus() {
    const bool wasLoggedIn = IsLoggedIn();
    ::Player* player = App::Player();
    if (player && player->Properties().verifiedEmail && !player->email.empty())
        loginMethod = LoginMethod::EMAIL;
    else if (SignInWithApplePlugin::IsLoggedIn())
        loginMethod = LoginMethod::APPLE;
    else
        loginMethod = LoginMethod::NONE;
    engine::Log::Info(std::string("RestoreProgressManager: login method ") +
                      (loginMethod == LoginMethod::EMAIL ? "EMAIL" : loginMethod == LoginMethod::APPLE ? "APPLE" : "NONE"));
    // Only the step from signed in to signed out is announced; a change from EMAIL to APPLE is
    // not. The notification has the same name as the one in ImportUser but carries no data.
    if (wasLoggedIn && !IsLoggedIn()) {
        engine::Log::Info("Sign out from leagues");
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            bus->PostNotification(this, "OnServerImportResponded");
    }
}

// ---- requests ----

void RestoreProgressManager::SetTransport(Transport transport) { transport_ = std::move(transport); }

// The body may be null only for DELETE, since POST and PUT dereference it. It points to a local of
// the caller, so a transport must not keep the pointer after it returns.
void RestoreProgressManager::Send(const char* method, const std::string& suffix, const engine::Json* body) {
    // For a player id "42" and the suffix "/login" the path is "/api/imports/42/login".
    const std::string path = std::string(kImportsPath) + PlayerId() + suffix;
    engine::Ref<RestoreProgressManager> self(this);
    const std::string verb = method;
    // A set transport takes every request, and the game's requester is not consulted.
    if (transport_) {
        transport_(verb, path, body, [self](const std::shared_ptr<engine::Json>& answer) {
            if (self) self->OnServerResponse(answer);
        });
        return;
    }
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) {
        // With no requester the failure is reported at once, with the same true that a transport
        // failure gives.
        OnServerError.Invoke(true);
        return;
    }
    // The manager may be gone when the answer arrives, so the reference is checked first.
    auto onAnswer = [self](const std::string&, const std::shared_ptr<engine::Json>& answer) {
        if (self) self->OnServerResponse(answer);
    };
    if (verb == "POST")
        requester->DoPost(path, *body, onAnswer, REQUEST_TIMEOUT);
    else if (verb == "PUT")
        requester->DoPut(path, *body, onAnswer, REQUEST_TIMEOUT);
    else
        requester->DoDelete(path, onAnswer, REQUEST_TIMEOUT);
}

void RestoreProgressManager::OnEmailLogin(const std::string& email) {
    const engine::Json body{{"email", email}};
    Send("POST", "/login", &body);
}

void RestoreProgressManager::OnAppleLogin(const std::string& appleUserId) {
    const engine::Json body{{"apple_user_id", appleUserId}};
    Send("POST", "/login", &body);
}

void RestoreProgressManager::ConfirmVerificationCode(const std::string& code) {
    ::Player* player = App::Player();
    // The address comes from the player, so it must be set there before the code is confirmed;
    // OnEmailLogin does not store it.
    const engine::Json body{{"code", code}, {"email", player ? player->email : std::string()}};
    Send("PUT", "/verification", &body);
}

void RestoreProgressManager::ConfirmImport(bool import) {
    // Keeping the current progress withdraws the offer before asking.
    if (!import) engine::PlayerPrefs::DeleteKey(PREVIOUS_PROGRESSION);
    const engine::Json body{{"import", import ? 1 : 0}};
    Send("PUT", "/login", &body);
}

// Signs out locally first and saves that, so the local data is cleared whatever the server
// answers. The player's id is kept because the request path needs it. The login method changes
// only when UpdateLoginStatus next runs, which is why it can still be tested for APPLE below.
void RestoreProgressManager::LogoutRequest() {
    ::Player* player = App::Player();
    if (player) {
        player->email.clear();
        player->Properties().verifiedEmail = false;
    }
    if (loginMethod == LoginMethod::APPLE)
        if (SignInWithApplePlugin* plugin = SignInWithApplePlugin::Instance()) plugin->Logout();
    engine::PlayerPrefs::DeleteKey(PREVIOUS_PROGRESSION);
    if (player) player->SaveState();
    Send("DELETE", "/login", nullptr);
}

// ---- answers ----

void RestoreProgressManager::OnServerResponse(const std::shared_ptr<engine::Json>& answer) {
    // No answer, an answer that is no object and one without a true "success" all end here. The
    // event's flag is true only when an object carries "error_status".
    if (!answer || !answer->is_object() || !IsTrue(*answer, "success")) {
        engine::Log::Error("RestoreProgressManager: Login Error :" + (answer ? engine::Dump(*answer) : std::string("null")));
        OnServerError.Invoke(answer && answer->is_object() && answer->contains("error_status"));
        return;
    }
    // Handled apart from the status, so any successful answer can verify the address. The flag
    // must be set before UpdateLoginStatus, which reads it.
    if (IsTrue(*answer, "verified")) {
        if (::Player* player = App::Player()) {
            player->Properties().verifiedEmail = true;
            player->Properties().Save(true);
        }
        UpdateLoginStatus();
    }
    const engine::Json* statusValue = engine::Find(*answer, "status");
    const std::string status = statusValue && statusValue->is_string() ? statusValue->get<std::string>() : std::string();
    // A missing or unlisted status matches no branch and raises no event.
    if (status == "imported") {
        if (!answer->contains("user")) return;
        ImportUser(answer);
        OnImportResponded.Invoke(ServerResponse::ImportSuccess);
    } else if (status == "progression") {
        if (!ParseProgression(*answer)) return;
        OnImportResponded.Invoke(ServerResponse::PreviousProgression);
    } else if (status == "email_confirmation") {
        OnImportResponded.Invoke(ServerResponse::WaitingVerification);
    } else if (status == "logout") {
        // The login method is brought up to date before the event, so listeners see the new state.
        UpdateLoginStatus();
        OnImportResponded.Invoke(ServerResponse::LogoutComplete);
    } else if (status == "new_user") {
        UpdateLoginStatus();
        OnImportResponded.Invoke(ServerResponse::LoginComplete);
    }
}

bool RestoreProgressManager::ParseProgression(const engine::Json& answer) {
    const engine::Json* object = engine::Find(answer, "progression");
    if (!object || !object->is_object()) {
        engine::Log::Error("RestoreProgressManager: a progression answer without its progression");
        return false;
    }
    // Filled apart from the current offer and put in its place only after all four members were
    // read, so a bad answer leaves the earlier offer as it was.
    auto record = std::make_shared<Progression>();
    engine::Decimal lastPlayed;
    if (!ReadDecimal(*object, "last_played", lastPlayed) || !ReadInt(*object, "level", record->level) ||
        !ReadDecimal(*object, "coins", record->coins) ||
        !ReadDecimal(*object, "golden_currency", record->goldenCurrency)) {
        engine::Log::Error("RestoreProgressManager: unreadable progression " + engine::Dump(*object));
        return false;
    }
    // The answer gives the date as a number under "last_played", while the stored copy has ISO
    // text under "lastPlayed". The two forms are therefore read by different code.
    record->lastPlayed = harbrook::storage::JsonDictionary::ConvertToUTC(lastPlayed);
    previousProgression = record;
    engine::PlayerPrefs::SetString(PREVIOUS_PROGRESSION, record->Serialize());
    PrefsSerializationManager::SavePlayerPrefs();
    return true;
}

// The offer is withdrawn first, as it has now been taken. The imported mark and the old support id
// are on the player before the sync handler receives the answer.
void RestoreProgressManager::ImportUser(const std::shared_ptr<engine::Json>& answer) {
    engine::PlayerPrefs::DeleteKey(PREVIOUS_PROGRESSION);
    if (::Player* player = App::Player()) {
        PlayerProperties& bag = player->Properties();
        bag.imported = true;
        bag.oldSupportId = answer ? harbrook::storage::JsonDictionary::FromValue(*answer).getString("old_support_id")
                                  : std::string();
    }
    if (ServerHandler* sync = ServerHandler::Instance()) sync->UpdatedFromServer(answer, true);
    // Observers find the whole answer under "response", or a JSON null when there was none.
    auto data = std::make_shared<engine::Json>(engine::Json::object());
    (*data)["response"] = answer ? *answer : engine::Json();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(this, "OnServerImportResponded", data);
}

// ---- the reminder ----

bool RestoreProgressManager::HasPreviousProgression() { return engine::PlayerPrefs::HasKey(PREVIOUS_PROGRESSION); }

// A missing key and a stored 0 both mean not shown.
bool RestoreProgressManager::ReminderPopupShown() const {
    return engine::PlayerPrefs::HasKey(SIGNIN_REMINDER_SHOWN) && engine::PlayerPrefs::GetInt(SIGNIN_REMINDER_SHOWN) > 0;
}

void RestoreProgressManager::SetReminderPopupShown(bool shown) {
    engine::PlayerPrefs::SetInt(SIGNIN_REMINDER_SHOWN, shown ? 1 : 0);
    PrefsSerializationManager::SavePlayerPrefs();
}

// Without a player the level counts as 0, so no reminder is due. Level 84 is too low, 85 is
// enough.
bool RestoreProgressManager::ShouldShowReminder() const {
    ::Player* player = App::Player();
    const int level = player ? player->level() : 0;
    return loginMethod == LoginMethod::NONE && level >= kReminderLevel && !ReminderPopupShown();
}

void RestoreProgressManager::ShowSignInReminder() {
    MXRWindow* window = MetaGameBehavior::Current().ShowUGUIMonolith("KVRestoreProgressionPopup", false);
    // The cast gives null for no window or one of another class, and the reminder mode is then
    // skipped.
    if (auto* popup = dynamic_cast<KVRestoreProgressionPopup*>(window)) popup->SetShowReminder(true);
    SetReminderPopupShown(true);
}
