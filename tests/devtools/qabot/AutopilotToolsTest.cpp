// The QA bot's tools: routes, the camera that shows a control, and the hit
// test that decides whether a tap at a control's centre would reach it.
#include <iterator>
#include <string>

#include "core/util/SortingLayers.h"
#include "devtools/qabot/AutopilotTools.h"
#include "engine/ui/Screen.h"
#include "tests/devtools/qabot/QABotFixture.h"

namespace qabot_test {
namespace {

using harbrook::Autopilot::AutopilotTools;

// Calls the bot's static helpers directly, with no run started, on small hierarchies built under
// the fixture's canvas. Route and camera lookups only walk up the parents, while the hit test also
// depends on positions and drawing order, so Layout must run after the last object is added and
// before RaycastOnButton. The hit tests pass in the fixture's camera themselves, which keeps a
// wrong camera lookup from showing up as a wrong hit.
class AutopilotToolsTest : public QABotTest {};

TEST_F(AutopilotToolsTest, RoutesJoinTheNamesFromTheTop) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B", a);
    engine::GameObject* c = engine::GameObject::Create("C d", b);
    struct Case {
        const engine::Transform* transform;
        std::string route;
    };
    // A space in a name is kept as it is, and a null transform gives an empty route, not a lone
    // slash.
    const Case cases[] = {
        {&a->transform(), "/A"},
        {&b->transform(), "/A/B"},
        {&c->transform(), "/A/B/C d"},
        {nullptr, ""},
    };
    // Inside the loop c is the case and hides the object of the same name above.
    for (const Case& c : cases) EXPECT_EQ(AutopilotTools::GetRoute(c.transform), c.route);
}

TEST_F(AutopilotToolsTest, TheCameraIsTheOneOfTheNearestCanvasDrawnThroughOne) {
    engine::GameObject& overlay = AddCanvas("Overlay", nullptr);
    engine::Camera& other = AddCamera("Other", 3);
    engine::GameObject& second = AddCanvas("Second", &other);
    // A canvas nested in the main canvas, and one nested in an overlay.
    engine::GameObject& nestedInMain = Box("Nested", *canvas, {0, 0});
    // This canvas is given no camera of its own, so the lookup must go on upwards: here it reaches
    // the main camera, and under the overlay it ends with none.
    nestedInMain.AddComponent<engine::Canvas>();
    engine::GameObject& nestedInOverlay = Box("Nested", overlay, {0, 0});
    nestedInOverlay.AddComponent<engine::Canvas>();
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    struct Case {
        const char* what;
        engine::GameObject* object;
        engine::Camera* camera;
    };
    const Case cases[] = {
        {"on the main canvas", &AddButton("Main", *canvas).gameObject(), camera.get()},
        {"on a nested canvas", &AddButton("InNested", nestedInMain).gameObject(), camera.get()},
        {"on another camera's canvas", &AddButton("Second", second).gameObject(), &other},
        {"on an overlay", &AddButton("Over", overlay).gameObject(), nullptr},
        {"on a canvas nested in an overlay", &AddButton("OverNested", nestedInOverlay).gameObject(), nullptr},
        {"without a canvas", loose, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(AutopilotTools::GetCamera(&c.object->transform()), c.camera) << c.what;
    EXPECT_EQ(AutopilotTools::GetCamera(nullptr), nullptr);
}

// One control on the main canvas and, over its centre, a cover of one kind.
struct HitCase {
    // Serves only as the trace label; which cover gets built depends on the case's position in the
    // table.
    const char* what;
    bool hit;
};

class HitTestTest : public AutopilotToolsTest {
protected:
    // At 400 by 400 on the same centre, the cover hides the whole 300 by 120 button, so the tap
    // point is certain to lie under it.
    engine::GameObject& Cover(engine::GameObject& parent) {
        engine::GameObject& cover = Box("Cover", parent, {0, 0}, {400, 400});
        cover.AddComponent<engine::Image>();
        return cover;
    }
};

TEST_F(HitTestTest, ATapReachesOnlyWhatNothingOfAnotherSortingOrCanvasRootCovers) {
    // The layer must exist before a canvas is put on it by name in case 4.
    SortingLayers::Install();
    // The switch below goes by index, so a row added or moved here needs the same change there.
    // Row 0 falls to the default and gets no cover.
    const HitCase cases[] = {
        {"open", true},
        {"under a sibling on its canvas", true},
        {"under its own label", true},
        {"under a canvas of a higher order", false},
        {"under a canvas of another sorting layer", false},
        {"under the picture of a canvas root of the same order", false},
        {"under a graphic inside a canvas of the same order", true},
        {"under a cover that takes no rays", true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        engine::GameObject& stage = Box("Stage" + std::to_string(i), *canvas, {0, 0}, {1080, 1920});
        engine::Button& button = AddButton("Target", stage);
        // Extra root canvases are not children of the stage, so destroying the stage would leave
        // them covering the next case's button.
        engine::GameObject* drop = nullptr;
        switch (i) {
            case 1: Cover(stage); break;
            case 2: {
                engine::GameObject& label = Box("Label", button.gameObject(), {0, 0}, {100, 40});
                label.AddComponent<engine::Image>();
                break;
            }
            case 3: drop = &AddCanvas("High", camera.get(), 10); Cover(*drop); break;
            // The order is 0, as on the main canvas, so the sorting layer alone makes the
            // difference.
            case 4: drop = &AddCanvas("Layer", camera.get(), 0, SortingLayers::kWindows); Cover(*drop); break;
            case 5: {
                drop = &AddCanvas("Root", camera.get(), 0);
                // The picture sits on the canvas object itself and blocks the tap; case 6 puts one
                // on a child of such a canvas, and the tap gets through.
                drop->AddComponent<engine::Image>();
                break;
            }
            case 6: drop = &AddCanvas("Same", camera.get(), 0); Cover(*drop); break;
            case 7: Cover(stage).GetComponent<engine::Image>()->SetRaycastTarget(false); break;
            default: break;
        }
        Layout();
        // Starts off the screen, so a hit that failed to write the centre would fail the position
        // checks.
        engine::Vector3 centre{-1, -1, -1};
        EXPECT_EQ(AutopilotTools::RaycastOnButton(button.gameObject(), camera.get(), &centre), cases[i].hit);
        if (cases[i].hit) {
            // The centre of the button, in world units (one per screen pixel).
            EXPECT_NEAR(centre.x, engine::Screen::width() / 2.0f, 1.0f);
            EXPECT_NEAR(centre.y, engine::Screen::height() / 2.0f, 1.0f);
        }
        engine::Destroy(&stage);
        if (drop) engine::Destroy(drop);
        // Lets the destroyed objects go before the next case builds its own at the same spot.
        Step(1);
    }
}

TEST_F(HitTestTest, AControlWithoutItsOwnGraphicIsHitThroughItsChildren) {
    engine::GameObject& holder = Box("Holder", *canvas, {0, 0});
    auto& button = holder.AddComponent<engine::Button>();
    // The button object has no picture, so the ray can only land on this child, which has to count
    // as the button.
    Box("Face", holder, {0, 0}).AddComponent<engine::Image>();
    Layout();
    EXPECT_TRUE(AutopilotTools::RaycastOnButton(button.gameObject(), camera.get()));

    // Placed 400 units away, well clear of the face above, which reaches only 60 units from its
    // centre; otherwise that face would be under the tap point.
    engine::GameObject& bare = Box("Bare", *canvas, {0, 400});
    bare.AddComponent<engine::Button>();
    Layout();
    EXPECT_FALSE(AutopilotTools::RaycastOnButton(bare, camera.get())) << "nothing to hit";
}

TEST_F(AutopilotToolsTest, LogLinesCarryTheBotsPrefix) {
    AutopilotTools::Log("one");
    AutopilotTools::LogError("two");
    AutopilotTools::LogFormat("three {0}", 3);
    AutopilotTools::LogErrorFormat("four {0}", "x");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "[AUTOPILOT]: one"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "[AUTOPILOT]: two"));
    // The format variants put no space after the prefix's colon, so a search for the prefix with a
    // space misses their lines.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "[AUTOPILOT]:three 3"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "[AUTOPILOT]:four x"));
}

}  // namespace
}  // namespace qabot_test
