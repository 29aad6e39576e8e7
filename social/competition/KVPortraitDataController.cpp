/*
 * Holds each collection's unlocked names in one map and writes the whole map to a preference
 * record when it changes. Start-up loads the asset, then the record, then asks the server; scene
 * loads repeat the request until a good reply has been taken in. Replies to both requests pass
 * through one handler, which turns positions into names and merges them only while the stored data
 * version is behind. Changes run the other way: a name is appended, saved on the device, then sent
 * as positions.
 */
#include "social/competition/KVPortraitDataController.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/SceneDictator.h"
#include "core/net/JsonApiRequester.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "trivia/progression/ZBLMissionsManager.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

void TrackNonCoin(const std::string& source, const std::string& type, const std::string& amount) {
    if (Player* player = App::Player()) player->TrackNonCoinReward(source, "", type, amount, nullptr);
}

}  // namespace

void KVPortraitDataController::ResetStatics() {
    hasGottenServerData = false;
    DataVersion = 2;
}

// ---- the stored record ----

bool KVPortraitDataController::LoadStored(Lists& out) {
    // False means there is no usable record: the text is missing, unparsable, an empty object, or
    // holds anything but arrays of strings. One bad entry rejects the record, and out may then
    // hold the lists read before it, so Init tests the result before using them.
    out.clear();
    const std::string text = CPlayerPrefs::GetString(COLLECTION_KEY);
    if (text.empty()) return false;
    bool ok = false;
    const engine::Json record = engine::ParseJson(text, &ok);
    if (!ok || !record.is_object() || record.empty()) return false;
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (!it.value().is_array()) return false;
        std::vector<std::string>& names = out[it.key()];
        for (const engine::Json& name : it.value()) {
            if (!name.is_string()) return false;
            names.push_back(name.get<std::string>());
        }
    }
    return true;
}

// Replaces the whole record, so a caller must pass every list it wants kept, not just the changed
// one.
void KVPortraitDataController::WriteStored(const Lists& lists) {
    engine::Json out = engine::Json::object();
    for (const auto& [collection, names] : lists) out[collection] = names;
    CPlayerPrefs::SetString(COLLECTION_KEY, engine::Dump(out));
    CPlayerPrefs::Save();
}

// ---- start-up ----

void KVPortraitDataController::InitMonoSingleton() {
    // The order matters: Init builds its lists from the asset, and the reply to GetCollection is
    // judged by versionUpToDate, which Init reads.
    if (!getEcon) getEcon = PortraitCollectionEcon::Load();
    Init();
    GetCollection();
    if (SceneDictator* dictator = SceneDictator::Instance()) {
        engine::Ref<KVPortraitDataController> self(this);
        sceneLoadedToken_ = dictator->OnSceneLoaded.Add([self](SceneType) {
            // A failed request leaves hasGottenServerData false, so the next scene load tries
            // again.
            if (self && !hasGottenServerData && !self->inRequest) self->GetCollection();
        });
    }
}

void KVPortraitDataController::OnDestroy() {
    if (sceneLoadedToken_ && SceneDictator::InstanceExists()) SceneDictator::Instance()->OnSceneLoaded.Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void KVPortraitDataController::Init() {
    if (hasInit) return;
    hasInit = true;
    Lists stored;
    if (!LoadStored(stored)) {
        // The bare operator[] below creates an empty list per collection. These entries are needed
        // because UnlockNextPortraitInCollection refuses a collection that has no key in
        // progressData.
        progressData.clear();
        if (getEcon)
            for (const CollectionEcon& c : getEcon->MyCollections) progressData[c.collectionName];
        SaveProgressData();
    } else {
        if (getEcon) {
            // A list for every collection of the asset; a list of a collection
            // the asset no longer has is dropped, the others kept.
            for (auto it = stored.begin(); it != stored.end();) {
                if (!getEcon->Find(it->first)) {
                    engine::Log::Warning("KVPortraitDataController: stored collection " + it->first +
                                         " is not in the asset, its list is dropped");
                    it = stored.erase(it);
                } else {
                    ++it;
                }
            }
            for (const CollectionEcon& c : getEcon->MyCollections) stored[c.collectionName];
        }
        progressData = std::move(stored);
    }
    // A missing preference counts as version 1, below the default DataVersion of 2, so such a
    // device merges the server's lists before it may send its own.
    versionUpToDate = engine::PlayerPrefs::GetInt(VersionPP, 1) >= DataVersion;
}

// ---- requests ----

std::string KVPortraitDataController::GetPath(const std::string& playerId) {
    // The id goes into the query here and into the path in PutPath; escaping keeps characters such
    // as & or / in it from being read as part of the request's structure.
    return std::string(ApiUrl) + "?id=" + engine::Encoding::UrlEscape(playerId);
}

std::string KVPortraitDataController::PutPath(const std::string& playerId) {
    return std::string(ApiUrl) + "/" + engine::Encoding::UrlEscape(playerId);
}

void KVPortraitDataController::GetCollection() {
    if (inRequest) return;
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    Player* player = App::Player();
    if (!requester || !player) return;
    // Set only after the checks above: set earlier, a return there would leave it true with no
    // reply to clear it, and later GETs would be refused.
    inRequest = true;
    engine::Ref<KVPortraitDataController> self(this);
    requester->DoGet(
        GetPath(player->id),
        [self](const std::string& path, const std::shared_ptr<engine::Json>& reply) {
            if (self) self->requestResponse(path, reply);
        },
        false, false, nullptr, kTimeoutSeconds);
}

void KVPortraitDataController::PutCollection() {
    engine::Json result = TranslateForServer();
    // The result is empty when there is no asset or none of its collections has a list; a
    // collection with nothing unlocked still gives an empty array and is sent. The version test
    // keeps lists that have not been merged from replacing the server's.
    if (result.empty() || !versionUpToDate) return;
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    Player* player = App::Player();
    if (!requester || !player) return;
    engine::Ref<KVPortraitDataController> self(this);
    requester->DoPut(
        PutPath(player->id), engine::Json{{"portrait_collections", std::move(result)}},
        [self](const std::string& path, const std::shared_ptr<engine::Json>& reply) {
            if (self) self->requestResponse(path, reply);
        },
        kTimeoutSeconds);
}

void KVPortraitDataController::requestResponse(const std::string&, const std::shared_ptr<engine::Json>& reply) {
    // Cleared first, so a failed or malformed reply still lets GetCollection run again.
    inRequest = false;
    // A reply without success set to true and a portrait_collections entry is dropped whole,
    // leaving the lists, the stored version and the pending notice untouched.
    if (!reply || !reply->is_object()) return;
    auto success = reply->find("success");
    if (success == reply->end() || !success->is_boolean() || !success->get<bool>()) return;
    auto lists = reply->find("portrait_collections");
    if (lists == reply->end()) return;
    TranslateFromServer(*lists);
}

void KVPortraitDataController::TranslateFromServer(const engine::Json& serverData) {
    Lists server;
    if (getEcon) {
        for (size_t i = 0; i < getEcon->MyCollections.size(); ++i) {
            const CollectionEcon& c = getEcon->MyCollections[i];
            // For example, {"1": [0, 2]} gives the asset's second collection, with portraits A, B,
            // C, the names A and C. The list is created before the checks, so it is simply empty
            // when the reply has nothing for that number.
            std::vector<std::string>& names = server[c.collectionName];
            if (!serverData.is_object()) continue;
            auto positions = serverData.find(std::to_string(i));
            if (positions == serverData.end() || !positions->is_array()) continue;
            for (const engine::Json& p : *positions) {
                int position = -1;
                if (!p.is_number_integer() || !engine::AsInt(p, position)) continue;
                if (position < 0 || position >= static_cast<int>(c.progressPortraits.size())) continue;
                names.push_back(c.progressPortraits[static_cast<size_t>(position)]);
            }
        }
    }
    // With a current version this block is skipped and the server's names are not used: the
    // device's lists stand.
    if (!versionUpToDate) {
        engine::PlayerPrefs::SetInt(VersionPP, DataVersion);
        engine::PlayerPrefs::Save();
        // The server's lists and whatever this device unlocked or was granted
        // before the reply came: per collection in asset order, then names the
        // asset does not list, so nothing held is lost.
        Lists merged;
        for (const CollectionEcon& c : getEcon ? getEcon->MyCollections : std::vector<CollectionEcon>{}) {
            const std::vector<std::string>& fromServer = server[c.collectionName];
            const std::vector<std::string>& local = progressData[c.collectionName];
            std::vector<std::string>& names = merged[c.collectionName];
            // Walking the asset gives its order and drops repeats. Asset A, B, C, D with A, C from
            // the server and B, X held locally gives A, B, C here; the next loop adds X.
            for (const std::string& name : c.progressPortraits)
                if (!name.empty() && !Contains(names, name) && (Contains(fromServer, name) || Contains(local, name)))
                    names.push_back(name);
            for (const std::string& name : local)
                if (!Contains(names, name)) names.push_back(name);
        }
        for (auto& [collection, names] : progressData)
            if (!merged.count(collection)) merged[collection] = names;
        progressData = std::move(merged);
        SaveProgressData();
    }
    if (OnDataUpdatedFromServer) {
        // Moved out and cleared before the call, so the function runs once and may set a new one
        // for a later reply. It runs after the merge because OMBPortraitCollectionController draws
        // a collection from these lists.
        std::function<void()> notice = std::move(OnDataUpdatedFromServer);
        OnDataUpdatedFromServer = nullptr;
        notice();
    }
    hasGottenServerData = true;
}

engine::Json KVPortraitDataController::TranslateForServer() const {
    engine::Json out = engine::Json::object();
    if (!getEcon) return out;
    for (size_t i = 0; i < getEcon->MyCollections.size(); ++i) {
        const CollectionEcon& c = getEcon->MyCollections[i];
        auto list = progressData.find(c.collectionName);
        if (list == progressData.end()) continue;
        // Positions follow asset order, not unlock order, and a held name the asset does not list
        // is left out. Since only numbers are sent, reordering the asset's collections or
        // portraits would change what data already on the server means.
        engine::Json positions = engine::Json::array();
        for (size_t j = 0; j < c.progressPortraits.size(); ++j)
            if (!c.progressPortraits[j].empty() && Contains(list->second, c.progressPortraits[j]))
                positions.push_back(static_cast<int>(j));
        out[std::to_string(i)] = std::move(positions);
    }
    return out;
}

// ---- changes ----

std::string KVPortraitDataController::UnlockNextPortraitInCollection(const std::string& collection) {
    auto list = progressData.find(collection);
    if (list == progressData.end()) {
        engine::Log::Error(fmt::format("KVPortraitDataController progressData !contain key: {0}", collection));
        return {};
    }
    const CollectionEcon* econ = getEcon ? getEcon->Find(collection) : nullptr;
    if (!econ) {
        engine::Log::Error(fmt::format("KVPortraitDataController myEcon is null key: {0}", collection));
        return {};
    }
    // The number of names held is the index of the next portrait: with 3 held,
    // progressPortraits[3] is unlocked. At the asset's length there is no next one.
    const size_t n = list->second.size();
    if (n >= econ->progressPortraits.size()) {
        engine::Log::Error(fmt::format("KVPortraitDataController unlockedPortraits >= myEcon.progressPortraits {0}",
                                       collection));
        return {};
    }
    const std::string name = econ->progressPortraits[n];
    list->second.push_back(name);
    SaveProgressData();
    ZBLMissionsManager::EarnCurrency(GoalType::EARN_USER_PORTRAIT, 1);
    TrackNonCoin("Portrait Complete", "", "");
    if (IsCollectionFullyUnlocked(collection)) TrackNonCoin("Portrait Collection Complete", "", "");
    PutCollection();
    return name;
}

void KVPortraitDataController::SavePortraitToSpecialRewards(const std::string& portraitName,
                                                            const std::string& trackingEvent) {
    KVPortraitDataController* self = Instance();
    if (!self || !self->getEcon) {
        // No controller (or no asset) yet: the stored record keeps the grant.
        Lists stored;
        // With a controller but no asset, its own map is the base and is updated below too;
        // otherwise its next save would write the record without this grant.
        if (self) stored = self->progressData;
        else LoadStored(stored);
        std::vector<std::string>& names = stored[kSpecialRewards];
        if (Contains(names, portraitName)) return;
        TrackNonCoin(trackingEvent, "Portrait", portraitName);
        names.push_back(portraitName);
        if (self) self->progressData = stored;
        WriteStored(stored);
        return;
    }
    auto list = self->progressData.find(kSpecialRewards);
    const CollectionEcon* econ = self->getEcon->Find(kSpecialRewards);
    if (list == self->progressData.end() || !econ) return;
    // A repeat would fill the count-based "full" test and refuse later grants.
    if (Contains(list->second, portraitName)) return;
    // Tracking follows all the tests, so a refused grant is not reported.
    if (list->second.size() >= econ->progressPortraits.size()) return;
    TrackNonCoin(trackingEvent, "Portrait", portraitName);
    list->second.push_back(portraitName);
    self->SaveProgressData();
    self->PutCollection();
}

void KVPortraitDataController::SaveProgressData() { WriteStored(progressData); }

// ---- queries ----

std::vector<std::string> KVPortraitDataController::UnlockedIn(const std::string& collection) {
    if (KVPortraitDataController* self = Instance()) return self->GetUnlockedPortraitsByCollection(collection);
    Lists stored;
    LoadStored(stored);
    auto it = stored.find(collection);
    return it == stored.end() ? std::vector<std::string>{} : it->second;
}

// A substring match: "Fox" is found in "Fox_02". An empty compare matches any name, so it only
// tells whether the collection has one.
bool KVPortraitDataController::IsPortraitCollected(const std::string& collection, const std::string& compare) {
    for (const std::string& name : UnlockedIn(collection))
        if (name.find(compare) != std::string::npos) return true;
    return false;
}

std::vector<std::string> KVPortraitDataController::GetUnlockedPortraitsByCollection(const std::string& collection) const {
    auto it = progressData.find(collection);
    return it == progressData.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> KVPortraitDataController::GetPortraitNamesByCollection(const std::string& collection) const {
    const CollectionEcon* c = getEcon ? getEcon->Find(collection) : nullptr;
    return c ? c->progressPortraits : std::vector<std::string>{};
}

std::string KVPortraitDataController::GetLocalizedCollectionName(const std::string& collection) const {
    const CollectionEcon* c = getEcon ? getEcon->Find(collection) : nullptr;
    if (!c) return collection;
    return Localization::Localize(c->collectionLocKey, collection);
}

std::vector<std::string> KVPortraitDataController::GetFullyUnlockedCollections() {
    // Lets a call made before the start-up see the stored lists; Init returns at once if it has
    // already run.
    if (progressData.empty()) Init();
    std::vector<std::string> out;
    if (!getEcon) return out;
    // Compares names, where IsCollectionFullyUnlocked compares counts: a list of three with one
    // name from outside the asset's three passes the count but is not complete here. An empty list
    // is skipped, even for a collection without portraits.
    for (const CollectionEcon& c : getEcon->MyCollections) {
        auto list = progressData.find(c.collectionName);
        if (list == progressData.end() || list->second.empty()) continue;
        bool all = true;
        for (const std::string& name : c.progressPortraits)
            if (!Contains(list->second, name)) {
                all = false;
                break;
            }
        if (all) out.push_back(c.collectionName);
    }
    return out;
}

bool KVPortraitDataController::IsCollectionFullyUnlocked(const std::string& collection) const {
    auto list = progressData.find(collection);
    const CollectionEcon* c = getEcon ? getEcon->Find(collection) : nullptr;
    if (list == progressData.end() || !c) return false;
    return list->second.size() >= c->progressPortraits.size();
}

std::vector<std::string> KVPortraitDataController::GetAllUnlockedPortraits() const {
    std::vector<std::string> all;
    std::vector<std::string> done;
    if (getEcon)
        for (const CollectionEcon& c : getEcon->MyCollections) {
            // The done list stops a collection name that stands twice in the asset from adding its
            // names twice, and tells the second loop which lists are already in. A portrait held
            // in two collections still appears twice.
            if (Contains(done, c.collectionName)) continue;
            done.push_back(c.collectionName);
            auto list = progressData.find(c.collectionName);
            if (list != progressData.end()) all.insert(all.end(), list->second.begin(), list->second.end());
        }
    for (const auto& [collection, names] : progressData)
        if (!Contains(done, collection)) all.insert(all.end(), names.begin(), names.end());
    return all;
}
