/*
 * Plays the game as a user would, on a simulated device that lives in a temporary folder and talks
 * to a test back-end over HTTP. StartDevice installs the platform, preferences, server address and
 * clocks, Boot brings up the lobby, and StopDevice undoes the setup in nearly the reverse order.
 * Roads may Prepare a player first, so that the back-end record and the device's preferences
 * agree. The tapping helpers poll over simulated frames, accept a widget only if a raycast at its
 * centre reaches it, and report failures with the labels on display. Device state sits in
 * deviceDir_, which outlives a restart, while overrides of the engine and app are process-wide and
 * must be reset between starts.
 */
#include "tests/e2e/MainRoadFixture.h"
#include "tests/e2e/OfferMarks.h"

#include "engine/json/JsonHelpers.h"
#include "engine/resources/Resources.h"
#include "engine/net/HttpClient.h"

#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "engagement/KVDailyBonusManager.h"
#include "core/app/AppConfigs.h"
#include "core/app/AppLoader.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engagement/ReturnGameGiftManager.h"
#include "services/AdsUIController.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Image.h"
#include "trivia/progression/ZBLNewMissionPopup.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "platform/Platform.h"
#include "platform/payments/StoreService.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "tests/support/EventClock.h"
#include "offers/freebies/ZBLFreebiesManager.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "HbTestPaths.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"

namespace e2e {

namespace fs = std::filesystem;
using engine::Json;

int RecordingTracker::Count(std::string_view name) const {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// events and payloads run in parallel: the payload at index i belongs to the event at index i. The
// loop is bounded by both, so an event with no payload beside it is left out, and the result can
// be shorter than Count for the same name.
std::vector<Json> RecordingTracker::Data(std::string_view name) const {
    std::vector<Json> out;
    for (size_t i = 0; i < events.size() && i < payloads.size(); ++i)
        if (events[i] == name) out.push_back(payloads[i]);
    return out;
}

// Takes a JSON number or a string that is a number to its last character, since records may carry
// amounts as text. "250" gives 250, while "250 coins" stops strtod at the space and gives nothing.
// A missing key, a null or a non-object also gives nothing, which keeps "absent" apart from 0.
std::optional<double> NumberIn(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (!it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The empty string needs its own test: strtod consumes nothing there, yet end already points
    // at the terminator and would pass for a full parse.
    if (text.empty() || *end != '\0') return std::nullopt;
    return value;
}

namespace {

// Upper case, single spaces, no spaces at the ends: how a caption reads on screen.
std::string Normalised(std::string_view text) {
    std::string out;
    // Holds a space back until another visible character follows. Leading blanks are dropped
    // because out is still empty, and trailing ones because nothing comes after to write them: "
    // Next\n question " becomes "NEXT QUESTION".
    bool space = false;
    for (char c : text) {
        // The cast matters for bytes of UTF-8 text above 0x7F: where char is signed they are
        // negative, and passing such a value to isspace or toupper is undefined.
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string PathOf(const engine::GameObject* object) {
    return object ? object->transform().GetPath() : std::string("<none>");
}

}  // namespace

// ---- the device ----

void DeviceTest::SetUp() {
    // The base fixture goes first; the device is then laid on top of it by StartDevice at the end.
    EngineTest::SetUp();
    // mkdtemp replaces the X's in place, so the pattern must be a writable string, and afterwards
    // it holds the real path. The unique name keeps cases that run side by side out of each
    // other's preferences.
    std::string pattern = (fs::temp_directory_path() / "hb-e2e-device-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make the device folder";
    deviceDir_ = pattern;
    // Shots of an earlier run must not stand in for missing ones: only files
    // written since now count. The folder is not emptied, since cases that
    // share it run side by side. The margin covers the file system's coarser
    // clock.
    shotsSince_ = fs::file_time_type::clock::now() - std::chrono::milliseconds(50);
    std::error_code ec;
    fs::create_directories(ShotFolder(), ec);
    StartDevice();
}

// The tracker and the renderer are registered by address, so both are detached before the fixture
// goes away. The folder is deleted last because StopDevice still saves the preferences into it.
void DeviceTest::TearDown() {
    if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
    engine::UiSystem::SetRenderer(nullptr);
    StopDevice();
    std::error_code ec;
    fs::remove_all(deviceDir_, ec);
}

// Used for the first start and for later ones alike. It keeps whatever deviceDir_ already holds,
// so a restarted device finds its old data and preferences. The platform comes first, since the
// store key is read from it, and the preferences must be open before the leave time can be deleted
// or DeviceStarted can store anything.
void DeviceTest::StartDevice() {
    platform::PlatformConfig pc;
    pc.dataFolder = deviceDir_ / "data";
    if (platformClock) pc.clock = platformClock;
    fs::create_directories(pc.dataFolder);
    platform::Platform::Install(std::move(pc));
    // The back-end checks receipts with the store's key, as the run command points it at the file.
    if (platform::StoreService* store = platform::Platform::Current()->Store()) {
        // Truncating replaces the key of an earlier start, so the file holds just the key of the
        // store installed now.
        std::ofstream key(backend.StoreKeyPath(), std::ios::trunc);
        key << store->PublicKeyBase64() << "\n";
    }
    CPlayerPrefs::ResetStatics();  // as in a fresh process
    ASSERT_TRUE(engine::PlayerPrefs::Open(deviceDir_.string())) << "the preference file cannot be opened";
    // Each start forgets when the app was last left, so a road that moves the
    // clock on and relaunches meets no welcome-back popup (a road about it
    // stores its own leave time in DeviceStarted).
    engine::PlayerPrefs::DeleteKey(ReturnGameGiftManager::kLeftTimeKey);
    RegisterGame();
    engine::Screen::SetSize(540, 960);
    AppConfigs::SetServerUrlOverride(backend.BaseUrl());
    // The game's wall clock follows the frame clock, so question clocks and
    // waits on dates run with the simulated frames.
    // A test's event clock keeps running across restarts; without one the
    // clock starts from the fixture's start instant.
    if (hbtest::EventClock* clock = hbtest::EventClock::Active()) {
        clock->Install();
    } else {
        // The base instant is captured by value, so it stays fixed for this start while the frame
        // clock adds to it: 90 simulated seconds in, the game reads base plus 90 s, however little
        // real time has passed. Unscaled time is used, so a changed time scale does not bend the
        // wall clock.
        const engine::DateTime base = wallClockStart ? wallClockStart->ToUniversalTime() : engine::DateTime::UtcNow();
        engine::WallClock::SetSource([base] { return base.AddSeconds(engine::Time::unscaledTimeAsDouble()); });
    }
    // Runs last so that an override finds the preferences open and the clock set, and so that a
    // leave time it stores is not wiped by the DeleteKey above.
    DeviceStarted();
}

void DeviceTest::StopDevice() {
    // The process ends as the game's own main does: the engine shuts down,
    // then the preferences are written and closed.
    StopEngine();
    // Saving comes after the engine has stopped, so values written during its shutdown are kept,
    // and before Close, which drops unsaved changes.
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    engine::WallClock::Reset();
    // These overrides are process-wide and would otherwise leak into the next test. Boot sets the
    // title again on each launch.
    AppConfigs::SetServerUrlOverride("");
    AppLoader::SetTitleOverride(std::nullopt);
    platform::Platform::Uninstall();
    App::ResetStatics();
}

// Creates the player on the back-end, edits that record, then writes the same values into the
// device's preferences. Both sides must agree, so a new field usually has to be added in both
// halves. It needs the preferences open, that is, a started device.
void DeviceTest::Prepare(const PreparedPlayer& player) {
    httplib::Client client(backend.Host(), backend.Port());
    auto created = client.Post("/api/users", engine::Dump(Json{{"device", player.device}}), "application/json");
    // The result is false when no response came at all, so this must be checked before the status
    // is read.
    ASSERT_TRUE(created) << "the back-end did not answer";
    ASSERT_EQ(created->status, 200) << created->body;
    playerId = engine::ParseJson(created->body)["user"]["id"].get<std::string>();
    ASSERT_FALSE(playerId.empty());

    // The back-end record carries its numbers as strings: level 7 goes out as "7". The device's
    // copy below differs by key, with level and stars as ints and credits as a string.
    Json record{{"user",
                 {{"level", std::to_string(player.level)},
                  {"credits", std::to_string(player.coins)},
                  {"stars", std::to_string(player.stars)}}}};
    // Without a gem count neither side gets a gems entry, which is different from giving the
    // player 0 gems.
    if (player.gems) record["user"]["gems"] = std::to_string(*player.gems);
    if (player.primerMet) record["user"]["rvp_progress"] = "4";
    auto edited = client.Put("/test/players/" + playerId, engine::Dump(record), "application/json");
    ASSERT_TRUE(edited);
    ASSERT_EQ(edited->status, 200) << edited->body;

    // The device's copy: a player made earlier on this device, stored plainly.
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt("player_client_created", 1);
    PlayerPrefs::SetInt("no_cprefs", 1);
    PlayerPrefs::SetString("player_id", playerId);
    PlayerPrefs::SetString("player_uuid", player.device);
    PlayerPrefs::SetInt("player_level", player.level);
    PlayerPrefs::SetString("player_credits", std::to_string(player.coins));
    PlayerPrefs::SetInt("player_stars", player.stars);
    if (player.gems) PlayerPrefs::SetInt("player_gems", *player.gems);
    MeetOffers(player);
    // Written to disk at once, so the prepared player is there even if the road calls Crash before
    // anything else saves.
    ASSERT_TRUE(PlayerPrefs::Save());
}

// Marks offers as already dealt with, each group under its own flag, so their popups stay out of a
// road that is not about them. It writes to the open preferences and leaves saving to the caller.
void MeetOffers(const PreparedPlayer& player) {
    using engine::PlayerPrefs;
    if (player.primerMet) PlayerPrefs::SetInt("rvp_progress", 4);
    if (player.starterOffersMet) {
        PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
        PlayerPrefs::SetInt(LowPricePointStarterPackController::kPurchasedKey, 1);
        PlayerPrefs::SetInt(KVStarterPackController::kPromptedKey, 1);
    }
    if (player.freebiesMet) {
        bool ok = false;
        // The unlock index is set to the number of offers in the shipped resource, so it moves
        // along when offers are added: with 6 parsed offers it stores 6.
        const auto offers = engine::Resources::LoadText(ZBLFreebiesManager::kOffersPath);
        const engine::Json record = offers ? engine::ParseJson(*offers, &ok) : engine::Json();
        PlayerPrefs::SetInt(ZBLFreebiesManager::kUnlockIndexKey,
                            static_cast<int>(ZBLFreebiesManager::ParseOffers(record).size()));
    }
    // A plain int: the enciphered layer reads it as it is. The automatic
    // free-video popup counts as seen with it.
    if (player.removeAdsOfferUsedUp) {
        PlayerPrefs::SetInt(AdsUIController::kSeenAdsControlKey, 99);
        PlayerPrefs::SetInt(AdsUIController::kSeenFreeHintKey, 1);
    }
    if (player.dailyBonusOutOfTheWay) {
        // The last collection is dated 2099, ahead of any road whose clock runs before then. The
        // version is stored next to it so that the pair matches the manager's current DB_Version.
        PlayerPrefs::SetString(KVDailyBonusManager::kLastCollectPref, "2099-01-01T00:00:00Z");
        PlayerPrefs::SetInt(KVDailyBonusManager::kVersionPref, KVDailyBonusManager::DB_Version);
    }
    if (player.dailyVerseOutOfTheWay) {
        PlayerPrefs::SetInt(HVSDailyBibleVerseManager::kSeenTodayKey, 1);
        PlayerPrefs::SetString(HVSDailyBibleVerseManager::kNextVerseTimeKey, "2099-01-01T02:00:00Z");
    }
}

::testing::AssertionResult DeviceTest::Boot() {
    // Set before the scene loads, so the loader starts under the wanted title, and on each boot
    // because stopping the device clears it.
    AppLoader::SetTitleOverride(title);
    engine::SceneManager::LoadScene("Bootstrap");
    // Being active is not enough: the lobby must also be the sole loaded scene, so a launch that
    // still has another scene open keeps waiting.
    if (!RunUntil([this] { return ActiveScene() == "LaunchScene" && engine::SceneManager::sceneCount() == 1; }, 20.0))
        return ::testing::AssertionFailure() << "the lobby did not come up; active scene \"" << ActiveScene() << "\"";
    // Attached once the lobby is up, so events sent during the launch itself are not in the
    // recording.
    if (TrackerManager* m = TrackerManager::Instance()) m->addTracker(&tracker);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DeviceTest::Restart() {
    // An orderly close and reopen: StopDevice saves the preferences, the folder stays, and Boot
    // attaches the tracker again. For a start that loses unsaved changes, use Crash followed by
    // Relaunch.
    if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
    StopDevice();
    StartEngine(std::string(HB_CONTENT_DIR));
    StartDevice();
    return Boot();
}

// Leaves the device down, so Relaunch has to follow before the road goes on. What was saved
// earlier is still in deviceDir_; only changes since the last save are lost.
void DeviceTest::Crash() {
    if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
    // Nothing unsaved survives: the store is closed (dropping its changes) before
    // anything of the engine's shutdown could write it.
    engine::PlayerPrefs::Close();
    StopEngine();
    engine::WallClock::Reset();
    AppConfigs::SetServerUrlOverride("");
    AppLoader::SetTitleOverride(std::nullopt);
    platform::Platform::Uninstall();
    App::ResetStatics();
}

::testing::AssertionResult DeviceTest::Relaunch() {
    // Stops nothing itself, unlike Restart, so it belongs after a Crash.
    StartEngine(std::string(HB_CONTENT_DIR));
    StartDevice();
    return Boot();
}

std::filesystem::path DeviceTest::PrefsFile() const { return deviceDir_ / engine::PlayerPrefs::kFileName; }

::testing::AssertionResult DeviceTest::WinButtonsReady(ZBLLevelCompleteV2& complete) {
    // Both buttons must take a tap at their centre, which can already be true while they are still
    // growing; hence the extra 0.6 s once the wait succeeds.
    const bool ready = RunUntil(
        [&] {
            return complete.homeButton && complete.nextLevelButton && complete.homeButton->IsInteractable() &&
                   Tappable(complete.homeButton->gameObject()) && Tappable(complete.nextLevelButton->gameObject());
        },
        // A paid mission and the tournament slide-in both run before the buttons.
        30.0);
    if (!ready)
        return ::testing::AssertionFailure() << "the win sequence did not reach its final buttons; labels: "
                                             << VisibleLabels();
    RunWithIo(0.6);  // the buttons' scale-in
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DeviceTest::CloseNewMissionPopup(double wait) {
    // The popup is optional. If none opens, the whole wait is used up and the result is still a
    // success, so pass a short wait where it is unlikely.
    ZBLNewMissionPopup* popup = nullptr;
    const bool shown = RunUntil(
        [&] {
            popup = Open<ZBLNewMissionPopup>();
            return popup && popup->closeButton && Tappable(popup->closeButton->gameObject());
        },
        wait);
    if (!shown) {
        // Tells the two reasons for a timeout apart: a popup that is open but cannot be closed is
        // a failure, no popup is fine.
        if (Open<ZBLNewMissionPopup>())
            return ::testing::AssertionFailure() << "the new-mission popup's close button cannot be tapped";
        return ::testing::AssertionSuccess();
    }
    if (auto tapped = TapCentreOf(popup->closeButton->gameObject()); !tapped) return tapped;
    if (!RunUntil([] { return Open<ZBLNewMissionPopup>() == nullptr; }, 3.0))
        return ::testing::AssertionFailure() << "the new-mission popup stayed after its close button";
    return ::testing::AssertionSuccess();
}

// Empties the folder but keeps its path, so the next start finds neither preferences nor data, as
// on a fresh install. It does not boot, which leaves room to call Prepare first.
void DeviceTest::NewDevice() {
    if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
    StopDevice();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(deviceDir_, ec)) fs::remove_all(entry.path(), ec);
    StartEngine(std::string(HB_CONTENT_DIR));
    StartDevice();
}

void DeviceTest::StepWithIo() {
    Step();
    // Game time runs far faster than real time here, so on a busy machine a
    // back-end answer could arrive after the game's own time limits. While an
    // exchange is in flight, give it some real time before the next frame.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    // The wait is capped at 40 naps of 0.5 ms, about 20 ms of real time per frame, so a request
    // that hangs slows the run but cannot stop the frames and the game's own timeouts.
    for (int i = 0; i < 40 && engine::HttpClient::InFlightInProcess() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
}

void DeviceTest::RunWithIo(double seconds) {
    // Counts game time, not real time. The small tolerance absorbs rounding: frame steps that add
    // up to a hair under the end would otherwise cost one more frame.
    const double end = Now() + seconds;
    while (Now() < end - 1e-9) StepWithIo();
}

double DeviceTest::Now() { return engine::Time::timeAsDouble(); }

std::string DeviceTest::ActiveScene() const {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

// ---- what is on screen ----

bool DeviceTest::Tappable(const engine::GameObject& object) {
    // Asks whether a finger at the object's centre would reach it. The centre must lie on the
    // screen, whose far edges are exclusive (at width 540, x = 540 is out), and the topmost
    // raycast hit must belong to the object's subtree. So a label on a button counts as the
    // button, while an overlay covering it makes the answer no.
    if (!object.activeInHierarchy()) return false;
    // The layout is brought up to date first; otherwise the centre and the drawing order could be
    // those from before the latest change.
    engine::UiSystem::UpdateLayoutAndOrder();
    engine::Vector2 centre;
    if (!engine::testing::ScreenCenter(object, centre)) return false;
    if (centre.x < 0 || centre.y < 0 || centre.x >= engine::Screen::width() || centre.y >= engine::Screen::height())
        return false;
    engine::RaycastResult top = engine::EventSystem::RaycastTop(centre);
    engine::GameObject* hit = top.gameObject.get();
    return hit && hit->transform().IsChildOf(&object.transform());
}

engine::Button* DeviceTest::ButtonLabelled(std::string_view caption) {
    // The whole caption must match after normalising, so case and line breaks do not matter but
    // "CONTINUE" does not find "CONTINUE NOW". With several texts on a button one match is enough.
    const std::string wanted = Normalised(caption);
    for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>()) {
        if (!button->IsInteractable() || !button->isActiveAndEnabled()) continue;
        bool labelled = false;
        for (engine::Text* text : button->GetComponentsInChildren<engine::Text>())
            if (Normalised(text->text()) == wanted) labelled = true;
        // Left to last because it updates the layout and casts a ray, which is wasted on buttons
        // with another label.
        if (labelled && Tappable(button->gameObject())) return button;
    }
    return nullptr;
}

::testing::AssertionResult DeviceTest::TapCentreOf(const engine::GameObject& object) {
    // Sends a tap through the input system and then checks who was clicked, so a covered widget
    // fails here instead of leaving a later step to time out.
    engine::UiSystem::UpdateLayoutAndOrder();
    engine::Vector2 centre;
    if (!engine::testing::ScreenCenter(object, centre))
        return ::testing::AssertionFailure() << PathOf(&object) << " has no place on screen";
    const engine::testing::TapResult r = engine::testing::TapAt(centre);
    if (!r.delivered) return ::testing::AssertionFailure() << "tap at " << PathOf(&object) << ": " << r.error;
    const engine::GameObject* clicked = r.clicked.get();
    // Two relations are accepted: the clicked object lies inside the wanted one, or the wanted one
    // lies inside the clicked one, as when the target is a label and its button takes the click.
    if (!clicked || !clicked->transform().IsChildOf(&object.transform()))
        if (!clicked || !object.transform().IsChildOf(&clicked->transform()))
            return ::testing::AssertionFailure()
                   << "the tap at the centre of " << PathOf(&object) << " (" << centre.x << ", " << centre.y
                   << ") hit " << (r.hitPath.empty() ? "<nothing>" : r.hitPath) << " and clicked "
                   << (r.clickedPath.empty() ? "<nothing>" : r.clickedPath);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DeviceTest::TapWhenShown(const std::string& path, double wait) {
    engine::GameObject* target = nullptr;
    // The outcome of the wait is ignored on purpose of the message: if the object exists but never
    // became tappable, TapCentreOf still tries and names what was hit instead.
    RunUntil(
        [&] {
            target = engine::GameObject::Find(path);
            return target && Tappable(*target);
        },
        wait);
    if (!target) return ::testing::AssertionFailure() << "nothing named " << path;
    return TapCentreOf(*target);
}

::testing::AssertionResult DeviceTest::TapLabelled(std::string_view caption) {
    // Does not wait; the button has to be tappable in the current frame.
    engine::Button* button = ButtonLabelled(caption);
    if (!button)
        return ::testing::AssertionFailure() << "no tappable button reads \"" << caption << "\"; labels on screen: "
                                             << VisibleLabels();
    return TapCentreOf(button->gameObject());
}

ZBLQuizProgress* DeviceTest::Quiz() {
    ZBLMainController* c = ZBLMainController::Instance();
    return c && c->currentGame ? c->currentGame.get() : nullptr;
}

// Gives null until a question is running and its right button can really be tapped, so it can be
// polled while the answers are still coming in.
ZBLQuestionButton* DeviceTest::RightAnswerButton() {
    ZBLGameplayUI* screen = ZBLGameplayUI::Instance();
    ZBLQuizProgress* quiz = Quiz();
    if (!screen || !quiz || !quiz->currentQuestionData || !quiz->currentGameplayState) return nullptr;
    for (auto& b : screen->questionButtons) {
        if (!b || b->myAnswer != quiz->currentQuestionData->answer) continue;
        engine::Button* widget = b->button();
        if (widget && widget->IsInteractable() && Tappable(b->gameObject())) return b.get();
    }
    return nullptr;
}

::testing::AssertionResult DeviceTest::AnswerRightUntilNext(std::string& next, double wait) {
    ZBLQuestionButton* right = nullptr;
    if (!RunUntil([&] { return (right = RightAnswerButton()) != nullptr; }, wait))
        return ::testing::AssertionFailure() << "the right answer cannot be tapped; labels: " << VisibleLabels();
    // Taken before the tap, because growth of this list is the sign that the answer was
    // registered: from 3 entries to 4, the new one being back().
    const size_t before = Quiz()->previousQuestions.size();
    if (auto tapped = TapCentreOf(right->gameObject()); !tapped) return tapped;
    if (!RunUntil([&] { return Quiz() && Quiz()->previousQuestions.size() > before; }, 2.0))
        return ::testing::AssertionFailure() << "the right answer was not taken";
    if (!Quiz()->previousQuestions.back().answeredCorrectly())
        return ::testing::AssertionFailure() << "the answer was not counted right";
    // The wait below ends as soon as next is filled, so a caption left over from the caller's
    // previous question would end it at once.
    next.clear();
    if (!RunUntil(
            [&] {
                if (!Open<ZBLQuestionComplete>()) return false;
                // If both captions were tappable, the later one, "CONTINUE", would be reported.
                for (const char* caption : {"NEXT QUESTION", "CONTINUE"})
                    if (ButtonLabelled(caption)) next = caption;
                return !next.empty();
            },
            15.0))
        return ::testing::AssertionFailure() << "no screen after the answer; labels: " << VisibleLabels();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DeviceTest::PickFirstCategory(double wait, std::string* played) {
    ZBLCategorySelection* selection = nullptr;
    if (!RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, wait))
        return ::testing::AssertionFailure() << "no category selection; labels: " << VisibleLabels();
    if (selection->currentCategories.empty()) return ::testing::AssertionFailure() << "the selection offers nothing";
    // Copied, since the tap leads away from the selection and the name is still needed for the
    // messages and for played.
    const std::string category = selection->currentCategories.front().categoryName;
    if (!RunUntil([&] { return ButtonLabelled(category) != nullptr; }, 10.0))
        return ::testing::AssertionFailure() << "no button for " << category << "; labels: " << VisibleLabels();
    if (auto tapped = TapLabelled(category); !tapped) return tapped;
    // Stops at the intro with START QUIZ ready but not pressed. played is optional and is written
    // only on success.
    if (!RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        return ::testing::AssertionFailure() << "no quiz intro; labels: " << VisibleLabels();
    if (played) *played = category;
    return ::testing::AssertionSuccess();
}

ButtonPlayGame* DeviceTest::PlayButtonOnScreen() {
    for (ButtonPlayGame* b : engine::Object::FindObjectsOfType<ButtonPlayGame>())
        if (b->isActiveAndEnabled() && b->button && b->button->IsInteractable() && Tappable(b->gameObject())) return b;
    return nullptr;
}

// -1 stands for "no player", so it cannot be mistaken for an empty purse.
long long DeviceTest::Coins() { return App::Player() ? App::Player()->credits.ToLong() : -1; }

// Meant for failure messages: it lists enabled, non-blank texts in their original spelling,
// without testing whether something covers them.
std::string DeviceTest::VisibleLabels() {
    std::string out;
    for (engine::Text* text : engine::Object::FindObjectsOfType<engine::Text>()) {
        if (!text->isActiveAndEnabled() || Normalised(text->text()).empty()) continue;
        if (!out.empty()) out += ", ";
        out += "\"" + text->text() + "\"";
    }
    return out.empty() ? std::string("<none>") : out;
}

// ---- screenshots ----

fs::path DeviceTest::ShotFolder() const { return fs::current_path() / "e2e-shots" / road; }

::testing::AssertionResult DeviceTest::Shot(const std::string& step, bool settle) {
    const fs::path path = ShotFolder() / (step + ".png");
    // The renderer is attached only around frames that are captured and detached on the way out,
    // so the other frames run without drawing.
    engine::UiSystem::SetRenderer(&renderer_);
    engine::UiSystem::RenderFrame();
    if (settle) {
        // Still for half a second: windows pause between the steps of their
        // entry, so one quiet moment is not the end of it.
        engine::render::Image before = renderer_.Capture();
        int quiet = 0;
        // Three quiet comparisons in a row, each 1/6 s of game time apart, make the half second;
        // one busy frame starts the count again. After 18 rounds, 3 s, the shot is taken even if
        // the screen still moves.
        for (int i = 0; i < 18 && quiet < 3; ++i) {
            engine::UiSystem::SetRenderer(nullptr);
            RunWithIo(1.0 / 6);
            engine::UiSystem::SetRenderer(&renderer_);
            engine::UiSystem::RenderFrame();
            engine::render::Image now = renderer_.Capture();
            // A ticking clock or a pulsing glow may keep a few pixels moving.
            quiet = engine::render::Compare(before, now, 8).differingShare < 0.003 ? quiet + 1 : 0;
            before = std::move(now);
        }
    }
    const bool saved = renderer_.SaveScreenshot(path.string());
    engine::UiSystem::SetRenderer(nullptr);
    // Noted even when saving failed, so the list names each step that was meant to have a picture.
    shots.push_back(step);
    if (!saved) return ::testing::AssertionFailure() << "could not write " << path;
    return ShotIsThere(step);
}

::testing::AssertionResult DeviceTest::ShotIsThere(const std::string& step) const {
    const fs::path path = ShotFolder() / (step + ".png");
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(path, ec);
    // A missing file sets ec and skips this test, so that ShotIsUsable can report it as missing
    // and not as old.
    if (!ec && written < shotsSince_) return ::testing::AssertionFailure() << path << " is from an earlier run";
    return ShotIsUsable(path, engine::Screen::width(), engine::Screen::height());
}

::testing::AssertionResult ShotIsUsable(const fs::path& path, int width, int height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << "missing screenshot " << path;
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto image = engine::render::DecodeImage(bytes.data(), bytes.size());
    if (!image || !image->valid() || image->empty())
        return ::testing::AssertionFailure() << "unreadable screenshot " << path;
    if (image->width != width || image->height != height)
        return ::testing::AssertionFailure() << path << " is " << image->width << "x" << image->height;
    // Compares the four bytes of each pixel with those of the first and stops at the first
    // difference, so an ordinary picture is accepted early and only a blank one is read to its
    // end.
    const uint8_t* first = image->at(0, 0);
    const size_t count = static_cast<size_t>(image->width) * image->height;
    for (size_t i = 1; i < count; ++i)
        if (!std::equal(first, first + 4, image->pixels.data() + i * 4)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "blank screenshot " << path << " (every pixel one colour)";
}

// ---- the back-end ----

Json DeviceTest::StoredUser() const {
    // Reads the back-end's own record, to be compared with what the device believes. No answer, a
    // bad status or an unreadable body gives an empty object, on which NumberIn finds nothing.
    httplib::Client client(backend.Host(), backend.Port());
    auto res = client.Get("/test/players/" + playerId);
    if (!res || res->status != 200) return Json::object();
    bool ok = false;
    Json body = engine::ParseJson(res->body, &ok);
    if (!ok || !body.contains("player")) return Json::object();
    return body["player"]["user"];
}

::testing::AssertionResult DeviceTest::HomeThroughMenu(ZBLLevelCompleteV2& complete, bool untilPlayButton) {
    // Expects a home button that is ready to be tapped, as after WinButtonsReady.
    if (auto tapped = TapCentreOf(complete.homeButton->gameObject()); !tapped) return tapped;
    KVFeatureMenu* menu = nullptr;
    if (!RunUntil(
            [&] {
                menu = Open<KVFeatureMenu>();
                return menu && menu->homeButton && Tappable(menu->homeButton->gameObject());
            },
            5.0))
        return ::testing::AssertionFailure() << "home on the level complete opened no menu; labels: " << VisibleLabels();
    RunWithIo(0.5);  // the window's entry
    if (auto tapped = TapCentreOf(menu->homeButton->gameObject()); !tapped) return tapped;
    // The lobby scene can be active before its play button is usable; untilPlayButton makes the
    // wait cover that too.
    if (!RunUntil([&] { return ActiveScene() == "LaunchScene" && (!untilPlayButton || PlayButtonOnScreen()); }, 15.0))
        return ::testing::AssertionFailure() << "the menu's HOME did not lead to the lobby; active scene "
                                             << ActiveScene() << "; labels: " << VisibleLabels();
    return ::testing::AssertionSuccess();
}

std::string DeviceTest::TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }

::testing::AssertionResult DeviceTest::TapButton(const engine::Ref<engine::Button>& button) {
    // Waits up to 5 s of game time for the button to be both enabled and uncovered, then taps it.
    if (!button) return ::testing::AssertionFailure() << "no button";
    if (!RunUntil([&] { return button && button->IsInteractable() && Tappable(button->gameObject()); }, 5.0))
        return ::testing::AssertionFailure() << button->gameObject().name() << " never became tappable; labels "
                                             << VisibleLabels();
    return TapCentreOf(button->gameObject());
}

// Any method other than GET is sent as a PUT with the body; for GET the body is unused. Failures
// are recorded without ending the test, so the caller carries on, with a null value if there was
// no answer.
Json DeviceTest::Control(const std::string& method, const std::string& path, const Json& body) {
    httplib::Client client(backend.Host(), backend.Port());
    httplib::Result res = method == "GET" ? client.Get(path) : client.Put(path, engine::Dump(body), "application/json");
    if (!res) {
        ADD_FAILURE() << method << " " << path << ": no answer";
        return Json();
    }
    EXPECT_EQ(res->status, 200) << method << " " << path << ": " << res->body;
    return engine::ParseJson(res->body);
}

// Filters the back-end's request journal by exact method and path, keeping its order. An empty
// result means that no such request was journalled.
std::vector<Json> DeviceTest::Requests(const std::string& method, const std::string& path) {
    std::vector<Json> out;
    const Json journal = Control("GET", "/test/requests");
    for (const auto& r : journal["requests"])
        if (r["method"] == method && r["path"] == path) out.push_back(r);
    return out;
}

::testing::AssertionResult DeviceTest::ScheduleEvents(const Json& body) {
    // Returns the problem to the caller, where Control records it itself, so the road decides
    // whether a failed schedule ends it.
    httplib::Client client(backend.Host(), backend.Port());
    auto res = client.Put("/test/game_events", engine::Dump(body), "application/json");
    if (!res) return ::testing::AssertionFailure() << "no answer from the back-end";
    if (res->status != 200) return ::testing::AssertionFailure() << res->status << ": " << res->body;
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
