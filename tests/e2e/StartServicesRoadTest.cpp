// What starts with the game, over three launches of one device: the consent
// question asked once without holding up the lobby, the connectivity probe at
// start and a minute later, and the update popup once the back-end names a
// newer version. Every step is photographed under e2e-shots/start-services/.
#include <httplib.h>

#include <string>
#include <vector>

#include "core/app/GDPRHelper.h"
#include "core/app/KVUpdatePromptPopup.h"
#include "core/app/NotificationCenter.h"
#include "core/app/UpdatePrompt.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/ui/controls/Button.h"
#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"
#include "services/DeviceIdPlugin.h"
#include "tests/e2e/MainRoadFixture.h"

namespace e2e {
namespace {

using engine::Json;

constexpr const char* kStoreUrl = "https://store.example.org/tallowmere/update";

// For each connectivity announcement, the game time its probe started: the
// answer itself may take any time on a busy machine.
class ProbeTimes : public engine::Behaviour {
public:
    static inline std::vector<double>* sink = nullptr;
    void Heard(const Notification& note) {
        auto* pinger = dynamic_cast<NetworkConnectivityPinger*>(note.sender.get());
        if (sink && pinger) sink->push_back(engine::Time::timeAsDouble() - pinger->time_accum);
    }
};

class StartServicesRoad : public DeviceTest {
protected:
    StartServicesRoad() { road = "start-services"; }

    void Control(const std::string& method, const std::string& path, const Json& body) {
        httplib::Client c(backend.Host(), backend.Port());
        auto res = method == "PUT" ? c.Put(path, engine::Dump(body), "application/json")
                                   : c.Post(path, engine::Dump(body), "application/json");
        ASSERT_TRUE(res) << method << " " << path;
        ASSERT_EQ(res->status, 200) << res->body;
    }

    int ConsentRequests() {
        httplib::Client c(backend.Host(), backend.Port());
        auto res = c.Get("/test/requests");
        if (!res || res->status != 200) return -1;
        int n = 0;
        const Json journal = engine::ParseJson(res->body);
        for (const auto& r : journal["requests"])
            n += r["method"] == "GET" && r["path"] == "/api/gdpr";
        return n;
    }

    // Listens for the probe's announcements from the first frame on.
    void ListenForProbes() {
        ProbeTimes::sink = &probes;
        NotificationCenter::RegisterHandler<ProbeTimes>(NetworkConnectivityPinger::kResponseMessage,
                                                        &ProbeTimes::Heard);
        engine::GameObject* go = engine::GameObject::Create("ProbeTimes");
        engine::DontDestroyOnLoad(go);
        NotificationCenter::DefaultCenter()->AddObserver(&go->AddComponent<ProbeTimes>(),
                                                         NetworkConnectivityPinger::kResponseMessage);
    }

    void TearDown() override {
        ProbeTimes::sink = nullptr;
        DeviceTest::TearDown();
    }

    static KVUpdatePromptPopup* UpdatePopup() {
        for (auto* p : engine::Object::FindObjectsOfType<KVUpdatePromptPopup>())
            if (p->isActiveAndEnabled()) return p;
        return nullptr;
    }

    std::vector<double> probes;
};

TEST_F(StartServicesRoad, AsksConsentOnceProbesAndShowsTheUpdatePrompt) {
    Control("PUT", "/test/gdpr", Json{{"show", true}});
    PreparedPlayer player;
    player.device = "an-e2e-start-services";
    ASSERT_NO_FATAL_FAILURE(Prepare(player));

    // ---- first launch: the lobby does not wait for the consent answer ----
    ListenForProbes();
    const double launched = Now();
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(GDPRHelper::OnRequestCompled) << "the consent gate never registered";
    ASSERT_TRUE(RunUntil([] { return engine::PlayerPrefs::HasKey(GDPRHelper::PP_LOCATION_REQUEST); }, 60.0))
        << "the consent answer was never stored";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GDPRHelper::PP_LOCATION_REQUEST, -1), 1);
    EXPECT_EQ(ConsentRequests(), 1);
    ASSERT_TRUE(RunUntil([&] { return !probes.empty(); }, 30.0)) << "no connectivity announcement at start";
    EXPECT_LT(probes[0] - launched, 15.0) << "the first probe waited";
    EXPECT_TRUE(NetworkConnectivityPinger::Connected());
    EXPECT_EQ(UpdatePopup(), nullptr) << "the first version text seen never prompts";
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(Shot("01-lobby"));
    ASSERT_TRUE(RunUntil([&] { return probes.size() >= 2; }, 90.0)) << "no probe a minute after the first";
    EXPECT_NEAR(probes[1] - probes[0], 60.0, 0.05);

    // ---- second launch: the back-end names a newer version ----
    const float client = UpdatePrompt::getNumericVersion(DeviceIdPlugin::GetClientVersion());
    const std::string newer = std::to_string(static_cast<int>(client) + 1) + ".0";
    Control("PUT", "/test/knobs", Json{{"update_prompt", {{"android_version_code", newer}, {"android_url", kStoreUrl}}}});
    ASSERT_TRUE(Restart());
    KVUpdatePromptPopup* popup = nullptr;
    // The first answer may take a while on a busy machine: the limit is game
    // time, a few frames per millisecond of real time.
    ASSERT_TRUE(RunUntil([&] { return (popup = UpdatePopup()) && ButtonLabelled("UPDATE"); }, 60.0))
        << "no update popup after the first answer; labels: " << VisibleLabels();
    ASSERT_TRUE(popup->close_button);
    EXPECT_TRUE(Tappable(popup->close_button->gameObject())) << "an optional update can be closed";
    ASSERT_TRUE(Shot("02-update-prompt"));

    ASSERT_TRUE(TapLabelled("UPDATE"));
    const auto& opened = platform::Platform::Current()->Browser()->Opened();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), kStoreUrl);
    RunWithIo(0.5);
    EXPECT_EQ(UpdatePopup(), popup) << "the popup closed when the store opened";
    ASSERT_TRUE(TapCentreOf(popup->close_button->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return UpdatePopup() == nullptr; }, 3.0)) << "the close button left the popup open";
    ASSERT_TRUE(Shot("03-closed"));

    // ---- third launch: nothing more to ask or to show ----
    ASSERT_TRUE(Restart());
    RunWithIo(3.0);
    EXPECT_EQ(ConsentRequests(), 1) << "the stored consent answer was asked for again";
    EXPECT_EQ(UpdatePopup(), nullptr) << "the acknowledged version prompted again";
    ASSERT_TRUE(Shot("04-third-launch"));
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
