// The shared placeholder layout: each listed window type has a template, the
// close button closes the window, and the consent popup's three buttons.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/KVUserConsentPopup.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "framework/popups/PlaceholderWindow.h"
#include "offers/progressive/ZBLProgressiveIAPPopup.h"
#include "offers/progressive/ZBLProgressiveIAPProgressPopup.h"
#include "offers/starterpack/KVStarterPackPopup.h"
#include "tests/framework/popups/PopupFixture.h"
#include "HbTestPaths.h"

namespace {

class PlaceholderWindowTest : public popups_test::PopupTest {
protected:
    // Opens by type name through the fixture's meta behaviour, then lets half a second pass before
    // the caller looks at the window. The result is null when nothing opened, so callers check it
    // first.
    MXRWindow* OpenShown(const char* type) {
        MXRWindow* window = meta->ShowUGUIMonolith(type, true);
        RunFor(0.5);
        return window;
    }
};

TEST_F(PlaceholderWindowTest, EveryListedWindowHasATemplateThatCloses) {
    const char* types[] = {"KVUpdatePromptPopup", "KVUserConsentPopup"};
    for (const char* type : types) {
        SCOPED_TRACE(type);
        MXRWindow* window = OpenShown(type);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->gameObject().activeInHierarchy());
        auto* layout = window->GetComponent<PlaceholderWindow>();
        ASSERT_NE(layout, nullptr);
        EXPECT_FALSE(layout->title->text().empty());
        EXPECT_FALSE(layout->message->text().empty());
        // Closing may destroy the object or only switch it off. The Ref can be asked afterwards
        // whether the object still exists, which the raw window pointer can't, and the last check
        // accepts either outcome.
        engine::Ref<engine::GameObject> object(&window->gameObject());
        // With the consent popup's close button hidden there is nothing to press, so the window is
        // closed through the static call and the loop can go on to a clean queue.
        if (std::string(type) == "KVUserConsentPopup") {
            EXPECT_FALSE(layout->closeButton->gameObject().activeSelf()) << "consent closes only by accepting";
            MXRWindow::CloseWindow(object.get());
        } else {
            layout->closeButton->Press();
        }
        RunFor(0.5);
        EXPECT_TRUE(!object || !object->activeInHierarchy());
    }
    // Closing must also take the windows off the main queue; one left there would still be
    // counted.
    EXPECT_EQ(MainQueueCount(), 0);
}

// The starter offers have windows of their own now: each still opens and
// closes, by its close button or, without its offer's controller (so without a
// package to sell), by itself.
TEST_F(PlaceholderWindowTest, TheStarterOffersWindowsOpenAndClose) {
    for (const char* type : {"KVStarterPackPopup", "ZBLGemSalePopup", "LowPricePointStarterPackPopup"}) {
        SCOPED_TRACE(type);
        MXRWindow* window = meta->ShowUGUIMonolith(type, true);
        ASSERT_NE(window, nullptr) << "no template";
        engine::GameObject* object = &window->gameObject();
        EXPECT_EQ(object->GetComponent<PlaceholderWindow>(), nullptr) << "still the placeholder";
        // Taken before time runs, since a window without its controller may close itself within
        // the next half second. From here on the object is reached only through this Ref.
        engine::Ref<engine::GameObject> held(object);
        RunFor(0.5);
        // Null when the object is already gone or carries no starter popup. Nothing is pressed
        // then, and the window must have closed by itself to pass the check below.
        if (KVStarterPackPopup* starter = held ? held->GetComponent<KVStarterPackPopup>() : nullptr) {
            ASSERT_TRUE(starter->closeButton);
            starter->closeButton->Press();
        }
        RunFor(0.5);
        EXPECT_TRUE(!held || !held->activeInHierarchy());
    }
    EXPECT_EQ(MainQueueCount(), 0);
}

// The progressive sale's windows without a sale: the offer has nothing to
// sell and closes by its close button; the progress window closes by itself.
TEST_F(PlaceholderWindowTest, TheProgressiveSaleWindowsOpenAndCloseWithoutASale) {
    auto* offer = meta->ShowUGUIMonolith<ZBLProgressiveIAPPopup>(true);
    ASSERT_NE(offer, nullptr) << "no offer window template";
    engine::Ref<engine::GameObject> held(&offer->gameObject());
    RunFor(0.5);
    // The offer must still be open after half a second: it waits for its close button, unlike the
    // progress window further down.
    ASSERT_TRUE(held && held->activeInHierarchy());
    EXPECT_FALSE(offer->purchaseButton->IsInteractable()) << "buyable without a package";
    offer->closeButton->Press();
    RunFor(0.5);
    EXPECT_TRUE(!held || !held->activeInHierarchy());
    auto* step = meta->ShowUGUIMonolith<ZBLProgressiveIAPProgressPopup>(true);
    ASSERT_NE(step, nullptr) << "no progress window template";
    engine::Ref<engine::GameObject> stepObject(&step->gameObject());
    // Called by hand after opening. With no sale to show, the window is expected to be gone half a
    // second later without a press.
    step->Init();
    RunFor(0.5);
    EXPECT_TRUE(!stepObject || !stepObject->activeInHierarchy());
    EXPECT_EQ(MainQueueCount(), 0);
}

TEST_F(PlaceholderWindowTest, ConsentContinueRecordsTheConsent) {
    // The cast gives null both for a window that did not open and for one of another type, so a
    // single check covers the two.
    auto* popup = dynamic_cast<KVUserConsentPopup*>(OpenShown("KVUserConsentPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->Button_Continue && popup->Button_TermsOfService && popup->Button_PrivacyPolicy);
    engine::render::OffscreenRenderer renderer;
    // The UI system is given the address of a local renderer, so it must be cleared again before
    // the test returns. The step between draws the frame that is saved, and the save is checked
    // with EXPECT, because an ASSERT that failed there would return with the pointer still set.
    engine::UiSystem::SetRenderer(&renderer);
    Step(1);
    const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/consent_popup.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(renderer.SaveScreenshot(path));
    engine::UiSystem::SetRenderer(nullptr);
    // Read before the press, so the recorded consent can only come from the button.
    EXPECT_FALSE(App::Player()->Properties().gdprConsent);
    popup->Button_Continue->Press();
    EXPECT_TRUE(App::Player()->Properties().gdprConsent);
    // Checked with no time run in between: the press itself has to hide the popup.
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

}  // namespace
