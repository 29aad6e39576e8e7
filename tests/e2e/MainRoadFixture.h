#pragma once
// The whole game on one simulated device: the stand-in back-end as a child
// process, a preference file that outlives the engine (so the app can be
// restarted on it), taps at the centres of what is on screen and a
// screenshot of every step under e2e-shots/<road>/ in the working folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Kavelin.h"
#include "engine/json/Json.h"
#include "engine/render/Renderer.h"
#include "engine/text/DateTime.h"
#include "services/Tracker.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/EngineFixture.h"

#include "engine/object/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ButtonPlayGame;
class ZBLLevelCompleteV2;
class ZBLQuestionButton;
class ZBLQuizProgress;

namespace e2e {

// Keeps every event it is offered, in order.
class RecordingTracker : public Tracker {
public:
    RecordingTracker() { AddEventPattern(".*"); }
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        events.push_back(eventName);
        payloads.push_back(data);
    }
    int Count(std::string_view name) const;
    // The data of each event called `name`, in order.
    std::vector<engine::Json> Data(std::string_view name) const;
    std::vector<std::string> events;
    std::vector<engine::Json> payloads;
};

// A number the game or the back-end wrote as a number or as text.
std::optional<double> NumberIn(const engine::Json& object, const char* key);

// A screenshot file that is there, decodes, has the given size and is not
// one colour all over.
::testing::AssertionResult ShotIsUsable(const std::filesystem::path& path, int width, int height);

// What a returning player holds before the run.
struct PreparedPlayer {
    int level = 5;
    int coins = 1000;
    int stars = 0;
    // Left out: the economy's starting gems, as for a player who never had others.
    std::optional<int> gems;
    std::string device = "an-e2e-main-road";
    // The starter offers count as met: the gem sale and the low-price pack
    // bought, the starter pack's popup seen, so the main title's long sale
    // window keeps its popups off the roads about other things.
    bool starterOffersMet = true;
    // The rewarded-video primer counts as finished (all four rewards
    // collected), so its popup and lobby button keep off the other roads.
    bool primerMet = true;
    // The remove-ads offer was seen as often as it may show and the automatic
    // free-video popup was seen, so they stay off the roads about other things.
    bool removeAdsOfferUsedUp = true;
    // Every offer of the freebies ladder counts as claimed, so the main title's
    // long freebies period keeps its popup and pill off the other roads.
    bool freebiesMet = true;
    // The daily bonus counts as collected far ahead, so its popup keeps off
    // the roads about other things (the lobby button counts down).
    bool dailyBonusOutOfTheWay = true;
    // The religious edition's verse of the day counts as seen until far
    // ahead, so its popup keeps off the roads about other things.
    bool dailyVerseOutOfTheWay = true;
};

class DeviceTest : public engine::testing::EngineTest {
protected:
    bool UseRealContent() const override { return true; }
    void SetUp() override;
    void TearDown() override;

    // The back-end record and the preferences of a returning player; before Boot.
    void Prepare(const PreparedPlayer& player);
    // The title the device runs from the next Boot on (the main title unless set).
    void UseTitle(Kavelin::GameNames game) { title = game; }
    // The first scene, then frames until the lobby is the active scene.
    ::testing::AssertionResult Boot();
    // Saves the preferences and starts a new engine and app on the same file,
    // as a second launch of the process would; then boots.
    ::testing::AssertionResult Restart();
    // The process dies: the engine and the app go without a quit and without
    // saving the preference store (what was saved before is all that is kept).
    // Relaunch next.
    void Crash();
    // A new engine and app on the same device, then the boot.
    ::testing::AssertionResult Relaunch();
    // Stops the app and starts a new engine on a device that has never run
    // one (no preferences, no data), as a fresh install; Boot next.
    void NewDevice();
    // Called after each device start (the first and every restart), before the
    // boot: where a test shapes the device.
    virtual void DeviceStarted() {}

    // Frames (with a little real time between them for the back-end's answers)
    // until `done` holds; false once `seconds` of game time went by.
    template <class F>
    bool RunUntil(F done, double seconds) {
        const double end = Now() + seconds;
        while (!done()) {
            if (Now() >= end) return false;
            StepWithIo();
        }
        return true;
    }
    void RunWithIo(double seconds);
    static double Now();
    std::string ActiveScene() const;

    // ---- what is on screen ----
    // The active, interactable button whose label reads `caption` (case and
    // surrounding spaces aside) and that a tap at its centre reaches.
    static engine::Button* ButtonLabelled(std::string_view caption);
    // True when a tap at the object's centre would land on it (or inside it).
    static bool Tappable(const engine::GameObject& object);
    // A pointer press and release at the centre of the object; passes when the
    // click reached it.
    static ::testing::AssertionResult TapCentreOf(const engine::GameObject& object);
    ::testing::AssertionResult TapLabelled(std::string_view caption);
    // As a player would: taps the object at `path` once it shows and nothing (a
    // loading card, a closing window) lies over it, waiting up to `wait` seconds.
    ::testing::AssertionResult TapWhenShown(const std::string& path, double wait = 5.0);
    // The active window of type T whose object is active, or none.
    template <class T>
    static T* Open() {
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    // The quiz the controller runs, or none.
    static ZBLQuizProgress* Quiz();
    // The answer button that shows the right answer, once a tap can reach it.
    static ZBLQuestionButton* RightAnswerButton();
    // Taps the right answer (waiting up to `wait` s for it), checks that it
    // was counted right and waits for the screen after it; `next` gets that
    // screen's way on ("NEXT QUESTION" or "CONTINUE"), which is not tapped.
    ::testing::AssertionResult AnswerRightUntilNext(std::string& next, double wait = 0.0);
    // From the category selection (waiting up to `wait` s for it): taps its
    // first category once that button shows and waits for the quiz intro's
    // START QUIZ, which is not tapped. `played` gets the category's name.
    ::testing::AssertionResult PickFirstCategory(double wait = 15.0, std::string* played = nullptr);
    // Players at or above the missions' level meet the new-mission popup in
    // the lobby: waits up to `wait` s of game time for it and closes it with
    // its close button; passes when it never showed or closed.
    ::testing::AssertionResult CloseNewMissionPopup(double wait = 3.0);
    // The won level's screen once its win sequence has scaled in the home and
    // next-level buttons and a tap reaches both.
    ::testing::AssertionResult WinButtonsReady(ZBLLevelCompleteV2& complete);
    // From the won level's screen home: its home button opens the side menu,
    // whose HOME leads to the lobby. Passes in the lobby, once its play button
    // shows unless `untilPlayButton` is off.
    ::testing::AssertionResult HomeThroughMenu(ZBLLevelCompleteV2& complete, bool untilPlayButton = true);
    // The lobby's play button once a tap at its centre reaches it.
    static ButtonPlayGame* PlayButtonOnScreen();
    static long long Coins();
    // Every visible label, for failure messages.
    static std::string VisibleLabels();
    // A label's text, "<none>" without the label.
    static std::string TextOf(const engine::Ref<engine::Text>& text);
    // Taps the button once it is interactable and a tap at its centre reaches it.
    ::testing::AssertionResult TapButton(const engine::Ref<engine::Button>& button);

    // ---- screenshots ----
    // Draws the frame into e2e-shots/<road>/<step>.png. With `settle`, frames
    // run first until the picture holds still (windows have come in), for at
    // most three seconds of game time.
    ::testing::AssertionResult Shot(const std::string& step, bool settle = true);
    // Waits for the window of type T, photographs it as `step` and passes it on.
    template <class T>
    T* Await(const std::string& step, double wait = 15.0) {
        T* window = nullptr;
        if (!RunUntil([&] { return (window = Open<T>()) != nullptr; }, wait)) {
            ADD_FAILURE() << "no " << step << " window; labels: " << VisibleLabels();
            return nullptr;
        }
        EXPECT_TRUE(Shot(step));
        return window;
    }
    // The file is there, decodes, has the screen's size and is not one colour.
    ::testing::AssertionResult ShotIsThere(const std::string& step) const;
    virtual std::filesystem::path ShotFolder() const;
    std::string road = "main-road";
    // The device's local time when each engine starts; unset: the system's now.
    std::optional<engine::DateTime> wallClockStart;
    // The device stand-ins' clock (UTC seconds: the store's purchase and
    // renewal times); unset: the system clock.
    std::function<std::int64_t()> platformClock;
    std::vector<std::string> shots;

    // ---- the back-end ----
    // The stored player's "user" record.
    engine::Json StoredUser() const;
    // A test-control call: GET, or PUT with `body`. The parsed answer; no
    // answer or a status other than 200 fails the test.
    engine::Json Control(const std::string& method, const std::string& path,
                         const engine::Json& body = engine::Json());
    // The journalled requests of one method and path, in order.
    std::vector<engine::Json> Requests(const std::string& method, const std::string& path);
    // Puts the live-event schedule that the back-end hands out.
    ::testing::AssertionResult ScheduleEvents(const engine::Json& body);

    hbtest::BackendProcess backend;
    RecordingTracker tracker;
    Kavelin::GameNames title = Kavelin::GameNames::Zorbalee;
    std::string playerId;

    // The process start and end around an engine, for tests that launch
    // without waiting for the lobby.
    void StartDevice();
    void StopDevice();
    // The device's data folder (the store stand-in's ledger and keys live there).
    std::filesystem::path DataFolder() const { return deviceDir_ / "data"; }
    // The preference file of the device.
    std::filesystem::path PrefsFile() const;

private:
    void StepWithIo();
    // The preference file and the device's data: outlive each engine.
    std::filesystem::path deviceDir_;
    // The start of the case: shots written before it are an earlier run's.
    std::filesystem::file_time_type shotsSince_;
    engine::render::OffscreenRenderer renderer_;
};

}  // namespace e2e
