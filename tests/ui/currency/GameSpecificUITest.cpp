// The title coin asset: loaded once per run from the title's folder, its own
// templates without themes, the theme's coin and contents with them; and the
// coin payout's set-up choices that depend on it.
#include "engine/resources/Resources.h"
#include "engine/ui/controls/Button.h"
#include "tests/ui/currency/CurrencyFixture.h"
#include "ui/currency/AnimatedCoin.h"
#include "ui/currency/CoinCurrencyStatView.h"
#include "ui/currency/GameSpecificUI.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/themes/UITheme.h"

namespace currency_test {
namespace {

// Compares the templates handed out by the title's coin asset with those loaded directly by path,
// first without and then with a theme. It then looks at all listed titles' folders, and last at
// the coin view that a payout instantiator builds on activation. The fixture's title stays
// Zorbalee throughout; the other titles are reached by path alone.
class GameSpecificUITest : public CurrencyTest {
protected:
    static engine::GameObject* Asset(const std::string& path) { return engine::Resources::LoadTemplate(path); }
};

TEST_F(GameSpecificUITest, OwnTemplatesWithoutThemesAndTheThemesCoinWithThem) {
    GameSpecificUI* ui = GameSpecificUI::currentGame();
    ASSERT_NE(ui, nullptr);
    // A second call must give the same object, which is how the single load shows.
    EXPECT_EQ(GameSpecificUI::currentGame(), ui);
    const std::string own = "game/Zorbalee/Prefabs/StatViews/";
    EXPECT_EQ(ui->statViewPrefab(), Asset(own + "StatView_Coins"));
    EXPECT_EQ(ui->gridCoinCollectAnimation(), Asset(own + "GridCoinCollectAnimation"));
    EXPECT_EQ(ui->AnimatedCoin(), Asset(own + "AnimatedCoin"));
    EXPECT_EQ(ui->CoinsGainedAnimContents(), Asset(own + "Anim_Coins"));

    // The flag, the handler, the theme object and the current type are set together, so that the
    // asset finds a complete Neon theme. `ui` is not fetched again: the same object has to change
    // its answers.
    App::config->gameConfig->themesEnabled = true;
    ThemesHandler* themes = ThemesHandler::Instance();
    App::themesHandler = themes;
    themes->theme = std::make_shared<UITheme>();
    themes->theme->themeType = Themes::Neon;
    themes->currentThemeType = Themes::Neon;
    // The theme's folder comes between the title's folder and the template name, as in
    // ".../StatViews/Neon/AnimatedCoin".
    EXPECT_EQ(ui->AnimatedCoin(), Asset(own + "Neon/AnimatedCoin"));
    EXPECT_EQ(ui->CoinsGainedAnimContents(), Asset(own + "Neon/Anim_Coins"));
    // The two accessors differ by more than their spelling: with a theme on, AnimatedCoin() gives
    // the theme's coin and animatedCoin() a different one.
    EXPECT_NE(ui->AnimatedCoin(), ui->animatedCoin());
}

TEST_F(GameSpecificUITest, EveryShippedTitleHasItsAsset) {
    for (auto game : {Kavelin::GameNames::Zorbalee, Kavelin::GameNames::Ombrisa, Kavelin::GameNames::Corvane,
                      Kavelin::GameNames::Wendmark, Kavelin::GameNames::Halvesta, Kavelin::GameNames::Brockvale}) {
        const std::string title(Kavelin::NameOf(game));
        SCOPED_TRACE(title);
        engine::GameObject* asset = Asset("game/" + title + "/" + GameSpecificUI::kAssetPath);
        // A failed ASSERT leaves the whole test, so titles after the first one without an asset
        // are not looked at; missing templates below are only noted, and the loop goes on.
        ASSERT_NE(asset, nullptr);
        auto* ui = asset->GetComponent<GameSpecificUI>();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->animatedCoin(), nullptr);
        EXPECT_NE(ui->animatedCoin()->GetComponent<AnimatedCoin>(), nullptr);
        for (const std::string& name : CurrencyTemplates::Names())
            EXPECT_NE(Asset(CurrencyTemplates::PathFor(title, name)), nullptr) << name;
    }
}

TEST_F(GameSpecificUITest, CoinPayoutViewStopsFollowingTheWalletAndAppliesTheStoreButtonRule) {
    using Behavior = GridCoinCollectAnimationInstantiator::StoreButtonBehavior;
    struct Case {
        Behavior behavior;
        bool active;
        bool interactable;
    };
    // Hiding and disabling are separate: Hide leaves the button interactable, and Uninteractable
    // leaves it visible.
    const Case cases[] = {{Behavior::None, true, true}, {Behavior::Hide, false, true},
                          {Behavior::Uninteractable, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behavior));
        player().credits = 640;
        auto* go = engine::GameObject::Create<engine::RectTransform>("Coins", canvas);
        // The object stays off until the button rule and its default are set, so both are known
        // when activation creates the view.
        go->SetActive(false);
        auto& inst = go->AddComponent<GridCoinCollectAnimationInstantiator>();
        inst.interactableByDefault = true;
        inst.storeButtonStartBehavior = c.behavior;
        go->SetActive(true);
        ASSERT_TRUE(inst.StatView);
        EXPECT_EQ(Shown(inst.statViewTextTween.get()), "640");
        EXPECT_FALSE(inst.StatView->autoUpdate);
        engine::Button* store = inst.StatView->getStoreButton();
        EXPECT_EQ(store->gameObject().activeSelf(), c.active);
        EXPECT_EQ(store->interactable(), c.interactable);
        // Its coins fly to the view's fly-to point.
        EXPECT_EQ(inst.anim->collectTarget->gameObject().name(), "coinFlyToPoint");
        // The wallet moves from 640 to 900 and the currency's listeners are told. A second later
        // the label must still read 640, because with autoUpdate off the view waits for a payout.
        player().credits = 900;
        CurrencyController::HandleBalanceChanged(CurrencyType::credits);
        RunFor(1);
        EXPECT_EQ(Shown(inst.statViewTextTween.get()), "640");
        engine::DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace currency_test
