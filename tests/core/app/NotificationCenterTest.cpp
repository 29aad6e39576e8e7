// The message bus: registration, delivery by name, pruning and delayed posts.
#include <gtest/gtest.h>

#include "core/app/NotificationCenter.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/app/AppFixture.h"

namespace {

using app_test::Listener;
using engine::GameObject;

// Drives the shared notification bus with small components whose Heard methods count, add or
// remove observers while a post is under way. Two registrations are needed before anything
// arrives: RegisterHandler ties a component type and a message name to a method, and AddObserver
// puts an object on that name's list. A post then walks the list, calls the handlers on each
// listed object and drops entries whose object is gone. Listener, from the shared fixture, records
// each delivery and the sender's name.
class Second : public engine::Behaviour {
public:
    int calls = 0;
    void Heard(const Notification&) { ++calls; }
};

// Registers `late` for the same message while a post is being delivered.
class Recruiter : public engine::Behaviour {
public:
    // Not owned. It is cleared after the first use, so a second post does not add the same
    // component again.
    engine::Component* late = nullptr;
    void Heard(const Notification& n) {
        if (late) NotificationCenter::DefaultCenter()->AddObserver(late, n.name);
        late = nullptr;
    }
};

// Stops observing from inside its own handler, as a one-shot observer does.
class Quitter : public engine::Behaviour {
public:
    int calls = 0;
    void Heard(const Notification& n) {
        ++calls;
        // The list loses this entry while the post is still walking it.
        NotificationCenter::DefaultCenter()->RemoveObserver(this, n.name);
    }
};

class BusTest : public app_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Listener::RegisterFor("Ping");
        // Handlers belong to a component type and a name together. An object whose components have
        // none for "Ping" can be listed but hears nothing.
        NotificationCenter::RegisterHandler<Second>("Ping", &Second::Heard);
        NotificationCenter::RegisterHandler<Recruiter>("Ping", &Recruiter::Heard);
        NotificationCenter::RegisterHandler<Quitter>("Ping", &Quitter::Heard);
        bus = NotificationCenter::DefaultCenter();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(bus, nullptr);
    }
    static Listener& NewListener(const std::string& name) { return GameObject::Create(name)->AddComponent<Listener>(); }
    NotificationCenter* bus = nullptr;
};

TEST_F(BusTest, SharedBusIsOneKeptObject) {
    EXPECT_EQ(NotificationCenter::DefaultCenter(), bus);
    EXPECT_EQ(bus->gameObject().name(), "Default Notification Center");
    // A second bus object removes itself; the shared one survives scene loads.
    GameObject::Create("Stray")->AddComponent<NotificationCenter>();
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Other");
    // Gives the scene load and the stray bus's removal of itself time to happen before the count.
    Step(2);
    EXPECT_EQ(engine::Object::FindObjectsOfType<NotificationCenter>().size(), 1u);
    EXPECT_EQ(NotificationCenter::DefaultCenter(), bus);
}

TEST_F(BusTest, RegisteringTwiceDeliversOnce) {
    Listener& l = NewListener("L");
    bus->AddObserver(&l, "Ping");
    bus->AddObserver(&l, "Ping");
    bus->PostNotification(nullptr, "Ping");
    EXPECT_EQ(l.frames.size(), 1u);
    // The second registration adds no entry, so the single delivery comes from the list itself and
    // not from filtering during the post.
    EXPECT_EQ(bus->ObserverCount("Ping"), 1);
}

TEST_F(BusTest, UnobservedOrEmptyNamesCreateNoList) {
    bus->PostNotification(nullptr, "Nobody");
    // Posting must not create a list as a side effect. An empty name is refused on both sides,
    // even when an observer is offered for it.
    EXPECT_FALSE(bus->HasList("Nobody"));
    Listener& l = NewListener("L");
    bus->AddObserver(&l, "");
    bus->PostNotification(nullptr, "");
    EXPECT_FALSE(bus->HasList(""));
    EXPECT_TRUE(l.frames.empty());
}

TEST_F(BusTest, EveryComponentWithAHandlerHearsIt) {
    GameObject* go = GameObject::Create("Both");
    Listener& l = go->AddComponent<Listener>();
    Second& s = go->AddComponent<Second>();
    GameObject* deaf = GameObject::Create("Deaf");
    // Only the Listener is registered, yet Second hears the post as well: delivery goes to the
    // observer's whole object, not just to the component that was passed in.
    bus->AddObserver(&l, "Ping");
    bus->AddObserver(deaf->GetComponentAt(0), "Ping");  // an object without a handler ignores it
    bus->PostNotification(&s, "Ping");
    EXPECT_EQ(l.frames.size(), 1u);
    EXPECT_EQ(s.calls, 1);
    // Stops the test before the index below could read past an empty vector.
    ASSERT_EQ(l.senders.size(), 1u);
    EXPECT_EQ(l.senders[0], "Both");
}

TEST_F(BusTest, DestroyedObserverIsSkippedAndPruned) {
    Listener& a = NewListener("A");
    Listener& b = NewListener("B");
    bus->AddObserver(&a, "Ping");
    bus->AddObserver(&b, "Ping");
    bus->PostNotification(nullptr, "Ping");
    engine::Destroy(&a.gameObject());
    Step();
    EXPECT_EQ(bus->ObserverCount("Ping"), 2);  // still listed until a post walks past it
    bus->PostNotification(nullptr, "Ping");
    // b has heard both posts, one before and one after a's destruction, so dropping the dead entry
    // did not cost it a delivery.
    EXPECT_EQ(b.frames.size(), 2u);
    EXPECT_EQ(bus->ObserverCount("Ping"), 1);
}

TEST_F(BusTest, ObserverAddedDuringDeliveryIsCalledInTheSamePass) {
    GameObject* go = GameObject::Create("Recruiter");
    Recruiter& r = go->AddComponent<Recruiter>();
    Listener& late = NewListener("Late");
    r.late = &late;
    bus->AddObserver(&r, "Ping");
    bus->PostNotification(nullptr, "Ping");
    // The list grows from one entry to two during the walk, and the newcomer still gets the very
    // post that added it. A walk that fixed its length at the start would leave this at zero.
    EXPECT_EQ(late.frames.size(), 1u);
    EXPECT_EQ(bus->ObserverCount("Ping"), 2);
}

TEST_F(BusTest, AnObserverLeavingDuringDeliveryDoesNotCostTheNextOneThePost) {
    Quitter& q = GameObject::Create("Quitter")->AddComponent<Quitter>();
    Listener& after = NewListener("After");
    // The order matters. Quitter holds place 0 and After place 1; when Quitter leaves, After
    // slides to place 0, and a walk moving straight on to place 1 would miss it.
    bus->AddObserver(&q, "Ping");
    bus->AddObserver(&after, "Ping");
    bus->PostNotification(nullptr, "Ping");
    EXPECT_EQ(q.calls, 1);
    EXPECT_EQ(after.frames.size(), 1u);
    EXPECT_EQ(bus->ObserverCount("Ping"), 1);
    bus->PostNotification(nullptr, "Ping");
    // The second post reaches only After, so Quitter's count stays at one while After's goes to
    // two.
    EXPECT_EQ(q.calls, 1);
    EXPECT_EQ(after.frames.size(), 2u);
}

TEST_F(BusTest, RemovingTheLastObserverDropsTheName) {
    Listener& l = NewListener("L");
    bus->AddObserver(&l, "Ping");
    bus->RemoveObserver(&l, "Ping");
    // The name itself goes with its last observer, not just the entry. Registering again later
    // starts a fresh list that works as before.
    EXPECT_FALSE(bus->HasList("Ping"));
    bus->PostNotification(nullptr, "Ping");
    EXPECT_TRUE(l.frames.empty());
    bus->AddObserver(&l, "Ping");  // a new list
    bus->PostNotification(nullptr, "Ping");
    EXPECT_EQ(l.frames.size(), 1u);
}

TEST_F(BusTest, SenderFilterIsIgnored) {
    Listener& l = NewListener("L");
    Second& other = GameObject::Create("Other")->AddComponent<Second>();
    Second& expected = GameObject::Create("Expected")->AddComponent<Second>();
    // The third argument names one sender, but it does not narrow delivery. All three posts
    // arrive, and the one without a sender is recorded with an empty name.
    bus->AddObserver(&l, "Ping", &expected);
    bus->PostNotification(&other, "Ping");
    bus->PostNotification(&expected, "Ping");
    bus->PostNotification(nullptr, "Ping");
    EXPECT_EQ(l.senders, (std::vector<std::string>{"Other", "Expected", ""}));
}

TEST_F(BusTest, DelayedPostWaitsScaledTime) {
    Listener& l = NewListener("L");
    bus->AddObserver(&l, "Ping");
    // At half speed a delay of 0.5 takes a full second of running. After 0.9 only 0.45 has passed
    // on the scaled clock, so nothing is due; after 1.1 it is 0.55 and the post has gone out.
    engine::Time::SetTimeScale(0.5f);
    bus->PostNotificationDelayed(nullptr, "Ping", nullptr, 0.5f);
    RunFor(0.9);
    EXPECT_TRUE(l.frames.empty());
    RunFor(0.2);
    EXPECT_EQ(l.frames.size(), 1u);
}

TEST_F(BusTest, DelayedPostOfAGoneBusIsNeverDelivered) {
    Listener& l = NewListener("L");
    bus->AddObserver(&l, "Ping");
    bus->PostNotificationDelayed(nullptr, "Ping", nullptr, 0.5f);
    // The waiting post belongs to the bus object and ends with it. The run that follows is twice
    // the delay, so a surviving post would have shown up.
    engine::Destroy(&bus->gameObject());
    RunFor(1.0);
    EXPECT_TRUE(l.frames.empty());
}

TEST_F(BusTest, DataTravelsWithTheMessage) {
    struct Reader : engine::Behaviour {
        std::string value;
        // Data is optional, so a handler has to test the pointer before reading from it.
        void Heard(const Notification& n) { value = n.data ? (*n.data)["e"].get<std::string>() : "none"; }
    };
    NotificationCenter::RegisterHandler<Reader>("Data", &Reader::Heard);
    Reader& r = GameObject::Create("R")->AddComponent<Reader>();
    bus->AddObserver(&r, "Data");
    bus->PostNotification(nullptr, "Data", std::make_shared<engine::Json>(engine::Json{{"e", "boom"}}));
    EXPECT_EQ(r.value, "boom");
    // A ready-made Notification without data goes through the same delivery. The value turns from
    // "boom" to "none", so nothing of the earlier message's data is carried over.
    bus->PostNotification(Notification(nullptr, "Data"));
    EXPECT_EQ(r.value, "none");
}

}  // namespace
