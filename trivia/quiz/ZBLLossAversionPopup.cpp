#include "trivia/quiz/ZBLLossAversionPopup.h"

#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "core/util/WidgetStyle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/GameStoreManager.h"
#include "store/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "trivia/quiz/ZBLMainController.h"

void ZBLLossAversionPopup::OnKeepPlayingClicked() {
    ZBLMainController* controller = ZBLMainController::Instance();
    if (!controller) return;
    if (!controller->PurchaseExtraLife(true, true)) {
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::zbl_loss_aversion;
        GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
        if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true)) store->Init(false, nullptr);
        return;
    }
    controller->OnExtraLifeClicked();
    controller->ConcludeQuestionComplete();
    CloseWindow();
}

void ZBLLossAversionPopup::OnNoThanksClicked() {
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->ConcludeQuestionComplete();
    CloseWindow();
}

void ZBLLossAversionPopup::BuildTemplate(engine::GameObject& root) {
    auto& popup = root.AddComponent<ZBLLossAversionPopup>();
    engine::GameObject& panel =
        ZBLExtraLifePopup::BuildLayout(root, "OUT OF LIVES", "Keep your quiz going with an extra life?", false);
    const int cost = App::GetGameSpecificEcon<ZBLEcon>()->extraLifeCost;
    popup.keepPlayingButton = &ZBLExtraLifePopup::AddButton(panel, "KeepPlayingButton", "KEEP PLAYING", 260, true);
    // The price on the button's right end: a gem and the cost.
    engine::GameObject& keep = popup.keepPlayingButton->gameObject();
    if (auto* caption = keep.transform().Find("Caption")) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(caption)) {
            rect->SetOffsetMin({30, 0});
            rect->SetOffsetMax({-200, 0});
        }
        if (auto* text = caption->gameObject().GetComponent<engine::Text>()) {
            text->SetFontSize(46);
            text->SetResizeTextMaxSize(46);
        }
    }
    auto* price = engine::GameObject::Create<engine::RectTransform>("Price", &keep);
    WidgetStyle::Place(*price, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {170, 100});
    WidgetStyle::PillImage(*price, WidgetStyle::Hex(0x2E8A50), 100).SetRaycastTarget(false);
    auto* gem = engine::GameObject::Create<engine::RectTransform>("Gem", price);
    WidgetStyle::Place(*gem, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {64, 64});
    WidgetStyle::ShapeImage(*gem, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    auto* amount = engine::GameObject::Create<engine::RectTransform>("Amount", price);
    auto& amountRect = WidgetStyle::Stretch(*amount);
    amountRect.SetOffsetMin({76, 0});
    amountRect.SetOffsetMax({-12, 0});
    popup.costText = &WidgetStyle::Label(*amount, "Cost", std::to_string(cost), 50);
    popup.noThanksButton = &ZBLExtraLifePopup::AddButton(panel, "NoThanksButton", "NO THANKS", 100, false);
    engine::Ref<ZBLLossAversionPopup> self(&popup);
    popup.keepPlayingButton->onClick().AddPersistentListener([self] {
        if (self) self->OnKeepPlayingClicked();
    });
    popup.noThanksButton->onClick().AddPersistentListener([self] {
        if (self) self->OnNoThanksClicked();
    });
}

void ZBLLossAversionPopup::Register() {
    engine::TypeRegistry::Register<ZBLLossAversionPopup>("ZBLLossAversionPopup");
    engine::Templates::Register(kTemplatePath, &ZBLLossAversionPopup::BuildTemplate);
}
