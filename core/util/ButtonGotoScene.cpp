/*
 * Builds the template of a scene button and handles its click. The target scene is a plain member
 * read at click time, so it can be changed on an instance at any moment before the click.
 */
#include "core/util/ButtonGotoScene.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "framework/behaviour/MetaGameBehavior.h"

// A blue pill that leads back to the lobby unless the builder of a screen
// points it elsewhere.
void ButtonGotoScene::RegisterTemplate() {
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 150});
        engine::Image& face = WidgetStyle::PillImage(root, WidgetStyle::Hex(0x3C7BE0), 150);
        WidgetStyle::TintButton(root, face);
        root.AddComponent<ButtonGotoScene>().sceneIndex = SceneType::Lobby;
        WidgetStyle::Label(root, "Label", "HOME", 64);
    });
}

void ButtonGotoScene::OnButtonClick() {
    MyButton::OnButtonClick();
    // Stored before the load request, so code run by the load already sees this button's access
    // point.
    AmplitudePluginHelper::lastFeatureAccessPoint = accessPoint;
    MetaGameBehavior::Current().LoadScene(sceneIndex, false);
}
