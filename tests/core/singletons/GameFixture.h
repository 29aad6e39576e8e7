#pragma once
// A fresh engine with the game registered and a title configuration whose
// folder name is "TestGame", so game resources live under "game/TestGame/".
#include <memory>
#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "tests/support/EngineFixture.h"

namespace singletons_test {

class GameTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGame();
        configs = std::make_shared<AppConfigs>();
        configs->appConfig->gamePathName = "TestGame";
        App::config = configs;
    }

    // A template whose root carries a T, under `path`.
    template <class T>
    static void RegisterWith(const std::string& path, std::string tag = "Untagged") {
        engine::Templates::Register(path, [tag](engine::GameObject& root) {
            root.AddComponent<T>();
            root.SetTag(tag);
        });
    }
    static void RegisterEmpty(const std::string& path, std::string tag = "Untagged") {
        engine::Templates::Register(path, [tag](engine::GameObject& root) { root.SetTag(tag); });
    }

    std::shared_ptr<AppConfigs> configs;
};

}  // namespace singletons_test
