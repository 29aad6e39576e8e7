/*
 * Runs a timed event in which awards pay for the next portrait of one randomly drawn collection.
 * Start restores the stored state and subscribes to the game's award source; awards reach
 * OnStarsGained, which takes the price from the economy table and has KVPortraitDataController do
 * the unlock. CheckAndUpdateCollection ends a run by its age and draws the next; scene changes,
 * awards and some queries call it, so no timer is involved. Stars are kept per collection, so one
 * that is drawn again goes on from its old count.
 */
#include "social/competition/OMBPortraitCollectionController.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Culture.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "social/competition/KVPortraitDataController.h"
#include "store/currency/GoldenApplesManager.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Writes a literal Z without converting, so the time passed must already be UTC. Seven fraction
// digits keep the full 100 ns tick, and the invariant culture keeps the text independent of the
// device's language.
std::string IsoText(const engine::DateTime& time) {
    return time.ToString("yyyy-MM-dd'T'HH:mm:ss.fffffff'Z'", engine::Culture::Invariant());
}

bool ReadDate(const engine::Json& json, const char* key, engine::DateTime& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return false;
    // Text without an offset is read as UTC and text with one is converted, so the result can be
    // compared with UtcNow.
    return engine::DateTime::TryParse(it->get<std::string>(), out, engine::Culture::Invariant(),
                                      engine::DateTimeStyles::AdjustToUniversal | engine::DateTimeStyles::AssumeUniversal);
}

KVPortraitDataController* Data() { return KVPortraitDataController::Instance(); }

const GameEcon* Econ() { return App::getGameEcon(); }

bool IsSpecial(const std::string& name) { return name == OMBPortraitCollectionController::SPECIAL_REWARDS; }

}  // namespace

// ---- the stored event ----

engine::Json OMBPortraitProgress::ToJson() const {
    engine::Json out = engine::Json::object();
    out["collectionStartTime"] = IsoText(collectionStartTime);
    out["LastLPNSetupTime"] = IsoText(LastLPNSetupTime);
    out["chosenCollection"] = chosenCollection;
    out["starsCollected"] = starsCollected;
    out["collectionCompleted"] = collectionCompleted;
    out["showUnlockedPortrait"] = showUnlockedPortrait;
    out["hasStartedInstance"] = hasStartedInstance;
    return out;
}

// Each key ToJson writes must be present with the right type, or the whole record is refused. A
// further required field would therefore make records already stored unreadable and reset the
// event in progress.
std::optional<OMBPortraitProgress> OMBPortraitProgress::FromJson(const engine::Json& json) {
    if (!json.is_object()) return std::nullopt;
    OMBPortraitProgress p;
    if (!ReadDate(json, "collectionStartTime", p.collectionStartTime)) return std::nullopt;
    if (!ReadDate(json, "LastLPNSetupTime", p.LastLPNSetupTime)) return std::nullopt;
    auto name = json.find("chosenCollection");
    auto stars = json.find("starsCollected");
    if (name == json.end() || !name->is_string() || stars == json.end() || !stars->is_number_integer())
        return std::nullopt;
    p.chosenCollection = name->get<std::string>();
    if (!engine::AsInt(*stars, p.starsCollected)) return std::nullopt;
    for (auto [key, field] : {std::pair{"collectionCompleted", &p.collectionCompleted},
                              std::pair{"showUnlockedPortrait", &p.showUnlockedPortrait},
                              std::pair{"hasStartedInstance", &p.hasStartedInstance}}) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_boolean()) return std::nullopt;
        *field = it->get<bool>();
    }
    return p;
}

std::string OMBPortraitProgress::ToString() const {
    return "start time " + collectionStartTime.ToString() + "\nlast setup at " + LastLPNSetupTime.ToString() +
           "\nchosen collection " + chosenCollection + "\nstars collected " + std::to_string(starsCollected) +
           "\ncompleted? " + TrueFalse(collectionCompleted) + "\nshow unlocked? " + TrueFalse(showUnlockedPortrait);
}

// ---- start-up ----

void OMBPortraitCollectionController::Start() {
    // The kept stars are read before anything can draw a collection, because
    // SetupNewCollectionProgress looks them up and then saves the map: with an empty map that save
    // would wipe the other counts.
    inactiveCollectionProgress.clear();
    const std::string kept = CPlayerPrefs::GetString(COLLECTION_INACTIVE_DATA);
    if (!kept.empty()) {
        bool ok = false;
        const engine::Json map = engine::ParseJson(kept, &ok);
        bool valid = ok && map.is_object();
        if (valid)
            for (auto it = map.begin(); it != map.end() && valid; ++it) {
                int stars = 0;
                valid = it.value().is_number_integer() && engine::AsInt(it.value(), stars);
                if (valid) inactiveCollectionProgress[it.key()] = stars;
            }
        if (!valid) {
            inactiveCollectionProgress.clear();
            engine::Log::Error("Error Loading Local Portrait Collection Inactive data, inactive progress will be reset");
        }
    }

    progress.reset();
    const std::string active = CPlayerPrefs::GetString(COLLECTION_ACTIVE_DATA);
    if (!active.empty()) {
        bool ok = false;
        const engine::Json doc = engine::ParseJson(active, &ok);
        if (ok) progress = OMBPortraitProgress::FromJson(doc);
        // Losing this record loses the start time and the flags; the stars are also in the map
        // read above, since SaveProgress writes both.
        if (!progress)
            engine::Log::Error("Error Loading Local Portrait Collection Active data, active progress will be reset");
    }

    engine::Ref<OMBPortraitCollectionController> self(this);
    if (IsEnabled()) {
        if (progress) {
            CheckAndUpdateCollection();
        } else if (KVPortraitDataController* data = Data()) {
            // With no stored event the draw waits for the server's lists, since a merge may
            // complete collections this device still counts as open. The flag makes
            // SetupNewCollectionProgress return early, so the callback has to clear it before
            // calling.
            waitingForServerResponse = true;
            data->OnDataUpdatedFromServer = [self] {
                if (!self) return;
                self->waitingForServerResponse = false;
                self->SetupNewCollectionProgress();
            };
        }
    }

    // One handler serves both sources, so starsCollected counts golden apples in the Ombrisa case.
    // feed_ records which manager issued awardToken_, because OnDestroy must hand the token back
    // to that one.
    switch (App::Game()) {
        case Kavelin::GameNames::Zorbalee:
        case Kavelin::GameNames::Wendmark:
            feed_ = Feed::Stars;
            awardToken_ = ZBLStarsManager::SubscribeStarAwarded([self](int stars) {
                if (self) self->OnStarsGained(stars);
            });
            break;
        case Kavelin::GameNames::Ombrisa:
            feed_ = Feed::Apples;
            awardToken_ = GoldenApplesManager::SubscribeAppleAwarded([self](int apples) {
                if (self) self->OnStarsGained(apples);
            });
            break;
        default:
            feed_ = Feed::None;
            break;
    }

    sceneToken_ = engine::SceneManager::activeSceneChanged().Add([self](engine::Scene*, engine::Scene*) {
        if (self) self->CheckAndUpdateCollection();
    });
}

void OMBPortraitCollectionController::OnDestroy() {
    if (feed_ == Feed::Stars) ZBLStarsManager::UnsubscribeStarAwarded(awardToken_);
    if (feed_ == Feed::Apples) GoldenApplesManager::UnsubscribeAppleAwarded(awardToken_);
    feed_ = Feed::None;
    if (sceneToken_) engine::SceneManager::activeSceneChanged().Remove(sceneToken_);
    sceneToken_ = 0;
}

// The first generator that is set wins: random, then drawSource, then the shared one.
engine::Random& OMBPortraitCollectionController::Rng() {
    if (random) return *random;
    return drawSource ? *drawSource : engine::Random::Shared();
}

// ---- the rules ----

std::shared_ptr<PortraitCollectionEcon> OMBPortraitCollectionController::myEcon() const {
    KVPortraitDataController* data = Data();
    return data ? data->getEcon : nullptr;
}

bool OMBPortraitCollectionController::HasAnySpecialRewards() const {
    KVPortraitDataController* data = Data();
    return data && !data->GetUnlockedPortraitsByCollection(SPECIAL_REWARDS).empty();
}

bool OMBPortraitCollectionController::IsEnabled() const {
    const GameEcon* econ = Econ();
    const int unlock = econ ? econ->portriatCollectionUnlockLevel : 1;
    if (!GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), unlock)) return false;
    KVPortraitDataController* data = Data();
    auto asset = myEcon();
    if (!data || !asset) return false;
    // "Special Rewards" is granted by other features, never drawn: it neither
    // keeps the event on nor switches it off.
    int real = 0;
    for (const CollectionEcon& c : asset->MyCollections) real += !IsSpecial(c.collectionName);
    int complete = 0;
    for (const std::string& name : data->GetFullyUnlockedCollections()) complete += !IsSpecial(name);
    // Both counts run over the same asset, so equal means nothing is left to draw: four ordinary
    // collections, all complete, give 4 and 4, and the event is off. An asset without ordinary
    // collections gives 0 and 0, off as well.
    return complete != real;
}

// Not a plain query: it can end the current run and draw a new one. IsEnabled is tested too
// because progress stays set after the last collection is completed.
bool OMBPortraitCollectionController::isEventActive() {
    CheckAndUpdateCollection();
    return IsEnabled() && progress.has_value();
}

void OMBPortraitCollectionController::CheckAndUpdateCollection() {
    if (progress) {
        const GameEcon* econ = Econ();
        const int hours = econ ? econ->PortraitCollectionDurationHours : 48;
        // The comparison is strict, so at exactly 48 hours a 48-hour run is still alive. Expiry
        // comes before the IsEnabled test and so also applies while the event is off; it clears
        // only memory, and the stored record stays until the next SaveProgress.
        if (DateTimeCheat::UtcNow() - progress->collectionStartTime > engine::TimeSpan::FromHours(hours))
            progress.reset();
    }
    if (!IsEnabled()) return;
    // A completed collection also stops here, so the next draw waits until the time is up.
    if (progress) return;
    SetupNewCollectionProgress();
}

void OMBPortraitCollectionController::SetupNewCollectionProgress() {
    if (waitingForServerResponse) return;
    KVPortraitDataController* data = Data();
    auto asset = myEcon();
    if (!data || !asset) return;
    const std::vector<std::string> complete = data->GetFullyUnlockedCollections();
    std::vector<std::string> candidates;
    for (const CollectionEcon& c : asset->MyCollections) {
        if (IsSpecial(c.collectionName)) continue;
        if (std::find(complete.begin(), complete.end(), c.collectionName) != complete.end()) continue;
        // Listing a name once keeps a repeated asset entry from raising its odds. The collection
        // whose time has just run out is not excluded and may be drawn again.
        if (std::find(candidates.begin(), candidates.end(), c.collectionName) != candidates.end()) continue;
        candidates.push_back(c.collectionName);
    }
    if (candidates.empty()) return;
    const int index = Rng().Range(0, static_cast<int>(candidates.size()));
    OMBPortraitProgress p;
    p.collectionStartTime = DateTimeCheat::UtcNow();
    p.chosenCollection = candidates[static_cast<size_t>(index)];
    // A collection left with 7 stars starts at 7 when it is drawn again.
    auto kept = inactiveCollectionProgress.find(p.chosenCollection);
    p.starsCollected = kept == inactiveCollectionProgress.end() ? 0 : kept->second;
    progress = std::move(p);
    SaveProgress();
}

void OMBPortraitCollectionController::OnStarsGained(int stars) {
    if (!IsEnabled()) return;
    CheckAndUpdateCollection();
    if (!progress || progress->collectionCompleted) return;
    progress->hasStartedInstance = true;
    progress->starsCollected += stars;
    const std::string collection = progress->chosenCollection;
    // The price is read before the unlock, which raises the unlocked count and so moves
    // GetCollectionNextUnlockCost to the next entry.
    const int price = GetCollectionNextUnlockCost(collection);
    if (progress->starsCollected >= price) {
        progress->starsCollected -= price;
        progress->showUnlockedPortrait = true;
        if (KVPortraitDataController* data = Data()) {
            data->UnlockNextPortraitInCollection(collection);
            if (data->IsCollectionFullyUnlocked(collection)) progress->collectionCompleted = true;
        }
    }
    // One award can pay for several portraits. With prices 10 and 20, none unlocked and 35 stars,
    // the first pass pays 10 and leaves 25; the call with 0 pays 20 and leaves 5, below the
    // repeated last price. Once the collection is completed, the nested call returns before it
    // spends anything.
    if (progress && progress->starsCollected >= GetCollectionNextUnlockCost(collection)) OnStarsGained(0);
    SaveProgress();
}

void OMBPortraitCollectionController::SaveProgress() {
    if (!progress) return;
    // The running collection is copied into the map at each save; this is how its stars outlive
    // the reset in CheckAndUpdateCollection. With no event nothing is written, so the old records
    // stay.
    inactiveCollectionProgress[progress->chosenCollection] = progress->starsCollected;
    engine::Json kept = engine::Json::object();
    for (const auto& [name, stars] : inactiveCollectionProgress) kept[name] = stars;
    CPlayerPrefs::SetString(COLLECTION_INACTIVE_DATA, engine::Dump(kept));
    CPlayerPrefs::SetString(COLLECTION_ACTIVE_DATA, engine::Dump(progress->ToJson()));
    CPlayerPrefs::Save();
}

void OMBPortraitCollectionController::OnProgressSeen() {
    if (!progress) return;
    // Takes back the flag OnStarsGained sets at an unlock; without the save a restart would bring
    // it back.
    progress->showUnlockedPortrait = false;
    SaveProgress();
}

void OMBPortraitCollectionController::OnEventStartSeen() {
    if (!progress) return;
    progress->hasStartedInstance = true;
    SaveProgress();
}

// ---- queries ----

int OMBPortraitCollectionController::UnlockedCount(const std::string& collection) const {
    KVPortraitDataController* data = Data();
    return data ? static_cast<int>(data->GetUnlockedPortraitsByCollection(collection).size()) : 0;
}

int OMBPortraitCollectionController::GetCollectionNextUnlockCost() const {
    // A cost of INT_MAX keeps an unlock out of reach when there is no event or no price table.
    if (!progress) return INT_MAX;
    return GetCollectionNextUnlockCost(progress->chosenCollection);
}

int OMBPortraitCollectionController::GetCollectionNextUnlockCost(const std::string& collection) const {
    const GameEcon* econ = Econ();
    if (!econ || econ->starsPerPortrait.empty()) return INT_MAX;
    const auto& table = econ->starsPerPortrait;
    const size_t n = static_cast<size_t>(UnlockedCount(collection));
    // The unlocked count is the index, and the last entry repeats: with prices 10, 20, 30, one
    // unlocked gives 20 and five unlocked give 30.
    return n >= table.size() ? table.back() : table[n];
}

int OMBPortraitCollectionController::GetCollectionPreviousUnlockCost(const std::string& collection) const {
    const int n = UnlockedCount(collection);
    if (n == 0) {
        engine::Log::Error("trying to get the unlock cost of a portrait when we've not unlocked any");
        return 0;
    }
    const GameEcon* econ = Econ();
    if (!econ || econ->starsPerPortrait.empty()) return 0;
    const auto& table = econ->starsPerPortrait;
    // The price of the portrait unlocked last, hence n - 1: with prices 10, 20, 30 and two
    // unlocked it is 20.
    const size_t previous = static_cast<size_t>(n - 1);
    return previous >= table.size() ? table.back() : table[previous];
}

int OMBPortraitCollectionController::GetCollectionCurrentProgress(const std::string& collection) const {
    // Reads the map SaveProgress fills, not progress, so it also answers for collections that are
    // not running.
    auto it = inactiveCollectionProgress.find(collection);
    return it == inactiveCollectionProgress.end() ? 0 : it->second;
}

std::string OMBPortraitCollectionController::GetNextUnlockedPortrait() const {
    if (!progress) return {};
    return GetNextUnlockedPortrait(progress->chosenCollection);
}

std::string OMBPortraitCollectionController::GetNextUnlockedPortrait(const std::string& collection) const {
    const GameEcon* econ = Econ();
    // The same index UnlockNextPortraitInCollection uses, so this names the portrait the next
    // unlock will add; the answer is empty once the collection has none left.
    const size_t n = static_cast<size_t>(UnlockedCount(collection));
    if (econ && n > econ->starsPerPortrait.size()) return {};
    auto asset = myEcon();
    const CollectionEcon* c = asset ? asset->Find(collection) : nullptr;
    if (!c || n >= c->progressPortraits.size()) return {};
    return c->progressPortraits[n];
}

std::string OMBPortraitCollectionController::GetCollectionRewardPotrait(const std::string& collection) const {
    auto asset = myEcon();
    const CollectionEcon* c = asset ? asset->Find(collection) : nullptr;
    if (!c || c->progressPortraits.empty()) return {};
    return c->progressPortraits.back();
}

std::string OMBPortraitCollectionController::GetCollectionBanner(const std::string& collection) const {
    auto asset = myEcon();
    const CollectionEcon* c = asset ? asset->Find(collection) : nullptr;
    return c ? c->banner : std::string();
}

engine::TimeSpan OMBPortraitCollectionController::GetTimeRemaining() {
    CheckAndUpdateCollection();
    // A negative span marks no event. A running one gives the time left: 47 hours into a 48-hour
    // run it is 1 hour.
    if (!progress) return -engine::TimeSpan(1, 1, 1, 1, 1);
    const GameEcon* econ = Econ();
    // The fallback of 48 must match the one in CheckAndUpdateCollection, or the countdown and the
    // actual end would differ.
    const int hours = econ ? econ->PortraitCollectionDurationHours : 48;
    return progress->collectionStartTime + engine::TimeSpan::FromHours(hours) - DateTimeCheat::UtcNow();
}
