#include "titles/editions/HVSSubscriptionButton.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UGUINetworkedButton.h"

void HVSSubscriptionButton::OnEnableStep() {
    KVSubscriptionButton::OnEnableStep();
    if (!gameObject().activeSelf() || !targetButton) return;
    engine::Ref<HVSSubscriptionButton> self(this);
    targetButton->OnConnectionClick = [self](bool connected) {
        if (self) self->OnStoreItemClick(connected);
    };
}

void HVSSubscriptionButton::OnStoreItemClick(bool connected) {
    // The edition's table by location is the framework's: the coin store opens
    // the window in any case, the leagues and the lobby need a connection.
    onClickButton(connected);
}

// The gold pill of the framework's subscription button, saying MEMBERSHIP,
// between the lobby's day bar and its play button, beside the DAILY VERSE pill.
void HVSSubscriptionButton::BuildTemplate(engine::GameObject& root) {
    KVSubscriptionButton& button = Build(root, SubButtonLocation::ordinary, [](engine::GameObject& go) -> KVSubscriptionButton& {
        return go.AddComponent<HVSSubscriptionButton>();
    });
    WidgetStyle::Place(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {240, 490}, {420, 120});
    // The lobby names the offer; the framework's caption would say SUBSCRIBE NOW.
    if (button.costText) {
        button.costText->SetText("MEMBERSHIP");
        button.costText = nullptr;
    }
}

void HVSSubscriptionButton::Register() {
    engine::TypeRegistry::Register<HVSSubscriptionButton>("HVSSubscriptionButton");
    engine::Templates::Register(kPiecePath, &HVSSubscriptionButton::BuildTemplate);
}
