// The religious edition's level-complete and between-question windows: the
// main quiz's layouts with the edition's components, the two cost groups and
// the piggy bank's button, the plain card face with its value in the middle,
// the side buttons in two columns, the chest row and the promo level.
#include <string>

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/zblpiggybank/ZBLPiggyBankButton.h"
#include "titles/editions/HVSEventButtons.h"
#include "titles/editions/HVSLevelComplete.h"
#include "titles/editions/HVSQuestionComplete.h"
#include "trivia/progression/ZBLPickerGameButton.h"

namespace {

using engine::GameObject;
using WidgetStyle::Hex;

const engine::Vector2 kMiddle{0.5f, 0.5f};
const engine::Vector2 kTop{0.5f, 1};

constexpr const char* kCardFace = "game/Halvesta/UI/LevelComplete/card_face";

void LoadCardFace() {
    auto& cache = engine::render::SpriteCache::Default();
    if (cache.Find(kCardFace)) return;
    if (auto bytes = engine::Resources::LoadBytes(kCardFace)) cache.LoadBytes(kCardFace, *bytes, {0, 0, 0, 0});
}

GameObject* ParentOf(const engine::Ref<engine::Text>& text) {
    return text && text->transform().parent() ? &text->transform().parent()->gameObject() : nullptr;
}

// The card's value label over the middle of its face, big enough to read.
void CentreCardValue(ZBLPickerGameButton& card) {
    if (!card.multiplierTxt) return;
    engine::Transform* holder = card.multiplierTxt->transform().parent();
    if (!holder) return;
    WidgetStyle::Place(holder->gameObject(), kMiddle, kMiddle, kMiddle, {0, -20}, {230, 150});
    card.multiplierTxt->SetFontSize(110);
    card.multiplierTxt->SetColor(Hex(0x6E4618));
    // Drawn over the face, which comes after the label in the template.
    holder->SetAsLastSibling();
}

}  // namespace

void HVSLevelComplete::BuildTemplate(engine::GameObject& root) { BuildLayout(root, root.AddComponent<HVSLevelComplete>()); }

void HVSLevelComplete::BuildLayout(engine::GameObject& root, HVSLevelComplete& window) {
    LoadCardFace();
    ZBLLevelComplete::BuildLayout(root, window);
    window.costStartLevel = kCostStartLevel;
    window.postMinigameNextCostBalance = ParentOf(window.postMinigameTryAgainCost);
    window.failureTryAgainCostBalance = ParentOf(window.failureTryAgainCost);
    if (window.minigameButtonTemplate) CentreCardValue(*window.minigameButtonTemplate);
    // The entry cost is plain: no star tier caption over the buttons.
    for (engine::Ref<engine::Text>* caption : {&window.postMinigameStarMultiText, &window.failureStarMultiplierText}) {
        if (GameObject* holder = ParentOf(*caption)) holder->SetActive(false);
        caption->reset();
    }
    HVSEventButtons::AttachLevelCompleteDisplay(window.levelCompleteEventDisplay);

    // In the band the missions and the tournament leave free, under the chapter bar.
    if (GameObject* bank = engine::Templates::Instantiate(ZBLPiggyBankButton::kTemplatePath, &root.transform())) {
        bank->SetName("PiggyBankButton");
        WidgetStyle::Place(*bank, kTop, kTop, kMiddle, {0, -1150}, {240, 240});
        window.piggyBankButton = bank->GetComponent<ZBLPiggyBankButton>();
    }
}

void HVSQuestionComplete::BuildTemplate(engine::GameObject& root) {
    auto& window = root.AddComponent<HVSQuestionComplete>();
    ZBLQuestionComplete::BuildLayout(root, window, false);
    HVSEventButtons::AttachQuestionCompleteButtons(root);

    // The side buttons in two columns between the reward row and the main button.
    GameObject& columns = WidgetStyle::Child(root, "SideColumns");
    WidgetStyle::Place(columns, kTop, kTop, kTop, {0, -520}, {1080, 1120});
    auto column = [&](const char* name, float x) -> engine::VerticalLayoutGroup& {
        GameObject& go = WidgetStyle::Child(columns, name);
        WidgetStyle::Place(go, {0.5f, 1}, {0.5f, 1}, kTop, {x, 0}, {150, 1120});
        auto& group = go.AddComponent<engine::VerticalLayoutGroup>();
        group.SetSpacing(50);
        group.SetChildAlignment(engine::TextAnchor::UpperCenter);
        group.SetChildControlWidth(false);
        group.SetChildControlHeight(false);
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
        return group;
    };
    engine::VerticalLayoutGroup& left = column("LeftButtons", -450);
    engine::VerticalLayoutGroup& right = column("RightButtons", 450);
    window.leftVerticalGroup = &left;
    window.rightVerticalGroup = &right;
    auto move = [&root](const char* name, engine::VerticalLayoutGroup& to) {
        if (engine::Transform* button = root.transform().Find(name)) button->SetParent(&to.transform(), false);
    };
    for (const char* name : {"HowToPlayButton", "RemoveAdsButton", "ExpertsButton", "LeaguesEntryButton"}) move(name, left);
    for (const char* name : {"FreeCoinButton", "FreeGemButton", "GemSaleButton"}) move(name, right);
    // Drawn under the window's blocker and particles, as the buttons were.
    columns.transform().SetSiblingIndex(1);

    // The chest and coin row, and the promo level that takes its place.
    if (engine::Transform* reward = root.transform().Find("Reward")) window.chectParent = &reward->gameObject();
    GameObject& promo = WidgetStyle::At(root, "PromoteCategoryLevel", kTop, {0, -410}, {400, 110});
    WidgetStyle::PillImage(promo, Hex(0xFFC933), 110).SetRaycastTarget(false);
    window.promoteCategoryLevelTxt = &WidgetStyle::Label(promo, "Text", "LEVEL 1", 60, Hex(0x5A2E00));
    promo.SetActive(false);
    window.promoteCategoryLevel = &promo;

    // The icons go in after the first three rows of the strip: an empty row
    // stands before the level display.
    if (window.quizProgressParent && window.quizLevelDisplay) {
        GameObject& gap = WidgetStyle::Child(window.quizProgressParent->gameObject(), "PromoRowGap");
        gap.SetActive(false);
        gap.transform().SetSiblingIndex(window.quizLevelDisplay->GetSiblingIndex());
    }
}
