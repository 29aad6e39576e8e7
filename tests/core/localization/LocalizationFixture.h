#pragma once
// A fresh engine with the localisation's registrations, a helper to make the
// one Localization with its language files set before it wakes, and a counter
// of "OnLocalize" messages.
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/UGUILocalizeComponent.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/support/EngineFixture.h"

namespace localization_test {

class OnLocalizeCounter : public engine::Behaviour {
public:
    int count = 0;
    void OnLocalize(const Notification&) { ++count; }
};

// A title that supports localisation and wraps titles in a marker.
class LocalizedTitle : public MetaGameBehavior {
public:
    bool supportsLocalization() const override { return true; }
    std::string GetTitleFormat() const override { return "[{0}]"; }
};

class LocalizationTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        App::ResetStatics();
        NotificationCenter::ResetStatics();
        Localization::ResetStatics();
        Localization::Register();
        UGUILocalizeComponent::Register();
        NotificationCenter::RegisterHandler<OnLocalizeCounter>("OnLocalize", &OnLocalizeCounter::OnLocalize);
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        Localization::ResetStatics();
        App::ResetStatics();
        engine::PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }

    static std::vector<LanguageResource> TwoLanguages() {
        return {{"English", "greet = Hello\ntitle = Welcome\nfive = five\nscore = {0} of {1}\n"},
                {"French", "greet = Bonjour\ntitle = Bienvenue\nfive = cinq\nscore = {0} sur {1}\n"}};
    }

    // The Localization, woken after its fields are set (as a template would).
    Localization& MakeLocalization(std::vector<LanguageResource> languages, std::string starting = "English") {
        engine::GameObject* go = engine::GameObject::Create("Localization");
        go->SetActive(false);
        auto& loc = go->AddComponent<Localization>();
        loc.languages = std::move(languages);
        loc.startingLanguage = std::move(starting);
        go->SetActive(true);
        return loc;
    }

    OnLocalizeCounter& MakeCounter() {
        auto& counter = engine::GameObject::Create("Counter")->AddComponent<OnLocalizeCounter>();
        NotificationCenter::DefaultCenter()->AddObserver(&counter, "OnLocalize");
        return counter;
    }

    void UseLocalizedTitle() { App::getBehavior()->metaGameBehavior = std::make_shared<LocalizedTitle>(); }
};

}  // namespace localization_test
