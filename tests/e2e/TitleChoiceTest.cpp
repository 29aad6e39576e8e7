// Every title the game can run, each on a device of its own against the one
// back-end: it boots to its own lobby, shows its own name and gets the knob
// sections of its own file; a title whose gameplay is still to come says so
// when its play button is tapped. A picture of each lobby is left under the
// build's screenshots/titles/.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/Kavelin.h"
#include "core/app/TitleTemplates.h"
#include "core/net/JsonDictionary.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "store/currency/GemsStatView.h"
#include "tests/e2e/MainRoadFixture.h"
#include "titles/TitleLobby.h"
#include "ui/currency/CoinCurrencyStatView.h"
#include "ui/windows/KVMessagePopup.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class TitleChoice : public DeviceTest {
protected:
    fs::path ShotFolder() const override { return fs::path(HB_BINARY_DIR) / "screenshots" / "titles"; }

    // The lobby's heading, as the scene shows it; empty when there is none.
    static std::string LobbyHeading() {
        engine::GameObject* heading = engine::GameObject::Find("Canvas/Title");
        if (!heading || !heading->activeInHierarchy()) return {};
        if (heading->scene() == nullptr || heading->scene()->name() != "LaunchScene") return {};
        const auto* text = heading->GetComponent<engine::Text>();
        return text && text->isActiveAndEnabled() ? text->text() : std::string();
    }

    // The open message window that says a title's games are still to come.
    static KVMessagePopup* ComingSoon() {
        for (KVMessagePopup* popup : engine::Object::FindObjectsOfType<KVMessagePopup>())
            if (popup->isActiveAndEnabled() && popup->title && popup->title->text() == TitlePlayButton::kComingSoonTitle)
                return popup;
        return nullptr;
    }

    // The update prompt's address the title's own knob file sets.
    static std::string UpdateUrlOfKnobFile(const std::string& title) {
        std::ifstream in(hbtest::BackendProcess::KnobsFileOf(title));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const engine::Json knobs = engine::ParseJson(text);
        return knobs.at("update_prompt").at("android_url").get<std::string>();
    }
};

TEST_F(TitleChoice, EachTitleBootsToItsOwnLobby) {
    bool first = true;
    for (Kavelin::GameNames game : PlayableTitles()) {
        const std::string name(Kavelin::NameOf(game));
        SCOPED_TRACE(name);
        if (!first) NewDevice();
        first = false;
        UseTitle(game);
        ASSERT_TRUE(Boot());

        EXPECT_EQ(App::Game(), game);
        const std::string shown = AppConfigs::LoadForTitle(name)->appConfig->gameName;
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(LobbyHeading(), shown) << "labels on screen: " << VisibleLabels();
        // A play button is there and a tap reaches it.
        ButtonPlayGame* play = nullptr;
        for (ButtonPlayGame* button : engine::Object::FindObjectsOfType<ButtonPlayGame>())
            if (button->isActiveAndEnabled() && Tappable(button->gameObject())) play = button;
        ASSERT_NE(play, nullptr) << "labels on screen: " << VisibleLabels();

        // The first sync brought this title's knob sections, not the main title's.
        harbrook::storage::StorageManager* storage = App::Storage();
        ASSERT_NE(storage, nullptr);
        ASSERT_NE(storage->getKnobs(), nullptr);
        EXPECT_EQ(storage->getKnobs()->getUpdatePromptConfiguration().getString("android_url"),
                  UpdateUrlOfKnobFile(name));

        ASSERT_TRUE(Shot(name + "-lobby"));

        // A title whose gameplay is still to come says so, and stays in its lobby.
        if (dynamic_cast<TitlePlayButton*>(play)) {
            ASSERT_NE(TitleLobby::LookOf(game), nullptr);
            EXPECT_NE(engine::Object::FindObjectsOfType<CoinCurrencyStatView>().size(), 0u);
            EXPECT_NE(engine::Object::FindObjectsOfType<GemsStatView>().size(), 0u);
            ASSERT_TRUE(TapCentreOf(play->gameObject()));
            ASSERT_TRUE(RunUntil([] { return ComingSoon() != nullptr; }, 3.0)) << "labels: " << VisibleLabels();
            EXPECT_NE(ComingSoon()->message->text().find(shown), std::string::npos);
            ASSERT_TRUE(Shot(name + "-coming-soon"));
            ASSERT_TRUE(TapLabelled("OK"));
            EXPECT_TRUE(RunUntil([] { return ComingSoon() == nullptr; }, 3.0));
            EXPECT_EQ(ActiveScene(), "LaunchScene");
        }
    }
    EXPECT_NE(UpdateUrlOfKnobFile("Zorbalee"), UpdateUrlOfKnobFile("Ombrisa"))
        << "the check above tells the titles' knobs apart only while their files differ";
}

}  // namespace
}  // namespace e2e
