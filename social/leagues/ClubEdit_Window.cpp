/*
 * Builds the club edit window and runs its message strip. BuildTemplate creates the card, the form
 * and the strip and stores them in the window's fields; Start then connects the form's message
 * callback to ShowTopFlyoutWithMessage. The strip is shown and hidden purely through the alpha of
 * its canvas group.
 */
#include "social/leagues/ClubEdit_Window.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/leagues/LeaguesScene.h"
#include "social/leagues/LeaguesUICreateGuildView.h"

namespace MXR::Social::Leagues {

void ClubEdit_Window::Start() {
    engine::Ref<ClubEdit_Window> self(this);
    if (editGuildView)
        editGuildView->showMessageFlyout = [self](const std::string& message) {
            if (self) self->ShowTopFlyoutWithMessage(message);
        };
}

void ClubEdit_Window::ShowTopFlyoutWithMessage(const std::string& message) {
    if (flyoutText) flyoutText->SetText(message);
    if (!flyoutCanvasGroup) return;
    engine::CanvasGroup& group = *flyoutCanvasGroup;
    // Stops the fades of an earlier message, whose delayed fade-out would otherwise hide the new
    // one. A message takes 0.5 s in, 3.5 s of hold and 0.5 s out, 4.5 s in all, and a new one
    // starts again from alpha 0.
    engine::Tweens::Kill(&group);
    group.SetAlpha(0);
    // The second fade is set up half a second later, when the strip may no longer exist.
    engine::Ref<engine::CanvasGroup> groupRef(&group);
    engine::tween::Fade(group, 1, kFadeSeconds).OnComplete([groupRef] {
        if (groupRef) engine::tween::Fade(*groupRef, 0, kFadeSeconds).SetDelay(kHoldSeconds);
    });
}

void ClubEdit_Window::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    auto& window = root.AddComponent<ClubEdit_Window>();
    engine::GameObject& panel = PopupCard(root, {980, 1400}, {0, 0}, "EDIT CLUB", Hex(0x6C5CE7), 520);
    engine::Button& close = PopupCloseButton(panel);
    close.gameObject().SetName("ClubEditClose");
    engine::Ref<ClubEdit_Window> self(&window);
    close.onClick().AddListener([self] {
        if (self) self->CloseWindow();
    });
    engine::GameObject& form = Child(panel, "EditForm");
    // Stretched over the card but 120 shorter and moved down by 60, so the bottom edges meet and
    // the top 120 stay free: 1280 of the card's 1400.
    Place(form, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {0, -120});
    auto& view = form.AddComponent<LeaguesUICreateGuildView>();
    // Set before BuildClubForm, which thus receives a view already in edit mode.
    view.editClubMode = true;
    BuildClubForm(form, view);
    window.editGuildView = &view;

    // The strip over the card's top edge.
    engine::GameObject& strip = At(root, "TopFlyout", {0.5f, 1}, {0, -150}, {900, 110});
    PillImage(strip, Hex(0x2ECC71), 110).SetRaycastTarget(false);
    window.flyoutText = &Label(strip, "Text", "", 44);
    auto& group = strip.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0);
    // Alpha 0 hides the strip but does not by itself stop it from catching taps, so blocking is
    // switched off as well.
    group.SetBlocksRaycasts(false);
    window.flyoutCanvasGroup = &group;
}

void ClubEdit_Window::Register() {
    engine::TypeRegistry::Register<ClubEdit_Window>("ClubEdit_Window");
    engine::Templates::Register(kTemplatePath, &ClubEdit_Window::BuildTemplate);
}

}  // namespace MXR::Social::Leagues
