/*
 * Wraps a title's behaviour so that a test can choose the active scene and read back the windows
 * the behaviour asked for. MakeTitle builds only the wrapped behaviour; StartTitle also sets the
 * title number, drops the economy, makes a player and installs both player and behaviour in App,
 * for tests that depend on that shared state. StoreTest adds its recording tracker to the
 * TrackerManager singleton in SetUp and removes it in TearDown, so events from code under test end
 * up in tracker.events.
 */
#pragma once
// Title behaviours with a settable active scene and recorded window requests,
// a recording tracker, a player of the title's class and the stand-ins the
// store rules consult.
#include <memory>
#include <string>
#include <vector>

#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "core/persistence/WordPlayer.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "framework/behaviour/BKVMetaGameBehavior.h"
#include "framework/behaviour/CVNMetaGameBehavior.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/HVSMetaGameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/OMBMetaGameBehavior.h"
#include "framework/behaviour/WDMMetaGameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "services/KVFreeHintPopup.h"
#include "services/Tracker.h"
#include "tests/framework/FrameworkFixture.h"
#include "titles/answers/CVNPlayer.h"
#include "titles/phrase/OMBPlayer.h"

namespace store_test {

struct TrackedEvent {
    std::string name;
    engine::Json data;
};

class RecordingTracker : public Tracker {
public:
    RecordingTracker() {
        // The names are registered through AddEvent, but trackEvent below does not consult them:
        // it records whatever name it is given.
        for (const char* name : {"Coins Spent", "Gems Spent", "Golden Currency Spent", "coin_spent2000",
                                 "coin_spent3000", "coin_spent4000"})
            AddEvent(name);
    }
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        events.push_back({eventName, data});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }
    // Holds the events in the order they were sent. It is not cleared by StartTitle, so a test
    // that starts several titles sees their events together.
    std::vector<TrackedEvent> events;
};

// A window request as the behaviour made it.
struct WindowRequest {
    std::string type;
    bool flyout;
    bool showNext;
    // Null unless the requested type was KVFreeHintPopup. The pointer does not own the popup and
    // is good only while its game object lives.
    KVFreeHintPopup* popup;
};

// What a probed behaviour saw and answers.
struct SceneProbe {
    // A test that needs the game scene must set this after the title is made, since a new probe
    // starts in the lobby.
    SceneType scene = SceneType::Lobby;
    std::vector<WindowRequest> requests;
};

// The title behaviour in a chosen scene; window requests make bare popups.
template <class Base>
class InScene : public Base, public SceneProbe {
public:
    using Base::ShowUGUIFlyOut;
    using Base::ShowUGUIMonolith;

    SceneType getActiveSceneType() const override { return scene; }
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool showNext) override { return Open(type, false, showNext); }
    MXRWindow* ShowUGUIFlyOut(const std::string& type, bool showNext) override { return Open(type, true, showNext); }

private:
    // Records the request before returning, even when no window is made. For a type other than
    // KVFreeHintPopup the behaviour gets null back.
    MXRWindow* Open(const std::string& type, bool flyout, bool showNext) {
        KVFreeHintPopup* popup = nullptr;
        if (type == "KVFreeHintPopup") popup = &engine::GameObject::Create(type)->AddComponent<KVFreeHintPopup>();
        requests.push_back({type, flyout, showNext, popup});
        return popup;
    }
};

struct ProbedTitle {
    std::shared_ptr<MetaGameBehavior> meta;
    SceneProbe* probe = nullptr;
};

template <class T>
ProbedTitle Probed() {
    auto meta = std::make_shared<InScene<T>>();
    // The probe pointer is taken while the full type is still known, because MetaGameBehavior has
    // no link to SceneProbe. It points into the object that meta owns, so it must not outlive the
    // last shared pointer.
    SceneProbe* probe = meta.get();
    return {meta, probe};
}

// Each title's behaviour class by title number; 0 is the base.
inline ProbedTitle MakeTitle(int title) {
    switch (title) {
        case 17: return Probed<ZBLMetaGameBehavior>();
        case 19: return Probed<OMBMetaGameBehavior>();
        case 23: return Probed<CVNMetaGameBehavior>();
        case 24: return Probed<WDMMetaGameBehavior>();
        case 25: return Probed<HVSMetaGameBehavior>();
        case 26: return Probed<BKVMetaGameBehavior>();
        // A number without a class of its own also lands here and gets the base behaviour, with no
        // error.
        default: return Probed<MetaGameBehavior>();
    }
}

inline std::shared_ptr<Player> MakePlayer(int title) {
    switch (title) {
        case 19: return std::make_shared<OMBPlayer>();
        case 23: return std::make_shared<CVNPlayer>();
        default: return std::make_shared<WordPlayer>();
    }
}

class StoreTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        TrackerManager::Instance()->addTracker(&tracker);
    }
    void TearDown() override {
        // The manager holds the address of a member of this fixture, so the tracker has to come
        // off before the fixture is destroyed.
        TrackerManager::Instance()->removeTracker(&tracker);
        App::player.reset();
        FrameworkTest::TearDown();
    }

    // The title runs with a fresh economy, a new player of its class and its behaviour.
    ProbedTitle StartTitle(int title, int coins = 1000, int level = 10) {
        SetTitle(title);
        // Dropping the economy keeps settings made for one title from carrying over when a test
        // starts several. Changes to the economy or the player therefore belong after StartTitle.
        App::myGameEcon.reset();
        App::player = MakePlayer(title);
        App::player->credits = coins;
        App::player->SetLevel(level);
        ProbedTitle t = MakeTitle(title);
        App::getBehavior()->metaGameBehavior = t.meta;
        return t;
    }

    RecordingTracker tracker;
};

}  // namespace store_test
