// Against the stand-in back-end: the first sync's "pp_e" decides the popup
// queue's mode; an absent key keeps it.
#include <httplib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/app/NotificationCenter.h"
#include "core/net/ServerHandler.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "tests/framework/BackendFixture.h"

namespace {

using engine::Json;

// Where the key is present, "before" is the opposite of "after", so a knob that was ignored fails
// the case. With the key absent they are equal, since the mode has to stay.
struct KnobCase {
    const char* name;
    const char* value;  // null: the key is absent
    bool before, after;
};

class KnobBackendTest : public framework_test::BackendFrameworkTest, public ::testing::WithParamInterface<KnobCase> {};

TEST_P(KnobBackendTest, FirstSyncSetsTheMode) {
    const KnobCase& c = GetParam();
    std::ifstream in(hbtest::BackendProcess::DefaultKnobsFile());
    Json knobs = engine::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    Json& section = knobs["zezi_daraplay"];
    // Erased first, so the "Absent" case lacks the key even if the default file has one. The rest
    // of the section is sent as the file gives it.
    section.erase("pp_e");
    if (c.value) section["pp_e"] = c.value;
    httplib::Client client(backend.Host(), backend.Port());
    auto res = client.Put("/test/knobs", engine::Dump(Json{{"zezi_daraplay", section}}), "application/json");
    // Checked before the status, because a request that got no response has none to read.
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;

    NotificationCenter::RegisterHandler<framework_test::SyncCounter>("OnServerSync", &framework_test::SyncCounter::Heard);
    // Loaded only after the back-end took the knobs, so the first sync already reads the changed
    // section.
    engine::SceneManager::LoadScene("Bootstrap");
    ASSERT_TRUE(StepUntil([] { return PopupPriorityQueue::Instance() != nullptr && App::initialServerCallDone; }))
        << "no popup queue or no first sync";
    Step(2);
    // The mode before the next answer, which then reads the knob again.
    PopupPriorityQueue* queue = PopupPriorityQueue::Instance();
    // Overwrites whatever the first sync decided, so only a later answer can bring the mode to
    // "after".
    queue->IsActive = c.before;
    auto& listener = engine::GameObject::Create("framework_test::SyncCounter")->AddComponent<framework_test::SyncCounter>();
    // The wait below reads this counter through a reference, so it has to survive a scene change.
    engine::Object::DontDestroyOnLoad(&listener.gameObject());
    NotificationCenter::DefaultCenter()->AddObserver(&listener, "OnServerSync");
    ServerHandler* sync = ServerHandler::Instance();
    ASSERT_NE(sync, nullptr);
    // The request is repeated on every try, since a single one could be the one that is dropped.
    // The counter began listening after the first sync, so one notification is enough.
    ASSERT_TRUE(StepUntil([&] {
        sync->RequestDataFlush(false, false);  // dropped while one is in flight
        return listener.heard >= 1;
    })) << "no second sync";
    // If the queue had been replaced meanwhile, the mode set above would have gone with the old
    // one and the check would prove nothing.
    ASSERT_EQ(PopupPriorityQueue::Instance(), queue);
    EXPECT_EQ(queue->IsActive, c.after);
}

// The case's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PpE, KnobBackendTest,
                         ::testing::Values(KnobCase{"Absent", nullptr, true, true},
                                           KnobCase{"TrueText", "True", false, true},
                                           KnobCase{"One", "1", true, false}),
                         [](const ::testing::TestParamInfo<KnobCase>& info) { return std::string(info.param.name); });

}  // namespace
