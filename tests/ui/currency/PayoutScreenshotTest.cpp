// A headless frame in the middle of a grid payout: the coins fly from the
// middle of the screen towards the coin stat view at the top.
#include <filesystem>

#include "core/util/WidgetStyle.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/ui/currency/CurrencyFixture.h"
#include "ui/currency/AnimatedCoin.h"
#include "ui/currency/GiftRewardUI.h"
#include "ui/currency/GridCoinCollectAnimation.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "HbTestPaths.h"

namespace currency_test {
namespace {

class PayoutScreenshotTest : public CurrencyTest {};

TEST_F(PayoutScreenshotTest, CoinGridFliesTowardsTheStatView) {
    auto* backdrop = engine::GameObject::Create<engine::RectTransform>("Backdrop", canvas);
    WidgetStyle::Stretch(*backdrop);
    WidgetStyle::ShapeImage(*backdrop, "shape/white", WidgetStyle::Hex(0x2B4C8C)).SetRaycastTarget(false);
    auto* panel = engine::GameObject::Create<engine::RectTransform>("Panel", canvas);
    WidgetStyle::Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {900, 700});
    WidgetStyle::ShapeImage(*panel, "shape/rounded_panel/40", WidgetStyle::Hex(0xF3E9D2)).SetRaycastTarget(false);

    player().credits = 1750;
    auto* go = engine::GameObject::Create<engine::RectTransform>("CoinPayout", canvas);
    go->SetActive(false);
    auto& inst = go->AddComponent<GridCoinCollectAnimationInstantiator>();
    inst.anchorOverride = Anchor::none;  // the title places it: top centre, left of the middle
    inst.animParentXfm = &canvas->transform();
    go->SetActive(true);
    ASSERT_TRUE(inst.anim);
    inst.SetCoinStartPosition(panel->transform().position());
    Step(1);
    inst.Play(1250, 1750);

    // Into the flight: the coins have hopped and the first ones are on their way.
    ASSERT_TRUE(RunUntilTrue([&] { return inst.anim->finalSequence.IsActive(); }, 5));
    RunFor(0.22);
    const engine::Vector3 target = inst.anim->collectTarget->position();
    const engine::Vector3 start = inst.anim->transform().position();
    int flying = 0;
    for (const auto& coin : inst.anim->coins) {
        const float left = (coin->transform().position() - target).magnitude();
        if (left > 1 && left < (start - target).magnitude() * 0.95f) ++flying;
    }
    EXPECT_GE(flying, 2);

    engine::render::OffscreenRenderer renderer;
    engine::UiSystem::SetRenderer(&renderer);
    Step(1);
    const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/grid_coin_payout_mid_flight.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    engine::render::Image frame = renderer.Capture();
    engine::UiSystem::SetRenderer(nullptr);
    // Coin gold between the panel and the top bar, where the flights pass.
    int gold = 0;
    for (int y = 60; y < frame.height / 2; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* px = frame.at(x, y);
            if (px[0] > 200 && px[1] > 150 && px[2] < 110) ++gold;
        }
    EXPECT_GT(gold, 200);
}

// The gift reveal part-way: two items on show, the coin and gem views above,
// the "rewards left" banner below.
TEST_F(PayoutScreenshotTest, GiftRevealWithItsItemsAndViews) {
    auto* backdrop = engine::GameObject::Create<engine::RectTransform>("Backdrop", canvas);
    WidgetStyle::Stretch(*backdrop);
    WidgetStyle::ShapeImage(*backdrop, "shape/white", WidgetStyle::Hex(0x2B4C8C)).SetRaycastTarget(false);
    player().credits = 300;
    player().gems = 12;
    GiftRewardUI& ui = *Make(CurrencyTemplates::kGiftRewardUI)->GetComponent<GiftRewardUI>();
    auto reward = [](GiftRewardType type, int amount, int start) {
        GiftRewardUIParams p;
        p.Reward.Type = type;
        p.Reward.Amount = amount;
        p.StartBalance = start;
        p.EndBalance = start + amount;
        return p;
    };
    ui.Setup({reward(GiftRewardType::COINS, 150, 150), reward(GiftRewardType::GEMS, 12, 0),
              reward(GiftRewardType::COINS, 75, 300)},
             [] {});
    ASSERT_TRUE(RunUntilTrue([&] { return ui.revealedRewardObjects.size() == 2; }, 10));
    RunFor(0.3);

    engine::render::OffscreenRenderer renderer;
    engine::UiSystem::SetRenderer(&renderer);
    Step(1);
    const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/gift_reward_reveal.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    engine::UiSystem::SetRenderer(nullptr);
    EXPECT_EQ(ui.tapToOpen->text(), "REWARDS LEFT (1)");
}

}  // namespace
}  // namespace currency_test
