#pragma once
// The portraits the player has unlocked, collection by collection. It keeps
// them in one preference record, reconciles them with the back-end once per
// run under a data-version rule, sends them back after every change, unlocks
// the next portrait of a collection for the collection event and grants
// portraits that other features give into "Special Rewards".
//
// The back-end knows collections and portraits only by their positions in
// the collections asset; everything on the device names them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "social/competition/PortraitCollectionEcon.h"

class KVPortraitDataController : public MonoSingleton<KVPortraitDataController> {
public:
    static constexpr const char* COLLECTION_KEY = "Portrait_Collection";
    static constexpr const char* ApiUrl = "/api/portrait_collections";
    static constexpr const char* VersionPP = "PP_PC_DV";
    // The preference record's key, under its older name.
    static constexpr const char* kRecordKey = COLLECTION_KEY;
    static constexpr const char* kSpecialRewards = "Special Rewards";
    static constexpr int kTimeoutSeconds = 20;

    // The version of the stored lists that makes them the master copy.
    static inline int DataVersion = 2;
    // A server reply was taken in during this run.
    static inline bool hasGottenServerData = false;

    // The collections asset; the manager template sets it, else the packaged one is read.
    std::shared_ptr<PortraitCollectionEcon> getEcon;
    // Unlocked portrait names per collection, in unlock order.
    std::map<std::string, std::vector<std::string>> progressData;
    bool versionUpToDate = false;
    bool hasInit = false;
    bool inRequest = false;
    // Run once after the next server reply has been taken in, then cleared.
    std::function<void()> OnDataUpdatedFromServer;

    // Loads (or makes fresh) lists and reads the data version; once.
    void Init();
    // The GET, unless one is in flight.
    void GetCollection();
    // The PUT of the local lists, once the stored version is current.
    void PutCollection();

    // Appends the collection's next portrait; answers its name, or "" (logged).
    std::string UnlockNextPortraitInCollection(const std::string& collection);

    // Grants a portrait into "Special Rewards": through the controller when
    // there is one, else into the stored record, which the controller reads
    // when it starts. A name already held is not granted again.
    static void SavePortraitToSpecialRewards(const std::string& portraitName, const std::string& trackingEvent);
    // Some unlocked name of the collection contains `compare`.
    static bool IsPortraitCollected(const std::string& collection, const std::string& compare);
    // The collection's unlocked names (the controller's, else the stored record's).
    static std::vector<std::string> UnlockedIn(const std::string& collection);

    std::vector<std::string> GetUnlockedPortraitsByCollection(const std::string& collection) const;
    std::vector<std::string> GetPortraitNamesByCollection(const std::string& collection) const;
    std::string GetLocalizedCollectionName(const std::string& collection) const;
    // The complete collections, in asset order.
    std::vector<std::string> GetFullyUnlockedCollections();
    // The list holds as many names as the asset's collection has portraits.
    bool IsCollectionFullyUnlocked(const std::string& collection) const;
    // Every unlocked name: the asset's collections in order, then any other list.
    std::vector<std::string> GetAllUnlockedPortraits() const;
    void SaveProgressData();

    // A reply's "portrait_collections" object: positions to names, then taken
    // in under the version rule.
    void TranslateFromServer(const engine::Json& serverData);
    // The local lists as positions per collection number.
    engine::Json TranslateForServer() const;
    // Both requests' replies.
    void requestResponse(const std::string& path, const std::shared_ptr<engine::Json>& reply);

    // The request paths for a player id (percent-encoded).
    static std::string GetPath(const std::string& playerId);
    static std::string PutPath(const std::string& playerId);

    static void ResetStatics();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    using Lists = std::map<std::string, std::vector<std::string>>;
    // The stored record when it is readable as lists of names.
    static bool LoadStored(Lists& out);
    static void WriteStored(const Lists& lists);

    int sceneLoadedToken_ = 0;
};
