/*
 * Keeps the player's expert records and runs what changes them: drawing cards, paying for upgrades
 * and asking for advice. Init loads the local save once and queues a GET whose answer is laid over
 * the local records. Later changes are saved locally, and draws and advice also queue a POST of
 * full records or a PUT of changed fields. Requests pass through one queue, one in flight at a
 * time, held until the back-end can know the player. Expert pointers handed out lead into the
 * catalogue from getEcon, so that catalogue must not be replaced while they are in use.
 */
#include "trivia/progression/ZBLExpertsController.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/RandomSet.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "core/app/RegisterSceneFlow.h"
#include "core/util/LobbyWidgets.h"
#include "trivia/progression/ZBLLobbyTemplates.h"
#include "engine/text/Decimal.h"
#include "events/framework/DailyQuizShowManager.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "services/Events.h"
#include "trivia/progression/ZBLUtils.h"

// ---- the ordered map ----

ZBLExpertProgressData* ZBLExpertProgressMap::find(const std::string& name) {
    // Null means the player does not own the expert, which callers use as the ownership test.
    // Otherwise the pointer leads to the stored record itself, so a change made through it is what
    // SaveData writes.
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : &it->second;
}

const ZBLExpertProgressData* ZBLExpertProgressMap::find(const std::string& name) const {
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : &it->second;
}

// Replacing a record keeps its place: putting A, B and then A again leaves the order A, B. A name
// enters order_ only when it is new, so order_ and records_ hold the same names.
ZBLExpertProgressData& ZBLExpertProgressMap::put(const std::string& name, ZBLExpertProgressData record) {
    auto it = records_.find(name);
    if (it != records_.end()) {
        it->second = std::move(record);
        return it->second;
    }
    order_.push_back(name);
    return records_.emplace(name, std::move(record)).first->second;
}

// Both containers must be emptied together; a name left in order_ would make records() throw from
// at().
void ZBLExpertProgressMap::clear() {
    order_.clear();
    records_.clear();
}

std::vector<ZBLExpertProgressData*> ZBLExpertProgressMap::records() {
    std::vector<ZBLExpertProgressData*> out;
    out.reserve(order_.size());
    // The pointers come in the order the experts were first added, not alphabetically.
    for (const auto& name : order_) out.push_back(&records_.at(name));
    return out;
}

namespace {

using engine::Json;

std::string Lower(std::string s) {
    // The cast to unsigned char is required: bytes of accented letters can be negative as plain
    // char, and tolower is undefined for such values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Icon names whose experts know a broader category.
struct CategoryOverride {
    const char* iconName;
    const char* subCategory;
};
// Left sides may be written in any case, since both sides are lowered when compared; right sides
// are returned exactly as written and must match a sub-category's spelling. The first matching row
// wins. An icon name of "UK TV" is lowered to "uk tv" and gives "Sitcoms".
constexpr CategoryOverride kCategoryOverrides[] = {
    {"queen", "Rock Music"},
    {"u.k. brands", "Brands"},
    {"uk music", "Pop Music"},
    {"musica latinoamericana", "Pop Music"},
    {"uk celebrities", "Celebrities"},
    {"bollywood celebrities", "Celebrities"},
    {"aussie celebrities", "Celebrities"},
    {"Celebridades Latinoamericanos", "Celebrities"},
    {"premier league", "Soccer"},
    {"futbol", "Soccer"},
    {"rugby", "Football"},
    {"aussie tv", "Sitcoms"},
    {"telenovelas", "Sitcoms"},
    {"uk tv", "Sitcoms"},
    {"indian tv", "Sitcoms"},
    {"pop culture", "TV 10s"},
    {"uk reality shows", "Reality TV"},
    {"bollywood", "Animated Movies"},
};

// Accepts only a JSON object whose success member is the boolean true. A missing reply, an array,
// a missing member, the number 1 or the text "true" all count as failure.
bool IsAnswer(const Json* reply) {
    if (!reply || !reply->is_object()) return false;
    auto success = reply->find("success");
    return success != reply->end() && success->is_boolean() && success->get<bool>();
}

std::string PlayerId() {
    ::Player* player = App::Player();
    return player ? player->id : std::string();
}

// The back-end names a player only once a sync gave the id.
bool HasServerId(const std::string& id) {
    // An id made up only of spaces counts as no id, just like an empty one.
    return !id.empty() && id.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

ZBLExpertsController::ZBLExpertsController() = default;
ZBLExpertsController::~ZBLExpertsController() = default;

void ZBLExpertsController::Register() {
    engine::TypeRegistry::Register<ZBLExpertsController>("ZBLExpertsController");
    // One object in the lobby (its gifts and entry button) and one in the game scene.
    auto build = [](engine::GameObject& root) { root.AddComponent<ZBLExpertsController>(); };
    // The std::string around the first part makes the plus signs join text; two plain character
    // pointers cannot be added. The same builder serves both paths, so each scene gets its own
    // controller object.
    engine::Templates::Register(std::string(ZBLLobby::kTitleFolder) + LobbyWidgets::kTitlePiecesFolder + kPieceName,
                                build);
    engine::Templates::Register(std::string(ZBLLobby::kTitleFolder) + kGameScenePiecesFolder + kPieceName, build);
    // AddObserver in Send passes only the object and the notification name; the method to call
    // comes from this registration, so it must be in place before a request has to wait.
    NotificationCenter::RegisterHandler<ZBLExpertsController>(ServerHandler::kOnServerResponded,
                                                              &ZBLExpertsController::OnServerResponded);
}

void ZBLExpertsController::Start() { Init(); }

void ZBLExpertsController::OnDestroy() {
    // Only an observer that was added is removed, and the bus may already be gone. Replies still
    // on their way are handled by the Ref test in Dispatch.
    if (listening_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            bus->RemoveObserver(this, ServerHandler::kOnServerResponded);
    listening_ = false;
}

// Setting random replaces the shared generator for slot rolls, card draws and upgrades alike,
// which makes their results repeatable with a seeded one.
engine::Random& ZBLExpertsController::Rng() { return random ? *random : engine::Random::Shared(); }

// Loads on first use. If loading fails, an empty catalogue is kept instead, so callers always get
// a valid reference and their lookups find nothing; the load is not tried again.
ZBLExpertEcon& ZBLExpertsController::getEcon() {
    if (!myEcon) myEcon = ZBLExpertEcon::Load(ZBLExpertEcon::DefaultPath());
    if (!myEcon) myEcon = std::make_shared<ZBLExpertEcon>();
    return *myEcon;
}

// ---- loading and saving ----

void ZBLExpertsController::Init() {
    // A second load would clear the records in memory and queue another GET, so repeated calls do
    // nothing.
    if (initd) return;
    LoadData();
    initd = true;
}

// Three cases: no save means a new player, an unreadable save is set aside, and a readable one is
// restored record by record. Each of them ends with a GET queued, because the back-end may hold
// experts this device lacks.
void ZBLExpertsController::LoadData() {
    myExperts.clear();
    if (!CPlayerPrefs::HasKey(kSaveKey)) {
        // The order matters. SetupNewPlayer posts the defaults only while no collection answer is
        // awaited, and the next call starts that wait. Swapped, the new player's defaults would
        // never be posted from here.
        SetupNewPlayer();
        GetExpertCollectionFromServer();
        return;
    }
    const std::string text = CPlayerPrefs::GetString(kSaveKey);
    const Json saved = engine::ParseJson(text);
    if (!saved.is_object()) {
        // Kept aside, and the back-end's collection brings the experts back:
        // the defaults are set up locally only, so no POST overwrites the
        // records it holds.
        engine::Log::Error("ZBLExpertsController: \"ExpertsData\" is not a JSON object; kept under " +
                           std::string(kUnreadableSaveKey));
        CPlayerPrefs::SetString(kUnreadableSaveKey, text);
        // Called before SetupNewPlayer because it sets awaitingServerResponse, the flag that keeps
        // the POST back. SetupNewPlayer then saves over kSaveKey, which is why the text had to be
        // copied first.
        GetExpertCollectionFromServer();
        SetupNewPlayer();
        return;
    }
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        ZBLExpertProgressData record;
        // A member that holds no record would be an expert of nothing.
        if (!record.Deserialize(it.value())) continue;
        // A record saved without its own name takes the member's key. The two need to agree, since
        // UpdateExperts looks a record up again by its name and skips it when the lookup gives a
        // different one.
        if (record.name.empty()) record.name = it.key();
        myExperts.put(it.key(), std::move(record));
    }
    GetExpertCollectionFromServer();
}

// Writes the whole map each time, so code that changes several records passes save as false to
// AddNewExpertProgress and calls this once at the end.
void ZBLExpertsController::SaveData() {
    Json out = Json::object();
    for (const std::string& name : myExperts.names()) out[name] = myExperts.find(name)->Serialize();
    CPlayerPrefs::SetString(kSaveKey, engine::Dump(out));
    CPlayerPrefs::Save();
}

void ZBLExpertsController::SetupNewPlayer() {
    // Protects existing progress: with any record present the defaults are not added.
    if (!myExperts.empty()) return;
    std::vector<const ZBLExpert*> added;
    for (const std::string& name : getEcon().getDefaultUnlocked())
        if (const ZBLExpert* expert = AddNewExpertProgress(name, false, true)) added.push_back(expert);
    // The records must exist before this call, because the POST body is built from myExperts and
    // not from the catalogue entries in the list.
    if (!awaitingServerResponse) CreateAndUpdateExperts(added);
    SaveData();
}

// ---- the catalogue and the owned experts ----

const ZBLExpert* ZBLExpertsController::getExpertBaseData(const std::string& name) {
    // The index is built on first use and points into the catalogue rows. emplace keeps the first
    // entry, so if two rows list the same expert name, the earlier one is found.
    if (expertBaseData.empty())
        for (const auto& row : getEcon().econs)
            for (const auto& expert : row.experts) expertBaseData.emplace(expert.expertName, &expert);
    auto it = expertBaseData.find(name);
    if (it == expertBaseData.end()) {
        engine::Log::Error("unable to find expert " + name);
        return nullptr;
    }
    return it->second;
}

// Returns null both for an expert already owned and for a name the catalogue lacks, and changes
// nothing in either case. Refusing an owned expert matters: going on would replace its record and
// lose its cards and stars.
const ZBLExpert* ZBLExpertsController::AddNewExpertProgress(const std::string& name, bool save, bool autoUnlock) {
    if (myExperts.contains(name)) {
        engine::Log::Error("trying to unlock an expert that's already unlocked");
        return nullptr;
    }
    const ZBLExpert* expert = getExpertBaseData(name);
    if (!expert) {
        engine::Log::Error("no expert data found for " + name);
        return nullptr;
    }
    ZBLExpertProgressData record;
    record.SetupNewExpert(*expert, autoUnlock);
    myExperts.put(name, std::move(record));
    if (save) SaveData();
    return expert;
}

// ---- the back-end ----

bool ZBLExpertsController::CanSend() const {
    // An id alone is not enough, since it may be left from an earlier run; the sync must also have
    // answered in this one. With no ServerHandler there is no sync to wait for, and the id
    // decides.
    if (!HasServerId(PlayerId())) return false;
    // The back-end knows the caller from the session this run's sync answer set.
    ServerHandler* sync = ServerHandler::Existing();
    return !sync || sync->AnsweredOnce();
}

void ZBLExpertsController::Send(const std::string& method, std::unique_ptr<Json> experts) {
    // Queued even when it could go at once, so that it cannot overtake a request already waiting
    // or in flight. A null experts value stands for a request without a list, as with GET.
    pending_.push_back(Pending{method, std::move(experts)});
    if (CanSend()) {
        FlushPending();
        return;
    }
    // Subscribes once and stays subscribed until OnDestroy; without the flag, each waiting request
    // would add the observer again.
    if (!listening_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
            bus->AddObserver(this, ServerHandler::kOnServerResponded);
            listening_ = true;
        }
}

void ZBLExpertsController::OnServerResponded(const Notification&) {
    if (CanSend()) FlushPending();
}

void ZBLExpertsController::FlushPending() {
    // One request at a time, in the order they were made: the back-end
    // must see a new player's POST before the GET, and a PUT after the POST
    // that created its record.
    while (!inFlight_ && !pending_.empty() && CanSend()) {
        // Taken out of the queue before Dispatch, because handling a reply can queue and flush
        // further requests, and a reference to the front element would not survive that.
        Pending request = std::move(pending_.front());
        pending_.erase(pending_.begin());
        Dispatch(std::move(request));
    }
}

void ZBLExpertsController::Dispatch(Pending request) {
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    const std::string id = PlayerId();
    // Without a requester the request is dropped, but its effects are settled: a PUT's changes go
    // back onto the records, and a GET ends the wait for the collection. inFlight_ stays false, so
    // FlushPending goes on to the next request.
    if (!requester) {
        engine::Log::Warning("ZBLExpertsController: no back-end requester; " + request.method + " not sent");
        if (request.method == "PUT" && request.experts) OnUpdateFailed(*request.experts);
        requestResponse(request.method, nullptr);
        return;
    }
    // Set before the request is handed over, so that a reply arriving during the call clears it
    // afterwards and the queue does not stay blocked.
    inFlight_ = true;
    engine::Ref<ZBLExpertsController> self(this);
    const std::string method = request.method;
    // The list is copied into shared storage because the request ends with this function, while a
    // failed PUT needs the same list again when the answer comes.
    auto sent = std::make_shared<Json>(request.experts ? *request.experts : Json::array());
    harbrook::net::JsonCallback done = [self, method, sent](const std::string&, const std::shared_ptr<Json>& answer) {
        if (!self) return;
        ZBLExpertsController* c = self.get();
        // Cleared before the reply is handled, so that requests made by requestResponse can leave
        // at once. The second test of self covers an object destroyed while the reply was being
        // handled.
        c->inFlight_ = false;
        if (method == "PUT" && !IsAnswer(answer.get())) c->OnUpdateFailed(*sent);
        c->requestResponse(method, answer.get());
        if (self) self->FlushPending();
    };
    if (method == "GET") {
        const Json query{{"user_id", id}};
        requester->DoGet(kCollectionPath, std::move(done), true, true, &query, kTimeoutSeconds);
        return;
    }
    // The body has the form {"user_id": id, "experts": [...]}. POST goes to the collection path
    // with full records and PUT to the update path with changes; a method other than GET or POST
    // would be sent as PUT.
    const Json body{{"user_id", id}, {"experts", *sent}};
    if (method == "POST") requester->DoPost(kCollectionPath, body, std::move(done), kTimeoutSeconds, true, false);
    else requester->DoPut(kUpdatePath, body, std::move(done), kTimeoutSeconds, true, false);
}

void ZBLExpertsController::OnUpdateFailed(const Json& sent) {
    if (!sent.is_array()) return;
    for (const Json& change : sent) {
        // "n" is the expert name UpdateExperts writes into each change. An expert that is no
        // longer in the map is skipped.
        ZBLExpertProgressData* record = myExperts.find(engine::GetString(change, "n"));
        if (record) record->RestoreUnsentChanges(change);
    }
}

void ZBLExpertsController::GetExpertCollectionFromServer() {
    // Must be set before Send. With no requester Send reaches requestResponse before it returns,
    // and that clears the flag; set afterwards, it would stay true and hold back later POSTs of
    // defaults.
    awaitingServerResponse = true;
    Send("GET", nullptr);
}

// Sends each expert's full record, unlike UpdateExperts, which sends only changed fields. Null
// entries and experts the player does not own are left out, and an empty list sends nothing.
void ZBLExpertsController::CreateAndUpdateExperts(const std::vector<const ZBLExpert*>& experts) {
    auto list = std::make_unique<Json>(Json::array());
    for (const ZBLExpert* expert : experts)
        if (expert)
            if (ZBLExpertProgressData* record = myExperts.find(expert->expertName))
                list->push_back(record->SerializeToDictionary());
    if (list->empty()) return;
    Send("POST", std::move(list));
}

void ZBLExpertsController::UpdateExperts(const std::vector<const ZBLExpert*>& experts) {
    std::vector<ZBLExpertProgressData*> records;
    for (const ZBLExpert* expert : experts)
        if (expert)
            if (ZBLExpertProgressData* record = myExperts.find(expert->expertName)) records.push_back(record);
    UpdateExperts(records);
}

void ZBLExpertsController::UpdateExperts(const std::vector<ZBLExpertProgressData*>& records) {
    auto list = std::make_unique<Json>(Json::array());
    for (ZBLExpertProgressData* record : records) {
        // Only the map's own record for that name is accepted; a copy or a stale entry would send
        // changes that the failure path could not put back.
        if (!record || myExperts.find(record->name) != record) continue;
        if (!record->dirtyData || record->dirtyData->empty()) continue;
        (*record->dirtyData)["n"] = record->name;
        list->push_back(*record->dirtyData);
        // Cleared once its copy is in the list, so changes made while the request travels collect
        // separately. It also handles duplicates: an expert drawn twice in one gift is sent once,
        // as its second turn finds nothing to send.
        record->dirtyData.reset();
    }
    if (list->empty()) return;
    Send("PUT", std::move(list));
}

void ZBLExpertsController::UpdateExpertOnServer(const ZBLExpert& expert) { UpdateExperts({&expert}); }

void ZBLExpertsController::requestResponse(const std::string& method, const Json* reply) {
    if (!awaitingServerResponse) return;
    // Only the collection's own answer (or failure) ends the wait: a new
    // player's POST goes out first and its reply carries no collection.
    if (method != "GET") return;
    // Cleared before the answer is read, because SetupNewPlayer at the end posts the defaults only
    // when this flag is off. A failed answer also ends the wait and leaves the local records as
    // they were.
    awaitingServerResponse = false;
    if (!IsAnswer(reply)) return;
    auto experts = reply->find("experts");
    if (experts == reply->end()) return;
    if (experts->is_object() && !experts->empty()) {
        for (auto it = experts->begin(); it != experts->end(); ++it) {
            // The expert's name is inside the value, so it is read into a throwaway record first
            // to find out which stored record it belongs to.
            ZBLExpertProgressData probe;
            if (!probe.Deserialize(it.value())) continue;
            const std::string& name = probe.name;
            ZBLExpertProgressData* record = myExperts.find(name);
            if (!record) {
                // An expert known only to the back-end is first set up from the catalogue and then
                // overwritten with the received values. One the catalogue lacks is skipped. Local
                // experts missing from the answer are kept.
                if (!AddNewExpertProgress(name, false, true)) continue;
                record = myExperts.find(name);
            }
            record->Deserialize(it.value());
        }
        SaveData();
        return;
    }
    // Reached when the answer holds no experts: owned records send the changes they have waiting,
    // and with none owned the defaults are added and posted.
    if (!myExperts.empty()) UpdateExperts(myExperts.records());
    else SetupNewPlayer();
}

// ---- cards ----

std::string ZBLExpertsController::TrackingTextFor(GiftRewardSource source, const std::string& trackingOption) {
    // The three sources that fall through keep the caller's text; for the others that text is
    // ignored. Listing them instead of using a default lets compilers warn when a new source is
    // added.
    switch (source) {
        case GiftRewardSource::DailyBonusRegular: return "Daily Bonus";
        case GiftRewardSource::DailyBonusPickAnother: return "Daily Bonus Rewarded Video";
        case GiftRewardSource::ChapterReward: return "Chapter Rewards";
        case GiftRewardSource::ChapterReward_RewardedVideo: return "Chapter Rewards Rewarded Video";
        case GiftRewardSource::Tournaments: return "Tournament Reward";
        case GiftRewardSource::DailyBonusFTUX:
        case GiftRewardSource::DailyChallenge:
        case GiftRewardSource::Other: break;
    }
    return trackingOption;
}

// Finds what the expert's current level requires for the next one. step is written only when the
// result is true; false covers both an expert missing from the catalogue and a level with no
// further requirement.
bool ZBLExpertsController::NextStep(const ZBLExpertProgressData& progress, ExpertCardEcon::ExpertLevelReq& step) {
    const ZBLExpert* expert = getExpertBaseData(progress.name);
    if (!expert) return false;
    auto req = getEcon().getReqFromExpert(*expert, progress.level());
    if (!req) return false;
    step = *req;
    return true;
}

// Looks at cards only. An expert can be ready while the player lacks the coins; UpgradeExpert
// checks those when the upgrade is attempted.
bool ZBLExpertsController::ReadyToUpgrade(ZBLExpertProgressData& progress) {
    ExpertCardEcon::ExpertLevelReq step;
    return NextStep(progress, step) && progress.cardsOwned >= step.cardsNeeded;
}

// Draws in two stages: first a rarity by weight, then an expert evenly among all of that rarity.
// Adding experts to a rarity therefore makes each of them rarer without changing the rarity's own
// odds.
const ZBLExpert* ZBLExpertsController::DrawExpert() {
    const auto& weights = ZBLExpertEcon::getCardRarityProbabilities();
    long long total = 0;
    for (const auto& [rarity, weight] : weights) total += std::max(weight, 0);
    if (total <= 0) return nullptr;
    // With weights of 70, 25 and 5 the total is 100. A roll of 72 passes the first sum, 70, and
    // stops at the second, 95. The strict comparison means a weight of zero, or a negative one
    // counted as zero, can never be drawn.
    const long long roll = Rng().Next() % total;
    long long sum = 0;
    ZBLExpertRarites drawn = weights.begin()->first;
    for (const auto& [rarity, weight] : weights) {
        sum += std::max(weight, 0);
        if (sum > roll) {
            drawn = rarity;
            break;
        }
    }
    std::vector<const ZBLExpert*> candidates;
    for (const auto& row : getEcon().econs)
        for (const auto& expert : row.experts)
            if (expert.rarity == drawn) candidates.push_back(&expert);
    if (candidates.empty()) {
        engine::Log::Error(std::string("no expert of the rarity ") + ZBLExpertEcon::RarityName(drawn));
        return nullptr;
    }
    return candidates[static_cast<size_t>(Rng().Next()) % candidates.size()];
}

// Draws the cards of one gift and applies them to the records. The result holds one entry per
// card, so an expert drawn twice appears twice. Both output parameters are reset first, whatever
// they held.
std::vector<const ZBLExpert*> ZBLExpertsController::DetermineExpertCards(
    GiftRewardSource source, bool& expertNowReadyToUpgrade, std::vector<const ZBLExpert*>& expertsNowReadyToUnlock,
    int cardsToPull, const std::string& trackingOption) {
    expertNowReadyToUpgrade = false;
    expertsNowReadyToUnlock.clear();
    ZBLExpertEcon& econ = getEcon();
    const bool dailyBonus =
        source == GiftRewardSource::DailyBonusRegular || source == GiftRewardSource::DailyBonusPickAnother;
    const ZBLExpertEcon::SlotChances& chances = dailyBonus ? econ.getDBProbabilities() : econ.getCRProbabilities();
    const std::string tracking = TrackingTextFor(source, trackingOption);

    int count = cardsToPull;
    // Zero cards asked for means the slots decide: each rolls on its own against its percentage.
    // Chances of 100, 50 and 20 give at least one card and at most three.
    if (cardsToPull == 0)
        for (const auto& [slot, chance] : chances)
            if (Rng().Next() % 100 < chance) ++count;

    std::vector<const ZBLExpert*> result;
    bool newExpert = false;
    for (int i = 0; i < count; ++i) {
        const ZBLExpert* expert = DrawExpert();
        if (!expert) continue;
        if (ZBLExpertProgressData* progress = myExperts.find(expert->expertName)) {
            ExpertCardEcon::ExpertLevelReq step;
            bool hasStep = false, wasReady = false;
            // The requirement is read before the card is added, so the two states can be compared.
            // At the top level there is no step to look up, but the card is still gained.
            if (progress->level() != progress->maxLevel()) {
                hasStep = NextStep(*progress, step);
                wasReady = hasStep && progress->cardsOwned >= step.cardsNeeded;
            }
            progress->GainExpertCard();
            // Reports only the card that crosses the line. With 10 needed, going from 9 to 10
            // reports the expert; going from 10 to 11 does not, as it was ready already.
            if (hasStep && !wasReady && progress->cardsOwned >= step.cardsNeeded) {
                expertNowReadyToUpgrade = true;
                expertsNowReadyToUnlock.push_back(expert);
            }
        } else {
            AddNewExpertProgress(expert->expertName, false, true);
            newExpert = true;
        }
        result.push_back(expert);
    }
    SaveData();
    if (::Player* player = App::Player()) player->TrackNonCoinReward(tracking, "", "Card", std::to_string(count), nullptr);
    // A new expert has no record on the back-end yet, so one in the gift makes the whole list go
    // out as full records; otherwise the changed fields are enough.
    if (newExpert) CreateAndUpdateExperts(result);
    else UpdateExperts(result);
    return result;
}

// ---- upgrades ----

bool ZBLExpertsController::UpgradeExpert(const std::string& name) {
    const ZBLExpert* expert = getExpertBaseData(name);
    ZBLExpertProgressData* progress = myExperts.find(name);
    if (!expert || !progress) {
        engine::Log::Error("can't ugprade if we don't have data");
        return false;
    }
    const auto& tables = getEcon().cardEcon();
    const bool hasTable = std::any_of(tables.begin(), tables.end(),
                                      [&](const ExpertCardEcon& t) { return t.rarity == expert->rarity; });
    // NextStep would refuse such an expert too, but silently; this test puts the missing rarity
    // table in the log.
    if (!hasTable) {
        engine::Log::Error("issue finding rarity econ for " + name + " rarity : " +
                           ZBLExpertEcon::RarityName(expert->rarity));
        return false;
    }
    ExpertCardEcon::ExpertLevelReq step;
    if (!NextStep(*progress, step)) return false;
    if (progress->cardsOwned < step.cardsNeeded) return false;
    ::Player* player = App::Player();
    if (!player || player->credits < engine::Decimal(step.coinsNeeded)) return false;
    // An unlocked expert gains a star; with none left below its maximum the
    // upgrade fails before anything is spent.
    if (progress->unlocked &&
        std::none_of(progress->proficiencies.begin(), progress->proficiencies.end(),
                     [](const ZBLCategoryProficiencies& p) { return p.currentPotential < p.maxPotential; }))
        return false;

    // A step that costs nothing skips the credit call, so no transaction of zero is made.
    if (step.coinsNeeded > 0) player->AddCredits(engine::Decimal(-step.coinsNeeded), kUpgradeSource, "", nullptr, true);
    // Card count, level and unlocked state are copied now because the upgrade below changes the
    // record, and the tracking event reports both sides of it.
    const int before = progress->cardsOwned;
    const int levelBefore = progress->level();
    const bool wasUnlocked = progress->unlocked;
    progress->UpgradeExpert(step.cardsNeeded, &Rng());

    Json props = Json::object();
    props["Cards Spent"] = step.cardsNeeded;
    props["Current Card Balance"] = progress->cardsOwned;
    props["Previous Card Balance"] = before;
    props["Expert"] = name;
    props["Expert Level"] = levelBefore + 1;
    // Exactly one of these two flags is true: the upgrade either unlocked the expert or raised one
    // that was unlocked before.
    props["Expert Unlocked"] = !wasUnlocked;
    props["Expert Upgraded"] = wasUnlocked;
    if (TrackerManager* tracker = TrackerManager::Instance()) tracker->track(Events::CARDS_SPENT, props);
    SaveData();
    return true;
}

bool ZBLExpertsController::AnyExpertReadyToUpgrade() {
    for (ZBLExpertProgressData* progress : myExperts.records())
        if (ReadyToUpgrade(*progress)) return true;
    return false;
}

// The experts come in the order they were added to the collection. The pointers lead to catalogue
// entries, so the caller may keep them after the records change.
std::vector<const ZBLExpert*> ZBLExpertsController::GetAllExpertsReadyToUpgrade() {
    std::vector<const ZBLExpert*> out;
    for (ZBLExpertProgressData* progress : myExperts.records())
        if (ReadyToUpgrade(*progress))
            if (const ZBLExpert* expert = getExpertBaseData(progress->name)) out.push_back(expert);
    return out;
}

// ---- categories ----

std::vector<const ZBLExpert*> ZBLExpertsController::GetExpertsWithProf(const std::string& subcat) {
    // Searches the whole catalogue, including experts the player does not own. The comparison is
    // exact and case-sensitive, and an expert is listed once even if several of its entries match.
    std::vector<const ZBLExpert*> out;
    for (const auto& row : getEcon().econs)
        for (const auto& expert : row.experts)
            if (std::any_of(expert.myProfs.begin(), expert.myProfs.end(),
                            [&](const ZBLCategoryProficiencies& p) { return p.subCat == subcat; }))
                out.push_back(&expert);
    return out;
}

// Draws the help an expert gives on a question of this sub-category. On failure it returns false
// with outcome left at Remove1, and no advice has been used up.
bool ZBLExpertsController::AskExpert(const ZBLExpert& expert, const std::string& subcat, ZBLExpertOutcomes& outcome) {
    outcome = ZBLExpertOutcomes::Remove1;
    ZBLExpertProgressData* progress = GetProgressData(expert.expertName);
    if (!progress) {
        engine::Log::Error("failing to get expert progress data, this should never happen");
        return false;
    }
    auto prof = std::find_if(progress->proficiencies.begin(), progress->proficiencies.end(),
                             [&](const ZBLCategoryProficiencies& p) { return p.subCat == subcat; });
    if (prof == progress->proficiencies.end()) {
        engine::Log::Error("broken proficiency data for " + expert.expertName);
        return false;
    }
    // The current stars in this one sub-category select the weights, so the same expert can be
    // strong on one subject and weak on another.
    const int stars = prof->currentPotential;
    const ZBLExpertEcon::OutcomeWeights* weights = getEcon().getOutcomesByLevel(stars);
    if (!weights) {
        engine::Log::Error("no econ defined for prof level of " + std::to_string(stars));
        return false;
    }
    RandomSet draw;
    for (const auto& [kind, weight] : *weights) draw.add(static_cast<std::int32_t>(kind), static_cast<float>(weight));
    outcome = static_cast<ZBLExpertOutcomes>(draw.roll());
    if (ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>()) {
        auto tuning = econ->PowerupData.find(ZBLPowerupType::ASK_EXPERT);
        // At exactly the level set for this power-up the drawn outcome is replaced, so the player
        // is sure to get the answer there. Levels above and below keep the draw.
        if (tuning != econ->PowerupData.end() && MetaGameBehavior::Current().PlayerLevel() == tuning->second.ftuxLevel)
            outcome = ZBLExpertOutcomes::GiveAnswer;
    }
    progress->UseExpertAdvice();
    SaveData();
    // Has to follow UseExpertAdvice, because only fields already marked as changed on the record
    // are sent.
    UpdateExpertOnServer(expert);
    return true;
}

// Turns a category name into the sub-category that experts are matched by. A running quiz show may
// replace the name first, then a promotion may answer directly through its expert, and otherwise
// the English icon name goes through the override table.
std::string ZBLExpertsController::GetOverridenCategoryName(const std::string& baseName) {
    std::string name = baseName;
    if (DailyQuizShowManager* show = DailyQuizShowManager::Instance(); show && show->IsPlaying())
        name = show->GetExpertCategory(name);
    if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance()) {
        if (auto expertName = promo->GetExpertForSpecialCategory(name)) {
            for (const auto& row : getEcon().econs) {
                auto it = std::find_if(row.experts.begin(), row.experts.end(),
                                       [&](const ZBLExpert& e) { return e.expertName == *expertName; });
                if (it == row.experts.end()) continue;
                const ZBLCategoryProficiencies* best = nullptr;
                // Takes the expert's sub-category with the highest maxPotential; on a tie the
                // earlier one stays, so 3, 5, 5 gives the second. An expert without entries falls
                // through to the icon name.
                for (const auto& p : it->myProfs)
                    if (!best || p.maxPotential > best->maxPotential) best = &p;
                if (best) return best->subCat;
                break;
            }
        }
    }
    const std::string icon = ZBLUtils::EnglishIconNameFor(name);
    const std::string lower = Lower(icon);
    for (const auto& entry : kCategoryOverrides)
        if (Lower(entry.iconName) == lower) return entry.subCategory;
    // A category without an override is its own answer, in the icon name's original case and not
    // the lowered copy.
    return icon;
}
