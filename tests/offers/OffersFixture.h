#pragma once
// The offers on one device: the real boot on the packaged content against the
// stand-in back-end (main title unless the test picks another), a prepared
// player with purchase statistics, knobs pushed to the back-end, one clock for
// the game and the back-end, the store stand-in scripted per purchase, taps on
// object paths and screenshots under <build>/screenshots/offers/.
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/net/NetworkConnectivityPinger.h"
#include "core/net/ServerHandler.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Image.h"
#include "platform/Platform.h"
#include "platform/payments/StoreService.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "trivia/quiz/ZBLHintReminderController.h"
#include "tests/e2e/MainRoadFixture.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "tests/support/EventClock.h"
#include "ui/windows/KVMessagePopup.h"
#include "tests/support/Screenshots.h"
#include "HbTestPaths.h"

namespace offers_test {

// A returning player as the offers meet it.
struct OfferPlayer {
    int level = 24;
    int coins = 1000;
    int gems = 100;
    // Purchases made before the run and what they came to.
    int purchases = 0;
    float purchasedTotal = 0;
    std::string device = "an-e2e-offers";
    // Today's subscription adverts already seen, so that offer stays away.
    bool subscriptionAdvertsSeen = true;
    // The hint reminders all seen, so no tip covers the answers.
    bool hintReminderSeen = true;
    // The freebies ladder all claimed, so its popup keeps off the other offers.
    bool freebiesMet = true;
};

class OffersTest : public e2e::DeviceTest {
protected:
    OffersTest() { road = "offers"; }
    using e2e::DeviceTest::Await;
    // The open window of type T once it shows within `wait` seconds, or none.
    template <class T>
    T* Await(double wait) {
        T* window = nullptr;
        RunUntil([&] { return (window = Open<T>()) != nullptr; }, wait);
        return window;
    }
    // The message popup titled `title` once its first button takes taps, else null.
    KVMessagePopup* AwaitMessage(const std::string& title, double wait = 10.0) {
        KVMessagePopup* message = nullptr;
        const bool shown = RunUntil(
            [&] {
                message = Open<KVMessagePopup>();
                return message && TextOf(message->title) == title && !message->response_buttons.empty() &&
                       message->response_buttons[0] && Tappable(message->response_buttons[0]->gameObject());
            },
            wait);
        return shown ? message : nullptr;
    }
    ::testing::AssertionResult TapWhenTappable(engine::GameObject& go, double wait = 5.0) {
        if (!RunUntil([&] { return Tappable(go); }, wait))
            return ::testing::AssertionFailure() << go.name() << " never became tappable; labels: " << VisibleLabels();
        return TapCentreOf(go);
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "offers";
    }
    void SetUp() override {
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.backend = &backend;
        options.localOffset = engine::TimeSpan();  // the sale's dates read the same in UTC and local
        clock = std::make_unique<hbtest::EventClock>(options);
        clock->Install();
    }
    void TearDown() override {
        DeviceTest::TearDown();
        clock.reset();
    }

    // The back-end record and the device's copy, before Boot.
    void PrepareOffers(const OfferPlayer& p) {
        e2e::PreparedPlayer base;
        base.level = p.level;
        base.coins = p.coins;
        base.gems = p.gems;
        base.device = p.device;
        base.starterOffersMet = false;
        base.freebiesMet = p.freebiesMet;
        ASSERT_NO_FATAL_FAILURE(Prepare(base));
        engine::PlayerPrefs::SetInt("player_num_purchase", p.purchases);
        engine::PlayerPrefs::SetFloat("player_total_purchased", p.purchasedTotal);
        if (p.subscriptionAdvertsSeen) {
            engine::PlayerPrefs::SetInt(KVSubscriptionManager::kAdCountKey, 99);
            engine::PlayerPrefs::SetString(KVSubscriptionManager::kAdDayKey, engine::DateTime::Now().ToString());
        }
        if (p.hintReminderSeen) {
            engine::PlayerPrefs::SetInt(ZBLHintReminderController::kLastPowerupUsedLevelKey, p.level);
            engine::PlayerPrefs::SetInt(ZBLHintReminderController::kHintReminderNumKey, 99);
        }
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        if (p.purchases > 0 || p.purchasedTotal > 0) {
            ASSERT_NO_FATAL_FAILURE(Control("PUT", "/test/players/" + playerId,
                                            engine::Json{{"user",
                                                          {{"num_purchase", std::to_string(p.purchases)},
                                                           {"total_purchase", std::to_string(p.purchasedTotal)}}}}));
        }
    }

    // A title's word-gameplay knobs as its file has them (the main title's
    // unless named), with `changes` laid over them key by key; the back-end
    // sends them from the next sync on.
    void PushKnobs(const engine::Json& changes, const std::string& title = "Zorbalee") {
        std::ifstream in(std::filesystem::path(HB_SOURCE_DIR) / "backend" / "knobs" / (title + ".json"));
        ASSERT_TRUE(in) << "the knob file of " << title << " is missing";
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        engine::Json file = engine::ParseJson(text);
        engine::Json section = file["zezi_daraplay"];
        for (auto it = changes.begin(); it != changes.end(); ++it) section[it.key()] = it.value();
        ASSERT_NO_FATAL_FAILURE(
            Control("PUT", "/test/knobs?title=" + title, engine::Json{{"zezi_daraplay", section}}));
    }

    // A user sync, answered.
    ::testing::AssertionResult Sync() {
        ServerHandler* sync = ServerHandler::Instance();
        if (!sync) return ::testing::AssertionFailure() << "no sync handler";
        if (!RunUntil([&] { return !sync->InRequesting(); }, 10.0))
            return ::testing::AssertionFailure() << "an earlier sync is not answered";
        sync->RequestDataFlush(false, false);
        if (!RunUntil([&] { return !sync->InRequesting(); }, 10.0))
            return ::testing::AssertionFailure() << "no sync answer";
        RunWithIo(0.1);
        return ::testing::AssertionSuccess();
    }

    // Moves the game's and the back-end's clocks together.
    void Advance(double seconds) { clock->Advance(seconds); }

    // The store stand-in's answer to the next purchase of `sku` ("*": any).
    static void QueueOutcome(const std::string& sku, platform::PurchaseOutcome outcome) {
        platform::Platform::Current()->Store()->QueueOutcome(sku, outcome);
    }

    // A buy button's tap checks the connection; a check already under way would swallow it.
    ::testing::AssertionResult TapBuy(UGUINetworkedButton& buy) {
        NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
        if (!RunUntil([&] { return Tappable(buy.gameObject()) && (!pinger || !pinger->alreadyPinging); }, 10.0))
            return ::testing::AssertionFailure() << "the buy button never became tappable; labels: " << VisibleLabels();
        RunWithIo(0.3);  // the window's entry, and the button's own start
        return TapCentreOf(buy.gameObject());
    }
    // A back-end fault on `path` until cleared: the connection check fails.
    void FailPath(const std::string& path) {
        ASSERT_NO_FATAL_FAILURE(Control("POST", "/test/faults", engine::Json{{"path", path}, {"status", 503}}));
    }
    void ClearFaults() { ASSERT_NO_FATAL_FAILURE(Control("DELETE", "/test/faults", engine::Json())); }

    // Draws "offers/<step>" and counts the pixels near `rgb` in the rows from
    // y0 to y1 (fractions of the height).
    int ShotPixels(const std::string& step, uint32_t rgb, float y0, float y1) {
        if (auto shot = Shot(step); !shot) {
            ADD_FAILURE() << shot.message();
            return 0;
        }
        std::ifstream in(ShotFolder() / (step + ".png"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const auto image = engine::render::DecodeImage(bytes.data(), bytes.size());
        if (!image || !image->valid()) {
            ADD_FAILURE() << "unreadable screenshot " << step;
            return 0;
        }
        return hbtest::PixelsNear(*image, rgb, y0, y1, 24);
    }

    void Control(const std::string& method, const std::string& path, const engine::Json& body) {
        httplib::Client client(backend.Host(), backend.Port());
        const std::string text = body.is_null() ? std::string() : engine::Dump(body);
        httplib::Result res = method == "PUT"    ? client.Put(path, text, "application/json")
                              : method == "POST" ? client.Post(path, text, "application/json")
                                                 : client.Delete(path);
        ASSERT_TRUE(res) << method << " " << path << ": no answer";
        ASSERT_EQ(res->status, 200) << method << " " << path << ": " << res->body;
    }

    std::unique_ptr<hbtest::EventClock> clock;
};

}  // namespace offers_test
