// The update prompt on client 2.5: which version texts from the back-end make
// the popup due, what is kept as acknowledged, and the popup's two buttons.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app/KVUpdatePromptPopup.h"
#include "core/app/UpdatePrompt.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "engine/text/Decimal.h"
#include "services/DeviceIdPlugin.h"
#include "engine/ui/controls/Button.h"
#include "platform/system/DeviceServices.h"
#include "tests/core/startup/StartupFixture.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace startup_test {
namespace {

using harbrook::storage::JsonDictionary;

// Feeds version sections to UpdatePrompt::Init in place of the back-end's answers and follows the
// result to the popup and the store page. Init weighs the section's text against the client
// version and the hash kept in playerStats, then sets the static ShouldShowUpdatePrompt.
// ShowUpdatePromptPopup clears that flag only when a window queue can take the popup. Because this
// state outlives a single answer, the tests set or erase the stored hash before a new scenario.
// Two further tests check the number reading and the hash without booting the game.
constexpr const char* kStore = "https://store.example.org/tallowmere";

// Init takes a pointer, so callers keep the returned section in a named variable.
JsonDictionary Section(const std::string& versionText) {
    return JsonDictionary::FromValue(Json{{"android_version_code", versionText}, {"android_url", kStore}});
}

class UpdatePromptTest : public StartupTest {
protected:
    // A missing key gives nullopt, which never equals a hash, so a version that was not stored
    // cannot be mistaken for a stored 0.
    static std::optional<engine::Decimal> Stored() {
        auto it = Me().playerStats.find(UpdatePrompt::kStoredVersionKey);
        if (it == Me().playerStats.end()) return std::nullopt;
        return it->second;
    }
    static engine::Decimal HashOf(const std::string& text) { return engine::Decimal(UpdatePrompt::VersionHash(text)); }
    // Disabled popups are passed over, so null means that none is open, even if a closed object
    // still exists.
    static KVUpdatePromptPopup* OpenPopup() {
        for (auto* p : engine::Object::FindObjectsOfType<KVUpdatePromptPopup>())
            if (p->isActiveAndEnabled()) return p;
        return nullptr;
    }
};

TEST_F(UpdatePromptTest, NewVersionTextsPromptOnceForcedOnesEveryTime) {
    Boot();
    // Every row below is judged against this version, so a different one would make the table
    // meaningless.
    ASSERT_EQ(DeviceIdPlugin::GetClientVersion(), "2.5");
    struct Answer {
        const char* text;
        bool due;
        const char* storedAfter;  // the text whose hash is kept afterwards
    };
    const struct {
        const char* what;
        std::optional<std::string> acknowledged;  // kept before the answers; none: first section ever
        std::vector<Answer> answers;
    } cases[] = {
        {"first section ever", std::nullopt, {{"2.5", false, "2.5"}, {"2.6", true, "2.6"}}},
        {"a newer text, then the same again", "2.5", {{"2.6", true, "2.6"}, {"2.6", false, "2.6"}}},
        {"forced", "2.5", {{"2.6force", true, "2.5"}, {"2.6force", true, "2.5"}, {"2.6force", true, "2.5"}}},
        {"skipped", "2.5", {{"2.6skip", false, "2.6skip"}, {"2.6skip", false, "2.6skip"}}},
        {"contains the client's version", "2.4", {{"v2.5-hotfix", false, "v2.5-hotfix"}}},
        {"an older version", "2.5", {{"2.4", false, "2.4"}}},
        {"the same version", "2.4", {{"2.5", false, "2.5"}}},
        {"no number", "2.5", {{"latest", false, "latest"}}},
        {"a much newer one", "2.5", {{"10.1", true, "10.1"}}},
    };
    // In these rows a text is due when its number is above 2.5, its hash is not the stored one and
    // it does not say skip. After "2.5", the text "2.6" is due once and its hash is stored, so the
    // repeat is not. "2.6force" leaves the hash of "2.5" in place and is due again each time.
    // "10.1" counts as newer because numbers are compared; as text it would sort before "2.5".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Me().playerStats.erase(UpdatePrompt::kStoredVersionKey);
        if (c.acknowledged) Me().playerStats[UpdatePrompt::kStoredVersionKey] = HashOf(*c.acknowledged);
        // The stored hash is not reset between the answers of a row, so each answer is judged
        // against what the one before it left.
        for (const auto& a : c.answers) {
            SCOPED_TRACE(a.text);
            const JsonDictionary section = Section(a.text);
            UpdatePrompt::Init(&section);
            EXPECT_EQ(UpdatePrompt::ShouldShowUpdatePrompt, a.due);
            EXPECT_EQ(UpdatePrompt::versionCode, a.text);
            EXPECT_EQ(UpdatePrompt::storeUrl, kStore);
            EXPECT_EQ(UpdatePrompt::force, std::string(a.text).find("force") != std::string::npos);
            EXPECT_EQ(Stored(), HashOf(a.storedAfter));
            // As the game does once an answer makes it due (the lobby has its queues).
            if (a.due) UpdatePrompt::ShowUpdatePromptPopup();
            // Holds for both kinds of row: either the text was not due, or showing the popup has
            // just cleared the flag.
            EXPECT_FALSE(UpdatePrompt::ShouldShowUpdatePrompt);
        }
    }
    // No section: nothing is due and nothing is kept of the last one.
    UpdatePrompt::Init(nullptr);
    EXPECT_FALSE(UpdatePrompt::ShouldShowUpdatePrompt);
    EXPECT_FALSE(UpdatePrompt::configuration.has_value());
}

TEST_F(UpdatePromptTest, AcknowledgedVersionIsSavedWithThePlayer) {
    Boot();
    Me().playerStats[UpdatePrompt::kStoredVersionKey] = HashOf("2.5");
    const JsonDictionary section = Section("2.7");
    UpdatePrompt::Init(&section);
    ASSERT_TRUE(UpdatePrompt::ShouldShowUpdatePrompt);
    // What the next launch reads back.
    const Json saved = Json::parse(engine::PlayerPrefs::GetString("player_stats", "{}"), nullptr, false);
    // Parsing runs without exceptions; bad text gives a discarded value, which fails here with the
    // raw text printed.
    ASSERT_TRUE(saved.is_object()) << engine::PlayerPrefs::GetString("player_stats", "");
    ASSERT_TRUE(saved.contains(UpdatePrompt::kStoredVersionKey)) << saved.dump();
    const Json& entry = saved[UpdatePrompt::kStoredVersionKey];
    // The value may be saved as a JSON string or as a number; both are reduced to the same digits
    // before the comparison.
    EXPECT_EQ(entry.is_string() ? entry.get<std::string>() : entry.dump(),
              std::to_string(UpdatePrompt::VersionHash("2.7")));

    UpdatePrompt::DebugResetPlayerStatsVersion();
    EXPECT_EQ(Stored(), HashOf("2.5"));
}

TEST(UpdatePromptVersion, ReadsTheFirstNumberOfTheText) {
    const struct {
        const char* text;
        float number;
    } cases[] = {
        {"2.5", 2.5f}, {"1.2.3", 1.2f}, {"2.6force", 2.6f}, {"v3.14b", 3.14f}, {"10", 10.0f},
        {"7.", 7.0f},  {"abc", 0.0f},   {"", 0.0f},         {"build 42 of 2.6", 42.0f},
    };
    // The number is the first run of digits with at most one decimal part: "1.2.3" gives 1.2, "7."
    // gives 7 and "build 42 of 2.6" gives 42. Text without digits gives 0, which is why "latest"
    // is never newer than the client.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(UpdatePrompt::getNumericVersion(c.text), c.number);
    }
}

TEST(UpdatePromptVersion, HashIsFnv1aAndTheSameInASecondProcess) {
    // The published reference values of 32-bit FNV-1a.
    EXPECT_EQ(static_cast<std::uint32_t>(UpdatePrompt::VersionHash("")), 0x811c9dc5u);
    // The cast compares bit patterns: 0xe40c292c lies above 0x7fffffff, so as a signed 32-bit
    // number this hash is negative.
    EXPECT_EQ(static_cast<std::uint32_t>(UpdatePrompt::VersionHash("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<std::uint32_t>(UpdatePrompt::VersionHash("foobar")), 0xbf9cf968u);

    // The stored hash is read back by a later launch, so it must not depend on anything that
    // differs between processes. The last text adds bytes above 0x7f.
    const std::vector<std::string> texts = {"2.5", "2.6force", "1.0.0", "\xc3\xa9t\xc3\xa9 2.6"};
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        for (const std::string& text : texts) {
            const std::int32_t hash = UpdatePrompt::VersionHash(text);
            if (write(fds[1], &hash, sizeof hash) != sizeof hash) _exit(2);
        }
        // _exit ends the child without running the exit handlers or flushing the output buffers it
        // inherited from the test process. Status 2 above reports a failed write.
        _exit(0);
    }
    // The parent gives up its own write end before reading; otherwise a child that died early
    // would never produce end of file and the loop would block.
    close(fds[1]);
    std::vector<std::int32_t> fromChild(texts.size());
    const ssize_t wanted = static_cast<ssize_t>(fromChild.size() * sizeof(std::int32_t));
    ssize_t got = 0;
    // A read may return less than was asked for, so the pieces are added up to 4 hashes of 4
    // bytes, 16 in all. End of file or an error ends the loop, and the check on `got` below
    // catches a short result.
    while (got < wanted) {
        const ssize_t n = read(fds[0], reinterpret_cast<char*>(fromChild.data()) + got, wanted - got);
        if (n <= 0) break;
        got += n;
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(got, wanted);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(fromChild[i], UpdatePrompt::VersionHash(texts[i])) << texts[i];
}

TEST_F(UpdatePromptTest, PopupOpensTheStoreAndClosesOnlyWhenNotForced) {
    Boot();
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "optional");
        // The optional pass stores the hash of "2.6", so each pass starts again from "2.5".
        Me().playerStats[UpdatePrompt::kStoredVersionKey] = HashOf("2.5");
        const JsonDictionary section = Section(forced ? "2.6force" : "2.6");
        UpdatePrompt::Init(&section);
        ASSERT_TRUE(UpdatePrompt::ShouldShowUpdatePrompt);
        UpdatePrompt::ShowUpdatePromptPopup();
        EXPECT_FALSE(UpdatePrompt::ShouldShowUpdatePrompt);
        Settle(20);
        KVUpdatePromptPopup* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->current_url, kStore);
        ASSERT_TRUE(popup->update_button && popup->close_button);
        // A forced prompt only hides the button; the object remains, and its click handler can
        // still be invoked below.
        EXPECT_EQ(popup->close_button->gameObject().activeSelf(), !forced);

        const auto& opened = platform::Platform::Current()->Browser()->Opened();
        // `opened` refers to the browser's own list, which grows with the click, so the earlier
        // size has to be copied first.
        const size_t before = opened.size();
        popup->update_button->onClick().Invoke();
        ASSERT_EQ(opened.size(), before + 1);
        EXPECT_EQ(opened.back(), kStore);
        Settle(10);
        EXPECT_EQ(OpenPopup(), popup) << "the popup stays after the store opened";

        // Closing goes through the window's own close.
        popup->close_button->onClick().Invoke();
        Settle(60);
        EXPECT_EQ(OpenPopup(), nullptr);
    }
}

// Between two scenes there is no window queue: the prompt stays due, and the
// popup queue's slot reports nothing shown until the popup really opens.
TEST_F(UpdatePromptTest, PromptStaysDueUntilItsPopupCanOpen) {
    Boot();
    Me().playerStats[UpdatePrompt::kStoredVersionKey] = HashOf("2.5");
    const JsonDictionary section = Section("2.6");
    UpdatePrompt::Init(&section);
    ASSERT_TRUE(UpdatePrompt::ShouldShowUpdatePrompt);

    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    ASSERT_NE(queues, nullptr);
    // Destroyed immediately, so that Instance() is null at once and the calls below really run
    // without a queue.
    engine::DestroyImmediate(&queues->gameObject());
    ASSERT_EQ(JNXWindowQueueController::Instance(), nullptr);

    UpdatePrompt::ShowUpdatePromptPopup();
    EXPECT_TRUE(UpdatePrompt::ShouldShowUpdatePrompt) << "the prompt was dropped unseen";
    // The slot must answer false here and leave the flag alone; a true would report a popup that
    // nobody saw.
    EXPECT_FALSE(PopupPriorityQueue::updatePromptPopup(false)) << "reported shown with no popup";
    EXPECT_TRUE(UpdatePrompt::ShouldShowUpdatePrompt);
    // The next answer names the same text, already stored as handled.
    UpdatePrompt::Init(&section);
    // Init stored the hash of "2.6" before any popup opened, so the hash alone would call this
    // text handled. The flag still set from the first answer is what keeps the prompt due.
    EXPECT_TRUE(UpdatePrompt::ShouldShowUpdatePrompt) << "the next answer dropped the unseen prompt";
    EXPECT_EQ(Stored(), HashOf("2.6"));
    Settle(10);
    EXPECT_EQ(OpenPopup(), nullptr);

    // The next scene brings its queues; the slot now opens the popup.
    JNXWindowQueueController::BuildSceneContent();
    Step(1);
    EXPECT_TRUE(PopupPriorityQueue::updatePromptPopup(false));
    EXPECT_FALSE(UpdatePrompt::ShouldShowUpdatePrompt);
    Settle(20);
    KVUpdatePromptPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->current_url, kStore);
    // Seen now: the same text prompts no more.
    UpdatePrompt::Init(&section);
    EXPECT_FALSE(UpdatePrompt::ShouldShowUpdatePrompt);
}

// An unseen prompt is kept only for its own text: a later answer that is not
// due (skipped, older) ends it.
TEST_F(UpdatePromptTest, UnseenPromptEndsWhenTheTextChanges) {
    Boot();
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    ASSERT_NE(queues, nullptr);
    engine::DestroyImmediate(&queues->gameObject());
    // Each text is not due for its own reason: "2.6skip" has a higher number but is skipped, "2.4"
    // is older and "2.5" is the client's own version.
    for (const char* later : {"2.6skip", "2.4", "2.5"}) {
        SCOPED_TRACE(later);
        // This text differs from all the later ones, so the final check on the stored hash can
        // only pass if Init replaced it.
        Me().playerStats[UpdatePrompt::kStoredVersionKey] = HashOf("2.5-old");
        const JsonDictionary due = Section("2.6");
        UpdatePrompt::Init(&due);
        // With the queues gone this call cannot open the popup, which leaves the prompt unseen and
        // still due.
        UpdatePrompt::ShowUpdatePromptPopup();
        ASSERT_TRUE(UpdatePrompt::ShouldShowUpdatePrompt);
        const JsonDictionary next = Section(later);
        UpdatePrompt::Init(&next);
        EXPECT_FALSE(UpdatePrompt::ShouldShowUpdatePrompt);
        EXPECT_EQ(Stored(), HashOf(later));
    }
}

}  // namespace
}  // namespace startup_test
