/*
 * Checks when components get their callbacks and how the object tree behaves. Recorder components
 * write entries such as "A:Awake" to a shared Journal as the engine calls them, and tests compare
 * the Journal with the expected order. A table covers the plain sequences; single tests then cover
 * references, destruction, exceptions and worker threads, followed by hierarchy, lookup and type
 * names. The Journal outlives a single test, so it is cleared before a comparison, either by the
 * fixture or by the test itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/base/MainThread.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

using Strings = std::vector<std::string>;

// act drives a running engine, and expected is the whole Journal left at its end. An act that
// clears the Journal halfway expects only what follows.
struct LifecycleCase {
    const char* name;
    std::function<void(Engine&)> act;
    Strings expected;
};

// The table's lambdas are not members of a fixture, so they step through the engine they are
// handed.
void StepOf(Engine& e, int n = 1) { e.RunFrames(n); }

// Each lambda becomes a function taking Engine&, so its auto& parameter is the engine. Entries
// without a colon are markers pushed by the act itself, to show which callbacks ran inside a call
// and which came later.
const LifecycleCase kCases[] = {
    {"CreatedActive",
     [](auto& t) {
         GameObject::Create("a")->AddComponent<Recorder>("A");
         StepOf(t);
     },
     {"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}},
    {"Deactivated",
     [](auto& t) {
         auto* go = GameObject::Create("a");
         go->AddComponent<Recorder>("A");
         StepOf(t);
         Journal().clear();
         // OnDisable runs inside this call, ahead of the marker. The frame that follows adds
         // nothing for an inactive object.
         go->SetActive(false);
         Journal().push_back("after SetActive");
         StepOf(t);
     },
     {"A:OnDisable", "after SetActive"}},
    {"Reactivated",
     [](auto& t) {
         auto* go = GameObject::Create("a");
         go->AddComponent<Recorder>("A");
         StepOf(t);
         go->SetActive(false);
         StepOf(t);
         Journal().clear();
         // Awake and Start belong to the component's first activation and do not come again;
         // OnEnable does.
         go->SetActive(true);
         StepOf(t);
     },
     {"A:OnEnable", "A:Update", "A:LateUpdate"}},
    {"DestroyedInAwake",
     [](auto& t) {
         // The object is marked before its first frame. OnEnable still runs, but Start and Update
         // are skipped, and the closing pair follows when the object is removed.
         GameObject::Create("a")->AddComponent<Recorder>("A", [](Recorder& r) { Destroy(&r.gameObject()); });
         StepOf(t, 2);
     },
     {"A:Awake", "A:OnEnable", "A:OnDisable", "A:OnDestroy"}},
    {"DestroyedDuringUpdate",
     [](auto& t) {
         auto& r = GameObject::Create("a")->AddComponent<Recorder>("A");
         r.onUpdate = [](Recorder& self) { Destroy(&self.gameObject()); };
         // The second frame shows that nothing is called after OnDestroy.
         StepOf(t, 2);
     },
     // Once marked for destruction an object gets no further frame callbacks.
     {"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:OnDisable", "A:OnDestroy"}},
    {"ChildOfInactiveParent",
     [](auto& t) {
         auto* parent = GameObject::Create("p");
         parent->SetActive(false);
         GameObject::Create("c", parent)->AddComponent<Recorder>("C");
         StepOf(t);
         Journal().push_back("activate");
         // The child is active itself, but its parent held it back, so even Awake waited. Awake
         // and OnEnable follow the "activate" marker.
         parent->SetActive(true);
         StepOf(t);
     },
     {"activate", "C:Awake", "C:OnEnable", "C:Start", "C:Update", "C:LateUpdate"}},
    {"DeactivatingParentDisablesActiveChildrenParentFirst",
     [](auto& t) {
         auto* p = GameObject::Create("p");
         p->AddComponent<Recorder>("P");
         GameObject::Create("c1", p)->AddComponent<Recorder>("C1");
         auto* c2 = GameObject::Create("c2", p);
         // Switched off before it gets its component, c2 never wakes. It therefore has no
         // OnDisable to give when the parent goes inactive.
         c2->SetActive(false);
         c2->AddComponent<Recorder>("C2");
         StepOf(t);
         Journal().clear();
         p->SetActive(false);
     },
     {"P:OnDisable", "C1:OnDisable"}},
    {"DisabledBehaviourWakesButWaitsForEnable",
     [](auto& t) {
         auto* go = GameObject::Create("a");
         go->SetActive(false);
         auto& r = go->AddComponent<Recorder>("A");
         // Disabled while the object is inactive, so before Awake can run. Awake needs only an
         // active object; OnEnable and Start also need the component to be enabled, and so wait
         // for the marker.
         r.SetEnabled(false);
         go->SetActive(true);
         StepOf(t);
         Journal().push_back("enable");
         r.SetEnabled(true);
         StepOf(t);
     },
     {"A:Awake", "enable", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}},
    {"DestroyedComponentOnly",
     [](auto& t) {
         auto* go = GameObject::Create("a");
         auto& a = go->AddComponent<Recorder>("A");
         go->AddComponent<Recorder>("B");
         StepOf(t);
         Journal().clear();
         // Destroy only marks the component. A misses this frame's update at once, but its closing
         // callbacks come after B's LateUpdate. The object and B live on.
         Destroy(&a);
         StepOf(t);
     },
     {"B:Update", "B:LateUpdate", "A:OnDisable", "A:OnDestroy"}},
    {"NeverActiveObjectIsDestroyedSilently",
     [](auto& t) {
         auto* go = GameObject::Create("a");
         go->SetActive(false);
         go->AddComponent<Recorder>("A");
         // Awake never ran, so there is no OnDisable or OnDestroy to match it.
         Destroy(go);
         StepOf(t);
     },
     {}},
};

class LifecycleTable : public engine::testing::EngineTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTable, CallbackOrder) {
    // Entries of an earlier test would otherwise come first in the comparison.
    Journal().clear();
    GetParam().act(engine());
    EXPECT_EQ(Journal(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Core, LifecycleTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Lifecycle : public engine::testing::EngineTest {
protected:
    // The base set-up runs first, then the Journal starts empty for the test body.
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
};

TEST_F(Lifecycle, RefReadsNullFromTheFrameAfterDestroy) {
    auto* go = GameObject::Create("a");
    auto& r = go->AddComponent<Recorder>("A");
    Ref<GameObject> goRef(go);
    Ref<Recorder> compRef(r);
    // A reference to a derived type converts to one of its base and follows the same object, so it
    // must go null along with the others.
    Ref<Behaviour> baseRef = compRef;
    Step();
    Destroy(go);
    EXPECT_TRUE(goRef) << "still there until the end of the frame";
    EXPECT_TRUE(go->markedForDestroy());
    Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(compRef == nullptr);
    // bound() still tells that the reference was given a target, even though that target is gone.
    EXPECT_TRUE(goRef.bound());
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& spawner = GameObject::Create("s")->AddComponent<Recorder>("S");
    spawner.onUpdate = [](Recorder& self) {
        // Without the check on the frame count, S would add another component in every update.
        if (Time::frameCount() == 1) self.gameObject().AddComponent<Recorder>("N");
    };
    Step();
    Strings frame1 = Journal();
    // N wakes inside S's Update but gets neither Update nor LateUpdate in this frame, as it has
    // not started yet.
    EXPECT_EQ(frame1, (Strings{"S:Awake", "S:OnEnable", "S:Start", "S:Update", "N:Awake", "N:OnEnable",
                               "S:LateUpdate"}));
    Journal().clear();
    Step();
    // Start comes ahead of all updates of the frame, so N:Start precedes even S:Update.
    EXPECT_EQ(Journal(), (Strings{"N:Start", "S:Update", "N:Update", "S:LateUpdate", "N:LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsCreatedInStartStartTheSameFrame) {
    auto& r = GameObject::Create("a")->AddComponent<Recorder>("A");
    // The pass over waiting starts also takes up components added while it runs. B is therefore
    // started before the first update of the frame.
    r.onStart = [](Recorder&) { GameObject::Create("b")->AddComponent<Recorder>("B"); };
    Step();
    EXPECT_EQ(Journal(), (Strings{"A:Awake", "A:OnEnable", "A:Start", "B:Awake", "B:OnEnable", "B:Start",
                                  "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(Lifecycle, ExceptionsInCallbacksAreLoggedAndTheFrameGoesOn) {
    auto& bad = GameObject::Create("bad")->AddComponent<Recorder>("X");
    bad.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    GameObject::Create("good")->AddComponent<Recorder>("G");
    Step(2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "G:Update"), 2);
    // X throws once in each of the two frames. G is created after X and still gets both of its
    // updates.
    EXPECT_EQ(log().Count(LogLevel::Exception), 2u);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "boom"));
    // The log entry names the callback as well as the message.
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "Update"));
}

TEST_F(Lifecycle, DestroyImmediateRunsCallbacksInsideTheCall) {
    auto* go = GameObject::Create("a");
    GameObject::Create("child", go)->AddComponent<Recorder>("C");
    Ref<GameObject> ref(go);
    // The child woke and was enabled when its component was added; clearing here leaves only what
    // DestroyImmediate causes.
    Journal().clear();
    DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Journal(), (Strings{"C:OnDisable", "C:OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyUsesScaledTime) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 29 / 60 is about 0.483 s, still short of the 0.5 s delay.
    Step(29);
    EXPECT_TRUE(ref);
    Step(1);  // 30 frames of 1/60 s
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyInOnDestroyIsHandledTheSameFrame) {
    auto* other = GameObject::Create("other");
    Ref<GameObject> otherRef(other);
    auto& r = GameObject::Create("a")->AddComponent<Recorder>("A");
    // The callback holds a Ref by value and asks for the pointer only when it runs. It runs during
    // the removal of a, so a single Step is enough only if that pass also handles objects marked
    // along the way.
    r.onDestroy = [otherRef](Recorder&) { Destroy(otherRef.get()); };
    Destroy(&r.gameObject());
    Step();
    EXPECT_FALSE(otherRef);
}

TEST_F(Lifecycle, AddingATransformSubclassReplacesItInPlace) {
    // A local subclass of Transform is enough to trigger the replacement.
    struct Rect : Transform {};
    auto* parent = GameObject::Create("p");
    auto* first = GameObject::Create("first", parent);
    auto* go = GameObject::Create("mid", parent);
    GameObject::Create("last", parent);
    auto* kid = GameObject::Create("kid", go);
    go->transform().SetLocalPosition({1, 2, 3});
    // Taken before the swap. It goes null because the old transform is really replaced by another
    // object, not converted; code that keeps a Transform reference across such a call has to fetch
    // it again.
    Ref<Transform> oldT(go->transform());
    Rect& rt = go->AddComponent<Rect>();
    EXPECT_EQ(&go->transform(), &rt);
    EXPECT_FALSE(oldT);
    // The transform counts as a component, and the old one is gone, so the count stays at 1.
    EXPECT_EQ(go->componentCount(), 1);
    EXPECT_EQ(rt.localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(rt.parent(), &parent->transform());
    // The object keeps its place between "first" at 0 and "last" at 2 instead of moving to the
    // end.
    EXPECT_EQ(rt.GetSiblingIndex(), 1);
    EXPECT_EQ(rt.GetChild(0), &kid->transform());
    // Both directions are checked: the new transform lists the child, and the child points to the
    // new transform.
    EXPECT_EQ(kid->transform().parent(), &rt);
    EXPECT_EQ(parent->transform().GetChild(0), &first->transform());
    EXPECT_EQ(&go->AddComponent<Rect>(), &rt) << "a second transform of the same kind is the same one";
}

TEST_F(Lifecycle, DestroyingTheTransformIsRefused) {
    auto* go = GameObject::Create("a");
    // An object cannot be without its transform, so the request is logged as an error and the
    // component stays.
    Destroy(&go->transform());
    Step();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "transform"));
    EXPECT_EQ(go->componentCount(), 1);
}

TEST_F(Lifecycle, WorkerThreadsJoinedAtOnceAndPostedWorkRunsInTheFrame) {
    // A start-up component's worker: it touches no object, only posts back.
    auto& r = GameObject::Create("app")->AddComponent<Recorder>("App");
    Ref<Recorder> ref(r);
    int computed = 0;
    std::thread worker([&computed, ref] {
        computed = 42;
        MainThread::Post([ref] {
            // Runs on the main thread in a later frame, by which time the component may have been
            // destroyed, so the reference is tested first.
            if (ref) ref->SetName("ready");
        });
    });
    // The join orders the worker's write to computed before the read below. It also means the work
    // is already posted when the name is checked, so "app" shows that posted work waits for the
    // frame.
    worker.join();
    EXPECT_EQ(computed, 42);
    EXPECT_EQ(r.name(), "app");
    Step();
    EXPECT_EQ(r.name(), "ready");
}

// ---- hierarchy, finding, types ----

class Hierarchy : public engine::testing::EngineTest {};

// Empty types for the lookup tests. SpecialMarker derives from Marker so that searches by base
// type can be checked.
struct Marker : Behaviour {};
struct SpecialMarker : Marker {};

TEST_F(Hierarchy, ComponentsInChildrenComeInDepthFirstSiblingOrder) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* a1 = GameObject::Create("a1", a);
    auto* b = GameObject::Create("b", root);
    auto* hidden = GameObject::Create("hidden", root);
    for (auto* g : {root, a, a1, b, hidden}) g->AddComponent<Marker>();
    hidden->SetActive(false);
    // Makes sibling order differ from creation order, so the expected lists can only come from the
    // tree.
    b->transform().SetAsFirstSibling();

    auto names = [](const std::vector<Marker*>& ms) {
        Strings out;
        for (auto* m : ms) out.push_back(m->name());
        return out;
    };
    // a1 follows directly after its parent a, since a branch is finished before the next sibling.
    // The inactive object is left out unless the argument is true.
    EXPECT_EQ(names(root->GetComponentsInChildren<Marker>()), (Strings{"root", "b", "a", "a1"}));
    EXPECT_EQ(names(root->GetComponentsInChildren<Marker>(true)), (Strings{"root", "b", "a", "a1", "hidden"}));
    // The starting object gets no exception: being inactive, it is skipped in its own search.
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(hidden->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(a1->GetComponentInParent<Transform>(), &a1->transform());
    // The search upwards starts with the object itself: a1, a and root make 3.
    EXPECT_EQ(a1->GetComponentsInParent<Marker>().size(), 3u);
}

TEST_F(Hierarchy, VersionMovesOnWithEveryChangeOfTheTreeOnly) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", root);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The rows run in order on the same objects and build on each other. Enabling needs the
    // component added earlier, and "same layer again" is no change only because the layer was
    // already set to 5. Moving or removing a row can alter the result of later ones.
    const Case cases[] = {
        {"object made", [&] { GameObject::Create("c", root); }, true},
        {"deactivated", [&] { a->SetActive(false); }, true},
        {"activated", [&] { a->SetActive(true); }, true},
        {"reordered", [&] { b->transform().SetAsFirstSibling(); }, true},
        {"reparented", [&] { b->transform().SetParent(&a->transform()); }, true},
        {"component added", [&] { a->AddComponent<Marker>(); }, true},
        {"component disabled", [&] { a->GetComponent<Marker>()->SetEnabled(false); }, true},
        {"component enabled", [&] { a->GetComponent<Marker>()->SetEnabled(true); }, true},
        {"component destroyed", [&] { Object::DestroyImmediate(a->GetComponent<Marker>()); }, true},
        {"layer set", [&] { a->SetLayer(5); }, true},
        {"tag set", [&] { a->SetTag("Player"); }, true},
        {"object destroyed", [&] { Object::DestroyImmediate(b); }, true},
        {"moved", [&] { a->transform().SetLocalPosition({1, 2, 3}); }, false},
        {"renamed", [&] { a->SetName("a2"); }, false},
        {"same layer again", [&] { a->SetLayer(5); }, false},
        {"same tag again", [&] { a->SetTag("Player"); }, false},
        {"active again", [&] { a->SetActive(true); }, false},
    };
    for (const Case& c : cases) {
        uint64_t before = GameObject::hierarchyVersion();
        c.change();
        // Compared for difference only, since one change may move the version by more than one.
        EXPECT_EQ(GameObject::hierarchyVersion() != before, c.moves) << c.what;
    }
}

TEST_F(Hierarchy, GetComponentMatchesExactAndDerivedTypes) {
    auto* go = GameObject::Create("a");
    auto& special = go->AddComponent<SpecialMarker>();
    EXPECT_EQ(go->GetComponent<Marker>(), &special);
    EXPECT_EQ(go->GetComponent<SpecialMarker>(), &special);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponents<Behaviour>().size(), 1u);
    // The derived component satisfies the request, so nothing is added and the count stays at 2:
    // the transform and the marker.
    EXPECT_EQ(&go->GetOrAddComponent<Marker>(), &special);
    EXPECT_EQ(go->componentCount(), 2);
}

TEST_F(Hierarchy, FindByNamePathAndTag) {
    auto* canvas = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("Panel", canvas);
    auto* ok = GameObject::Create("Ok Button", panel);
    ok->SetTag("Confirm");
    auto* off = GameObject::Create("Off", panel);
    off->SetActive(false);

    EXPECT_EQ(canvas->transform().Find("Panel/Ok Button"), &ok->transform());
    EXPECT_EQ(canvas->transform().Find("Panel/Off"), &off->transform()) << "Transform::Find sees inactive children";
    EXPECT_EQ(canvas->transform().Find("Panel/Nope"), nullptr);
    // A bare name matches at any depth, here two levels below the root.
    EXPECT_EQ(GameObject::Find("Ok Button"), ok);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Ok Button"), ok);
    // With a leading slash the path starts at a root object.
    EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
    EXPECT_EQ(GameObject::Find("Off"), nullptr) << "GameObject::Find sees active objects only";
    EXPECT_EQ(GameObject::FindWithTag("Confirm"), ok);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Confirm").size(), 1u);
    EXPECT_EQ(ok->transform().GetPath(), "Canvas/Panel/Ok Button");
}

TEST_F(Hierarchy, FindObjectsOfTypeCoversKeptObjectsAndInactiveOnRequest) {
    auto* kept = GameObject::Create("kept");
    kept->AddComponent<Marker>();
    // Moves the object to the kept scene, which the search has to cover as well.
    DontDestroyOnLoad(kept);
    auto* off = GameObject::Create("off");
    off->AddComponent<SpecialMarker>();
    off->SetActive(false);
    EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 1u);
    // The inactive object carries a SpecialMarker, which counts as a Marker, so both objects are
    // found.
    EXPECT_EQ(Object::FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(Object::FindObjectOfType<SpecialMarker>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<SpecialMarker>(true), nullptr);
    EXPECT_EQ(kept->scene(), &SceneManager::keptScene());
}

TEST_F(Hierarchy, SetParentKeepsWorldPlacementOrLocalValues) {
    auto* a = GameObject::Create("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    auto* b = GameObject::Create("b");
    b->transform().SetLocalPosition({14, 4, 0});

    // Passing true keeps the world placement and works out local values: (14 - 10) / 2 = 2 and 4 /
    // 2 = 2. The local scale becomes 1 / 2 = 0.5 to cancel the parent's scale of 2.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_EQ(b->transform().localPosition(), (Vector3{2, 2, 0}));
    EXPECT_EQ(b->transform().position(), (Vector3{14, 4, 0}));
    EXPECT_EQ(b->transform().localScale(), (Vector3{0.5f, 0.5f, 1}));

    auto* c = GameObject::Create("c");
    c->transform().SetLocalPosition({1, 1, 0});
    // Passing false keeps the local values and lets the world position change: 10 + 1 * 2 = 12 and
    // 0 + 1 * 2 = 2.
    c->transform().SetParent(&a->transform(), false);
    EXPECT_EQ(c->transform().localPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(c->transform().position(), (Vector3{12, 2, 0}));
    EXPECT_EQ(a->transform().InverseTransformPoint(c->transform().position()), (Vector3{1, 1, 0}));

    // The scaled offset (2, 2) turned by 90 degrees becomes (-2, 2). Added to the parent's (10, 0)
    // it gives (8, 2).
    a->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Vector3 p = c->transform().position();
    EXPECT_NEAR(p.x, 8, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);

    // c is a child of a, so this request and the next would each close a loop in the tree. Both
    // are refused and a remains a root.
    c->transform().SetParent(&c->transform());
    a->transform().SetParent(&c->transform());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "descendant"));
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(Hierarchy, ReparentingUnderAnInactiveParentDeactivates) {
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* go = GameObject::Create("go");
    go->AddComponent<Recorder>("R");
    Journal().clear();
    // OnDisable runs inside this call. The object's own active flag stays true, so only the parent
    // holds it back.
    go->transform().SetParent(&off->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(Journal(), (Strings{"R:OnDisable"}));
}

TEST_F(Hierarchy, SiblingIndexMovesAndClamps) {
    auto* p = GameObject::Create("p");
    auto* a = GameObject::Create("a", p);
    auto* b = GameObject::Create("b", p);
    auto* c = GameObject::Create("c", p);
    // The order goes from a, b, c to c, a, b. Index 99 is then clamped to the last place, 2, which
    // gives c, b, a, and moving b to the end gives c, a, b.
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0), &c->transform());
    a->transform().SetSiblingIndex(99);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
    b->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(2), &b->transform());
    EXPECT_EQ(p->transform().childCount(), 3);
    // An index past the last child yields null instead of failing.
    EXPECT_EQ(p->transform().GetChild(3), nullptr);
}

TEST_F(Hierarchy, TypeRegistryAddsAndFindsByName) {
    TypeRegistry::Register<Marker>("Marker");
    TypeRegistry::Register<SpecialMarker>("SpecialMarker");
    auto* go = GameObject::Create("a");
    // Creates the component from its registered name alone. An unregistered name, as below, gives
    // null and an error that quotes it.
    Component* c = AddComponentByName(*go, "SpecialMarker");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->TypeName(), "SpecialMarker");
    EXPECT_EQ(go->GetComponentByName("Marker"), c) << "found through its base type's name";
    EXPECT_EQ(AddComponentByName(*go, "Nope"), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Nope"));
    EXPECT_EQ(go->transform().TypeName(), "Transform");
    // The registry is reached through static calls and not through the test's engine, so the names
    // are removed here to keep them out of other tests.
    TypeRegistry::Clear();
}

}  // namespace
