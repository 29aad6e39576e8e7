// The four singleton bases: lookup, duplicates, self-made objects and quitting.
#include <gtest/gtest.h>

#include "core/app/Singletons.h"
#include "core/util/LoadTimer.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/singletons/GameFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;

// The counter rises when an instance claims the class-wide slot, not at every wake-up, so a
// rejected duplicate leaves it unchanged.
class SceneSingle : public MonoSingleton<SceneSingle> {
public:
    static inline int inits = 0;
    void InitMonoSingleton() override { ++inits; }
};

// Found by a scene search, but never claims the instance itself.
class QuietSceneSingle : public SceneSingle {
protected:
    // Hides the base Awake, which would otherwise claim the instance. The object can then be
    // reached only by searching.
    void Awake() override {}
};

class SelfMade : public MonoSingletonSelfGenerating<SelfMade> {};

// Records whether Awake had already run when AwakeLogic was called.
class TestHandler : public DefaultHandler<TestHandler> {
public:
    int awakeLogicCalls = 0;
    bool awakeSeen = false;
    bool awakeBeforeLogic = false;
    void AwakeLogic() override {
        ++awakeLogicCalls;
        // Copied at the moment of the call; reading awakeSeen afterwards would say nothing about
        // the order.
        awakeBeforeLogic = awakeSeen;
    }

protected:
    void Awake() override { awakeSeen = true; }
};

class FromTemplate : public MonoSingletonInstantiateFromResources<FromTemplate> {};

class SingletonsTest : public singletons_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Static, so the count of an earlier test would carry over.
        SceneSingle::inits = 0;
    }
    template <class T>
    static T* Make(const std::string& name) {
        // The component has woken by the time this returns. Tests that read Instance() or the log
        // straight afterwards depend on it.
        return &GameObject::Create(name)->AddComponent<T>();
    }
};

// The first failed lookup sets searchedFailed, and from then on Instance() returns null without
// searching. What ends this is an object claiming the slot as it wakes: the quiet one doesn't, the
// woken one does.
TEST_F(SingletonsTest, SceneSingletonSearchesOnceThenWaitsForItsObjectToWake) {
    EXPECT_EQ(SceneSingle::Instance(), nullptr);
    EXPECT_TRUE(SceneSingle::searchedFailed);

    // A search now would find this object; the failed search is not repeated.
    Make<QuietSceneSingle>("Quiet");
    EXPECT_EQ(SceneSingle::Instance(), nullptr);

    SceneSingle* woken = Make<SceneSingle>("Woken");
    EXPECT_EQ(SceneSingle::Instance(), woken);
    EXPECT_EQ(SceneSingle::inits, 1);
}

// The newcomer gives way, never the holder. It logs the warning while waking, but is gone only
// after the next step, and it never reaches InitMonoSingleton, so the count stays at 1.
TEST_F(SingletonsTest, DuplicateSceneSingletonWarnsAndDestroysItself) {
    SceneSingle* first = Make<SceneSingle>("First");
    Ref<SceneSingle> second = Make<SceneSingle>("Second");
    EXPECT_TRUE(log().Contains(LogLevel::Warning,
                               "Second - Another instance of this MonoSingleton already exists (First)"));
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(SceneSingle::Instance(), first);
    EXPECT_EQ(SceneSingle::inits, 1);
}

// A reference to a destroyed object reads as null, so Instance() returns null and the next object
// to wake can claim the slot as if it were the first.
TEST_F(SingletonsTest, DestroyedSceneSingletonCountsAsNone) {
    SceneSingle* first = Make<SceneSingle>("First");
    engine::Destroy(&first->gameObject());
    Step();
    EXPECT_EQ(SceneSingle::Instance(), nullptr);
    SceneSingle* next = Make<SceneSingle>("Next");  // no duplicate warning for a gone instance
    EXPECT_EQ(SceneSingle::Instance(), next);
    EXPECT_FALSE(log().Contains("Another instance"));
}

// Instance() creates the object when none exists, returns the same one while it lives, and makes a
// new one after it has been destroyed.
TEST_F(SingletonsTest, SelfGeneratingMakesItsObjectOnFirstUseAndAfterDestruction) {
    EXPECT_FALSE(SelfMade::InstanceExists());
    SelfMade* made = SelfMade::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "SelfMade_(self-generated)");
    EXPECT_EQ(made->gameObject().scene(), engine::SceneManager::GetActiveScene());  // not kept
    EXPECT_TRUE(SelfMade::InstanceExists());
    EXPECT_EQ(SelfMade::Instance(), made);

    engine::Destroy(&made->gameObject());
    Step();
    EXPECT_FALSE(SelfMade::InstanceExists());
    SelfMade* again = SelfMade::Instance();
    ASSERT_NE(again, nullptr);
    // Comparing again with made would prove nothing, since a new object may be given the freed
    // address; the count shows that exactly one exists.
    EXPECT_EQ(engine::Object::FindObjectsOfType<SelfMade>().size(), 1u);
}

// When the search finds several, the last one is used, the error lists them all by index, and none
// is created or destroyed.
TEST_F(SingletonsTest, SelfGeneratingTakesAnExistingOneAndReportsSeveral) {
    Make<SelfMade>("A");
    SelfMade* b = Make<SelfMade>("B");
    EXPECT_EQ(SelfMade::Instance(), b);  // the last one found
    // The whole list is a single log entry with line breaks inside, unlike the handlers, which log
    // an entry per instance.
    EXPECT_TRUE(log().Contains(LogLevel::Error,
                               "default : SelfMade found: 2 (more details below)\n instances[0] = A\n instances[1] = B : "));
    EXPECT_EQ(engine::Object::FindObjectsOfType<SelfMade>().size(), 2u);  // none made
}

// Everything happens within the first Instance() call: the object is made, Awake runs as the
// component is added, and AwakeLogic follows once. A second call returns the held handler and
// doesn't run AwakeLogic again.
TEST_F(SingletonsTest, HandlerIsMadeAndWokenAtOnce) {
    TestHandler* handler = TestHandler::Instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->name(), "[HANDLER] TestHandler (self-generated)");
    EXPECT_EQ(handler->awakeLogicCalls, 1);
    EXPECT_TRUE(handler->awakeBeforeLogic);
    EXPECT_EQ(TestHandler::Instance(), handler);
    EXPECT_EQ(handler->awakeLogicCalls, 1);
}

// AwakeLogic belongs to the path that creates a handler, so one found by the search doesn't get
// the call, even though it becomes the instance.
TEST_F(SingletonsTest, SeveralHandlersAreReportedOneLinePerInstance) {
    Make<TestHandler>("H1");
    TestHandler* h2 = Make<TestHandler>("H2");
    EXPECT_EQ(TestHandler::Instance(), h2);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "default : NA : TestHandler found: 2"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "default : NA : instances[0] = H1"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "default : NA : instances[1] = H2"));
    EXPECT_EQ(h2->awakeLogicCalls, 0);  // found, not made
}

// The handler is destroyed after the shutdown so that Instance() has nothing left to return.
// Without the quitting flag it would build a new object at this point.
TEST_F(SingletonsTest, HandlerCreatesNothingAfterQuit) {
    Ref<TestHandler> handler = TestHandler::Instance();
    ASSERT_TRUE(handler);
    engine().Shutdown();
    EXPECT_TRUE(TestHandler::isQuitting);
    // Removes the object on the spot, without waiting for a step.
    engine::DestroyImmediate(&handler->gameObject());
    EXPECT_EQ(TestHandler::Instance(), nullptr);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<TestHandler>().empty());
    EXPECT_EQ(SelfMade::Instance(), nullptr);  // no self-made object while quitting either
}

// ---- built from a template ----

struct TemplateCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits or underscores.
    const char* label;
    std::vector<std::string> registered;  // template paths present
    const char* expectedTag;               // the tag of the template used; null: none found
};

class FromTemplateTest : public SingletonsTest, public ::testing::WithParamInterface<TemplateCase> {};

// Each template is tagged with its own path, so the tag of the created object tells which one was
// used. The order is the title's folder, then the same folder with the title as a suffix, then
// Prefabs.
TEST_P(FromTemplateTest, LooksForTheTemplateInOrder) {
    const TemplateCase& c = GetParam();
    for (const auto& path : c.registered) RegisterWith<FromTemplate>(path, path);
    FromTemplate* made = FromTemplate::Instance();
    if (!c.expectedTag) {
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(log().Contains(LogLevel::Error, "Could not find Prefabs/FromTemplate in resources."));
        // The checks below dereference made, so the case without a template has to end here.
        return;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().tag(), c.expectedTag);
    EXPECT_EQ(made->name(), "FromTemplate Singleton (self-instantiated)");
    EXPECT_EQ(FromTemplate::Instance(), made);
    EXPECT_EQ(engine::Object::FindObjectsOfType<FromTemplate>().size(), 1u);
    // The creation is timed.
    ASSERT_TRUE(LoadTimer::InstanceExists());
    ASSERT_EQ(LoadTimer::Instance()->loadTimes.size(), 1u);
    // A backward search starting at position 0 can match only at the very start, so this tests the
    // prefix and leaves the measured time after the comma open.
    EXPECT_EQ(LoadTimer::Instance()->loadTimes[0].rfind("CreateSingleton<FromTemplate>, ", 0), 0u);
}

// The first three cases each remove the path that won before: with all three present the game
// folder wins, without it the suffixed name, and then Prefabs. The last two end in an error, one
// of them although another title's folder has a template of that name.
INSTANTIATE_TEST_SUITE_P(
    Order, FromTemplateTest,
    ::testing::Values(
        TemplateCase{"GameFolder",
                     {"game/TestGame/FromTemplate", "game/TestGame/FromTemplate_TestGame", "Prefabs/FromTemplate"},
                     "game/TestGame/FromTemplate"},
        TemplateCase{"TitleSuffix",
                     {"game/TestGame/FromTemplate_TestGame", "Prefabs/FromTemplate"},
                     "game/TestGame/FromTemplate_TestGame"},
        TemplateCase{"Packaged", {"Prefabs/FromTemplate"}, "Prefabs/FromTemplate"},
        TemplateCase{"NotUnderTheGameFolder", {"game/Other/FromTemplate"}, nullptr},
        TemplateCase{"Missing", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// The scene is searched before a template is instantiated; a count of 1 shows that the registered
// one was left alone.
TEST_F(SingletonsTest, TemplateSingletonPrefersAnExistingObject) {
    RegisterWith<FromTemplate>("Prefabs/FromTemplate");
    FromTemplate* existing = Make<FromTemplate>("Existing");
    EXPECT_EQ(FromTemplate::Instance(), existing);
    EXPECT_EQ(engine::Object::FindObjectsOfType<FromTemplate>().size(), 1u);
}

// Here the template is found but carries no FromTemplate, so the error speaks of a failed creation
// and not of a missing prefab, and later callers get null.
TEST_F(SingletonsTest, TemplateWithoutTheComponentIsNotHeld) {
    RegisterEmpty("Prefabs/FromTemplate");
    EXPECT_EQ(FromTemplate::Instance(), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "MonoSingletonInstantiateFromResources<FromTemplate> could not be created!"));
}

TEST_F(SingletonsTest, ResetClearsEveryClassWideInstance) {
    Make<SceneSingle>("First");
    TestHandler::Instance();
    // Set by hand, which puts the flag in place without shutting the engine down.
    TestHandler::isQuitting = true;
    SingletonStatics::ResetAll();
    EXPECT_FALSE(SceneSingle::_Instance.bound());
    EXPECT_FALSE(SceneSingle::searchedFailed);
    EXPECT_FALSE(TestHandler::_Instance.bound());
    EXPECT_FALSE(TestHandler::isQuitting);
}

}  // namespace
