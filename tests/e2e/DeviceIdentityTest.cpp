// A device that reports no id of its own: the game makes one, keeps it, and
// the back-end knows the player by it at every later launch.
#include <httplib.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "engine/scene/SceneManager.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"
#include "services/DeviceIdPlugin.h"
#include "tests/e2e/MainRoadFixture.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

struct Sent {
    std::string method, path;
    Json body;
};

class DeviceIdentity : public DeviceTest {
protected:
    // A folder of its own: the fixture empties its road's folder at the start,
    // which would take the main road's shots while that runs beside it.
    DeviceIdentity() { road = "device-identity"; }

    void DeviceStarted() override {
        platform::Platform::Current()->Device()->SetDeviceId(platformId);
    }

    std::vector<Sent> UserRequests() {
        httplib::Client c(backend.Host(), backend.Port());
        auto res = c.Get("/test/requests");
        std::vector<Sent> out;
        if (!res || res->status != 200) {
            ADD_FAILURE() << "journal unavailable";
            return out;
        }
        const Json journal = Json::parse(res->body);
        for (const auto& r : journal["requests"]) {
            const std::string path = r["path"].get<std::string>();
            if (path.rfind("/api/users", 0) != 0) continue;
            out.push_back({r["method"].get<std::string>(), path,
                           Json::parse(r["body"].get<std::string>(), nullptr, false)});
        }
        return out;
    }
    void ClearJournal() {
        httplib::Client c(backend.Host(), backend.Port());
        auto res = c.Delete("/test/requests");
        ASSERT_TRUE(res && res->status == 200);
    }
    // The first scene, then frames until a user sync was sent and answered
    // and the player has the id the back-end gave. A new player need not
    // reach the lobby for this.
    ::testing::AssertionResult Launch() {
        engine::SceneManager::LoadScene("Bootstrap");
        const bool answered = RunUntil(
            [this] {
                ServerHandler* sync = ServerHandler::Existing();
                return sync && !sync->InRequesting() && App::Player() && !App::Player()->id.empty() &&
                       App::Player()->id != " " && !UserRequests().empty();
            },
            60.0);
        if (!answered) return ::testing::AssertionFailure() << "no answered user sync";
        RunWithIo(1.0);
        return ::testing::AssertionSuccess();
    }
    // A second start of the process on the same preference file and data folder.
    ::testing::AssertionResult Relaunch() {
        StopDevice();
        StartEngine(std::string(HB_CONTENT_DIR));
        StartDevice();
        return Launch();
    }

    std::string platformId;
};

bool TwelveCapitals(const std::string& text) {
    if (text.size() != 12) return false;
    for (char c : text)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

TEST_F(DeviceIdentity, DeviceWithoutAnIdKeepsOneGeneratedIdAcrossLaunches) {
    // The device reports an empty id from its first start.
    ASSERT_TRUE(Launch());
    const std::string letters = engine::PlayerPrefs::GetString(DeviceIdPlugin::kCachedIdPref);
    EXPECT_TRUE(TwelveCapitals(letters)) << letters;
    const std::string device = "uia-" + letters;
    auto first = UserRequests();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().method, "POST");
    EXPECT_EQ(first.front().body["device"], device);
    const std::string player = App::Player()->id;

    // Second launch on the same preference file and data folder.
    ClearJournal();
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(App::Player()->id, player) << "the back-end made a new player";
    EXPECT_EQ(engine::PlayerPrefs::GetString(DeviceIdPlugin::kCachedIdPref), letters);
    EXPECT_EQ(DeviceIdPlugin::GetDeviceId(), device);
    auto second = UserRequests();
    ASSERT_FALSE(second.empty());
    int syncs = 0;
    for (const auto& r : second) {
        EXPECT_FALSE(r.method == "POST" && r.path == "/api/users") << "a second launch created a player";
        if (r.path != "/api/users/" + player) continue;
        ++syncs;
        EXPECT_EQ(r.body["device"], device) << r.method << " " << r.path;
    }
    EXPECT_GE(syncs, 1) << "no user sync under the known player";
    EXPECT_EQ(App::Player()->id, player);

    // The platform has an id again: it is the identity.
    platformId = "0a1b2c3d4e5f6789";
    StopDevice();
    StartEngine(std::string(HB_CONTENT_DIR));
    StartDevice();
    EXPECT_EQ(DeviceIdPlugin::GetDeviceId(), "an-0a1b2c3d4e5f6789");
}

}  // namespace
}  // namespace e2e
