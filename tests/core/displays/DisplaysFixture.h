/*
 * Gives each display test a registered game and a root canvas, scaled from a 1080 x 1920
 * reference, to put widgets on. Tests instantiate a template under that canvas or under a parent
 * of their own, and PlaceWith also steps one frame before it hands back the wanted component.
 * Every test starts from its own canvas, since SetUp builds a new one after the base fixture is
 * ready.
 */
#pragma once
// A fresh engine with the game registered and a 540 x 960 canvas to place the
// timer, bar and amount widgets on.
#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace displays_test {

class DisplaysTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGame();
        engine::Screen::SetSize(540, 960);
        canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        // Both axes give the same ratio, 540/1080 = 960/1920 = 0.5, so the match value does not
        // tip the scale either way.
        scaler.SetMatchWidthOrHeight(0.5f);
    }

    engine::GameObject* Place(const char* path, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::Templates::Instantiate(path, &(parent ? parent : canvas)->transform());
        if (go) go->SetName(engine::Templates::NameOf(path));  // not "...(Clone)", so paths read plainly
        return go;
    }
    template <class T>
    T& PlaceWith(const char* path) {
        engine::GameObject* go = Place(path);
        Step(1);
        // The path must name a template with a T on its root or below; inactive children count
        // too.
        return *go->GetComponentInChildren<T>(true);
    }
    static std::string TextOf(const engine::Component& c) {
        const auto* text = c.GetComponent<engine::Text>();
        return text ? text->text() : std::string("<no text>");
    }

    engine::GameObject* canvas = nullptr;
};

}  // namespace displays_test
