#pragma once
// Portrait collections on the trivia title without a network: a small asset
// (collections "A", "B", ... with portraits "a0" to "a11", and a three-name
// "Special Rewards"), the data controller and the event controller started on
// it, replies handed to the controller as the request layer would.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "core/app/TrackerManager.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/PortraitCollectionEcon.h"
#include "tests/social/competition/PortraitAssets.h"
#include "tests/support/RecordingTracker.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"

namespace portrait_test {

using engine::Json;

class PortraitTest : public trivia_test::TriviaTest {
protected:
    void SetUp() override {
        TriviaTest::SetUp();
        engine::Log::SetEcho(false);
        TrackerManager::Instance()->addTracker(&tracker);
        KVPortraitDataController::ResetStatics();
        SetLevel(10);
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
        TriviaTest::TearDown();
    }

    // The data controller woken on `asset` (it loads the stored lists then).
    KVPortraitDataController& Data(std::shared_ptr<PortraitCollectionEcon> asset) {
        engine::GameObject* go = engine::GameObject::Create("KVPortraitDataController");
        go->SetActive(false);
        KVPortraitDataController& d = go->AddComponent<KVPortraitDataController>();
        d.getEcon = std::move(asset);
        go->SetActive(true);
        return d;
    }
    // The event controller, started.
    OMBPortraitCollectionController& Event(engine::Random* random = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("OMBPortraitCollectionController");
        go->SetActive(false);
        OMBPortraitCollectionController& e = go->AddComponent<OMBPortraitCollectionController>();
        e.random = random;
        go->SetActive(true);
        Step(1);
        return e;
    }
    // An event running on `collection` from now.
    static void RunEvent(OMBPortraitCollectionController& e, const std::string& collection, int stars) {
        OMBPortraitProgress p;
        p.collectionStartTime = engine::DateTime::UtcNow();
        p.chosenCollection = collection;
        p.starsCollected = stars;
        e.currentProgress(p);
    }
    static void Reply(KVPortraitDataController& d, const std::string& json) {
        d.requestResponse(KVPortraitDataController::ApiUrl, std::make_shared<Json>(engine::ParseJson(json)));
    }
    static void Unlock(KVPortraitDataController& d, const std::string& collection, int count) {
        for (int i = 0; i < count; ++i) ASSERT_FALSE(d.UnlockNextPortraitInCollection(collection).empty());
    }
    static Json Stored() {
        return engine::ParseJson(CPlayerPrefs::GetString(KVPortraitDataController::COLLECTION_KEY));
    }
    int NonCoin(const std::string& source) const {
        int n = 0;
        for (const Json& data : tracker.Of("NonCoin Award")) n += engine::GetString(data, "Source") == source;
        return n;
    }

    hbtest::RecordingTracker tracker;
};

}  // namespace portrait_test
