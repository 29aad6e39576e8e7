/*
 * Hides the button for flagged players and opens the support plugin's FAQs for others.
 */
#include "ui/widgets/ButtonOpenHelpShift.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "services/HelpshiftPlugin.h"

// With no app or no player yet, the answer is false.
bool ButtonOpenHelpShift::PlayerIsTroll() {
    ::Player* player = App::created ? App::Player() : nullptr;
    return player && player->isTroll;
}

void ButtonOpenHelpShift::HideForTroll() {
    if (PlayerIsTroll()) gameObject().SetActive(false);
}

void ButtonOpenHelpShift::Start() {
    MyButton::Start();
    HideForTroll();
}

// Checked again on each enabling, so reactivating the button hides it again.
void ButtonOpenHelpShift::OnEnable() { HideForTroll(); }

void ButtonOpenHelpShift::OnButtonClick() {
    // Covers a flag set while the button was already showing.
    if (PlayerIsTroll()) return;
    MyButton::OnButtonClick();
    if (HelpshiftPlugin* support = HelpshiftPlugin::Instance()) support->ShowFAQs();
}
