// A device that reports no id of its own: the game makes one, keeps it, and
// the back-end knows the player by it at every later launch.
#include <httplib.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"
#include "services/DeviceIdPlugin.h"
#include "tests/e2e/MainRoadFixture.h"

namespace e2e {
namespace {

using engine::Json;

struct Sent {
    std::string method, path;
    Json body;
};

class DeviceIdentity : public DeviceTest {
protected:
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
        for (const auto& r : Json::parse(res->body)["requests"]) {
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
    // Runs until the player has the id the back-end gave.
    ::testing::AssertionResult Known() {
        if (RunUntil([] { return App::Player() && !App::Player()->id.empty() && App::Player()->id != " "; }, 30.0))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the back-end never named the player";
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
    // SetUp started the device before the id was chosen: start it again with an empty one.
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(Known());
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
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(Known());
    RunWithIo(2.0);
    EXPECT_EQ(App::Player()->id, player) << "the back-end made a new player";
    EXPECT_EQ(engine::PlayerPrefs::GetString(DeviceIdPlugin::kCachedIdPref), letters);
    auto second = UserRequests();
    ASSERT_FALSE(second.empty());
    for (const auto& r : second) {
        EXPECT_NE(r.method, "POST") << "a second launch created a player";
        EXPECT_EQ(r.body["device"], device) << r.method << " " << r.path;
    }
    EXPECT_EQ(second.front().path, "/api/users/" + player);
    EXPECT_EQ(App::Player()->id, player);

    // The platform has an id again: it is the identity.
    platformId = "0a1b2c3d4e5f6789";
    ClearJournal();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(DeviceIdPlugin::GetDeviceId(), "an-0a1b2c3d4e5f6789");
    ASSERT_TRUE(RunUntil([&] { return !UserRequests().empty(); }, 30.0));
    EXPECT_EQ(UserRequests().front().body["device"], "an-0a1b2c3d4e5f6789");
}

}  // namespace
}  // namespace e2e
