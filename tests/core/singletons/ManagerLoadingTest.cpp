// Manager loading across scenes, and objects kept once per hierarchy path.
#include <gtest/gtest.h>

#include "core/app/KVManagerLoader.h"
#include "core/app/PersistentGameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "events/framework/KavelinEventsController.h"
#include "tests/core/singletons/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;

// Counts wake-ups in one class-wide counter, so a test can tell how many managers were made
// without holding any of them.
class CountedManager : public engine::Behaviour {
public:
    static inline int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

class PreservedManager : public engine::Behaviour {};

class ManagerLoadingTest : public singletons_test::GameTest {
protected:
    // The counter is static and keeps its value from one test to the next in the same process, so
    // it goes back to zero here, before a test can make a manager.
    void SetUp() override {
        GameTest::SetUp();
        CountedManager::awakes = 0;
        RegisterWith<CountedManager>("Test/Managers/Counted");
        // The tag is what sets this template apart from the counted one; because of it the manager
        // ends up at the root of the kept scene.
        RegisterWith<PreservedManager>("Test/Managers/Preserved", "PreserveInMinigames");
    }

    // A scene holding one loader with the given manager templates (empty path = empty slot).
    void RegisterLoaderScene(const std::string& scene, std::vector<std::string> paths) {
        // The paths are captured by value because the builder runs later, at LoadScene, when the
        // parameter no longer exists.
        SceneManager::RegisterScene(scene, [paths](engine::Scene&) {
            // The list is filled after AddComponent has returned, so these scenes rely on the
            // loader reading it only once the builder has got that far.
            auto& loader = GameObject::Create("Loader")
                               ->AddComponent<KVManagerLoader>();
            // An empty path still takes up a slot, which keeps the indexes in step with the
            // arguments: {"Test/Managers/Counted", ""} gives a null at index 1.
            for (const auto& p : paths)
                loader.managers.emplace_back(p.empty() ? nullptr : engine::Resources::LoadTemplate(p));
        });
    }
    void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        // Starts and pending destructions take effect while stepping, so checks made after Load
        // see the settled state.
        Step(2);
    }
};

// Both scenes list the same managers. The first loader moves to the kept scene and so outlives
// SceneA; the loader of SceneB finds the managers already made, creates nothing and goes away.
TEST_F(ManagerLoadingTest, FirstLoaderMakesTheManagersOnceAndLaterLoadersDestroyThemselves) {
    RegisterLoaderScene("SceneA", {"Test/Managers/Counted", "Test/Managers/Preserved"});
    RegisterLoaderScene("SceneB", {"Test/Managers/Counted", "Test/Managers/Preserved"});

    Load("SceneA");
    ASSERT_EQ(CountedManager::awakes, 1);
    auto loaders = engine::Object::FindObjectsOfType<KVManagerLoader>();
    ASSERT_EQ(loaders.size(), 1u);
    // A Ref turns false once its object is destroyed. The checks after the second load need that,
    // as a raw pointer could not tell.
    Ref<KVManagerLoader> first = loaders[0];
    EXPECT_EQ(first->gameObject().scene(), &SceneManager::keptScene());
    EXPECT_EQ(first->transform().parent(), nullptr);

    Ref<CountedManager> counted = engine::Object::FindObjectOfType<CountedManager>();
    Ref<PreservedManager> preserved = engine::Object::FindObjectOfType<PreservedManager>();
    ASSERT_TRUE(counted && preserved);
    EXPECT_EQ(counted->transform().parent(), &first->transform());
    // The tagged manager sits at the root of the kept scene, not under the loader.
    EXPECT_EQ(preserved->transform().parent(), nullptr);
    EXPECT_EQ(preserved->gameObject().scene(), &SceneManager::keptScene());

    Load("SceneB");
    // A second set of managers would have raised this to 2.
    EXPECT_EQ(CountedManager::awakes, 1);
    // One loader is left, and since first still holds, it is the one from SceneA.
    EXPECT_EQ(engine::Object::FindObjectsOfType<KVManagerLoader>().size(), 1u);
    EXPECT_TRUE(first);
    EXPECT_TRUE(counted);
    EXPECT_TRUE(preserved);
    EXPECT_EQ(engine::Object::FindObjectsOfType<PreservedManager>().size(), 1u);
    // With SceneA gone, the survivors can't simply be living on in their old scene.
    EXPECT_FALSE(SceneManager::IsLoaded("SceneA"));
}

// A null slot costs one error line and no more: index 0 is still made, and only index 1 is
// reported.
TEST_F(ManagerLoadingTest, EmptySlotIsLoggedAndSkipped) {
    RegisterLoaderScene("SceneA", {"Test/Managers/Counted", ""});
    Load("SceneA");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Missing Manager index: 1"));
    EXPECT_FALSE(log().Contains("Missing Manager index: 0"));
    EXPECT_EQ(CountedManager::awakes, 1);
}

// Follows the flag through a loader's life: false after waking, although the managers exist by
// then, true after the first step, and false again as soon as KillYourself returns.
TEST_F(ManagerLoadingTest, FlagIsSetWhenTheLoaderStartsAndKillYourselfClearsIt) {
    engine::Templates::Register("Test/Loader", [](GameObject& root) {
        root.AddComponent<KVManagerLoader>().managers = {engine::Resources::LoadTemplate("Test/Managers/Counted")};
    });
    GameObject* made = engine::Templates::Instantiate("Test/Loader");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CountedManager::awakes, 1);
    EXPECT_FALSE(KVManagerLoader::hasLoadedManagers);  // woken, not started
    Step();
    EXPECT_TRUE(KVManagerLoader::hasLoadedManagers);

    // Taken before KillYourself, because made may not be used once the next step has removed the
    // object.
    Ref<GameObject> loaderObject = made;
    made->GetComponent<KVManagerLoader>()->KillYourself();
    EXPECT_FALSE(KVManagerLoader::hasLoadedManagers);
    Step();
    EXPECT_FALSE(loaderObject);

    // With the flag cleared, the next loader makes the managers again.
    engine::Templates::Instantiate("Test/Loader");
    // The counter runs over the whole test: one wake-up from the first loader and one from this
    // one.
    EXPECT_EQ(CountedManager::awakes, 2);
}

// Works on the game's own loader template. A missing index message would mean a null slot in its
// list, and finding the events controller below a loader shows that the list was really worked
// through.
TEST_F(ManagerLoadingTest, SceneLoaderTemplateListsTheGameManagers) {
    ASSERT_NE(engine::Templates::Instantiate(KVManagerLoader::kLoaderTemplate), nullptr);
    Step();
    KavelinEventsController* events = KavelinEventsController::Instance();
    ASSERT_NE(events, nullptr);
    EXPECT_NE(events->GetComponentInParent<KVManagerLoader>(), nullptr);
    EXPECT_FALSE(log().Contains("Missing Manager index"));
}

// ---- kept objects ----

class PersistentTest : public singletons_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Templates::Register("Test/Keeper", [](GameObject& root) { root.AddComponent<PersistentGameObject>(); });
    }
};

// The key is the hierarchy path from before the rename. Both copies start out as "Keeper(Clone)",
// so the second one finds that entry and is destroyed, while the first is moved to the kept scene
// and gets the suffix.
TEST_F(PersistentTest, LaterCopiesAtTheSamePathAreDestroyed) {
    Ref<GameObject> first = engine::Templates::Instantiate("Test/Keeper");
    Ref<GameObject> second = engine::Templates::Instantiate("Test/Keeper");
    Step();
    ASSERT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(first->name(), "Keeper(Clone) (Persistent)");
    EXPECT_EQ(first->scene(), &SceneManager::keptScene());
    // The entry has no "(Persistent)" suffix. With it, the next clone, which starts without one,
    // would never match.
    EXPECT_EQ(PersistentGameObject::persistentObjects, std::vector<std::string>{"Keeper(Clone)"});

    // A destroyed duplicate leaves the survivor's entry, so a third copy goes too.
    Ref<GameObject> third = engine::Templates::Instantiate("Test/Keeper");
    Step();
    EXPECT_FALSE(third);
    EXPECT_TRUE(first);

    // Once the survivor is gone, its path is free again.
    engine::Destroy(first.get());
    // The survivor's entry is removed along with it, and the destruction takes effect in this
    // step.
    Step();
    EXPECT_TRUE(PersistentGameObject::persistentObjects.empty());
    Ref<GameObject> fourth = engine::Templates::Instantiate("Test/Keeper");
    Step();
    EXPECT_TRUE(fourth);
}

// The entry names the object that carries the component, "Tree(Clone)/Child", but it is the root
// that gets moved, renamed or, for a duplicate, destroyed.
TEST_F(PersistentTest, RootIsKeptWhenAsked) {
    engine::Templates::Register("Test/Tree", [](GameObject& root) {
        GameObject* child = GameObject::Create("Child", &root);
        child->AddComponent<PersistentGameObject>().makeRootPersistent = true;
    });
    Ref<GameObject> tree = engine::Templates::Instantiate("Test/Tree");
    Ref<GameObject> copy = engine::Templates::Instantiate("Test/Tree");
    Step();
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->scene(), &SceneManager::keptScene());
    EXPECT_EQ(tree->name(), "Tree(Clone) (Persistent)");
    EXPECT_EQ(PersistentGameObject::persistentObjects, std::vector<std::string>{"Tree(Clone)/Child"});
    EXPECT_FALSE(copy);  // the whole duplicate tree goes
}

// The child leaves its root before being kept, so only the child moves to the kept scene and takes
// the suffix; the nest stays behind empty.
TEST_F(PersistentTest, UnparentedChildIsKeptAtTheRoot) {
    engine::Templates::Register("Test/Nest", [](GameObject& root) {
        GameObject* child = GameObject::Create("Inner", &root);
        child->AddComponent<PersistentGameObject>().unparentFromRootOnStart = true;
    });
    Ref<GameObject> nest = engine::Templates::Instantiate("Test/Nest");
    Step();
    GameObject* inner = GameObject::Find("Inner (Persistent)");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->parent(), nullptr);
    EXPECT_EQ(inner->scene(), &SceneManager::keptScene());
    EXPECT_EQ(nest->transform().childCount(), 0);
}

}  // namespace
