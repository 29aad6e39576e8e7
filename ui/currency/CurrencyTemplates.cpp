/*
 * Builds the currency widgets in code and registers them as templates under the paths a loader
 * asks for. Builders maps each template name to a function that fills an empty root object;
 * Register walks titles, names and themes and binds those functions to paths, so nothing is built
 * until a template is used. The Build functions share one pattern: place the root, create
 * children, add the behaviour component, then link its fields to the children. Paths are put
 * together from TitleRoot, and the gift screen and GameSpecificUI store such paths to reach other
 * templates of the same title.
 */
#include "ui/currency/CurrencyTemplates.h"

#include <functional>
#include <map>

#include "core/app/Kavelin.h"
#include "core/app/TitleTemplates.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/currency/GemsParticles.h"
#include "store/currency/GemsStatView.h"
#include "ui/currency/AnimatedCoin.h"
#include "ui/currency/BonusRewardCurrencyParticles.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CoinCurrencyStatView.h"
#include "ui/currency/GameSpecificUI.h"
#include "ui/currency/GiftRewardUI.h"
#include "ui/currency/GiftRewardUI_Coins.h"
#include "ui/currency/GiftRewardUI_Gems.h"
#include "ui/currency/GiftRewardUI_GoldenCurrency.h"
#include "store/currency/GoldenApplesParticles.h"
#include "store/currency/GoldenApplesStatView.h"
#include "ui/currency/GridCoinCollectAnimation.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/currency/PlayerCoinAddedBalance.h"
#include "ui/themes/Themes.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using WidgetStyle::Hex;

constexpr const char* kCoinSprite = "shape/coin";
constexpr const char* kGemSprite = "shape/gem";
constexpr const char* kStarSprite = "shape/star";
constexpr const char* kHeartSprite = "shape/heart";
constexpr Vector2 kViewSize{300, 96};
constexpr Vector2 kCoinSize{130, 127};

// Creates the object with a RectTransform and already under its parent. BuildStatView fetches that
// RectTransform and dereferences it unchecked, so a plain GameObject would not do here.
GameObject& Child(GameObject& parent, const std::string& name) {
    return *GameObject::Create<RectTransform>(name, &parent);
}

// Selects the look, the store button and the behaviour component. A new kind needs a case in
// LookOf and a line in BuildStatView; without the latter it gets the look but no view component.
enum class ViewKind { Coins, Gems, Golden, ExtraLife };

struct ViewLook {
    const char* sprite;
    Color iconColor;
    Color amountColor;
};

// Gives icon and amount matching colours, for example 0xB46BFF for the gem and the paler 0xE6CCFF
// for its number. BuildEmitter repeats the gem and golden icon colours, so change both places
// together or the flying particles will differ from the icon they belong to.
ViewLook LookOf(ViewKind kind) {
    switch (kind) {
        case ViewKind::Coins: return {kCoinSprite, Color::white(), Hex(0xFFE07A)};
        case ViewKind::Gems: return {kGemSprite, Hex(0xB46BFF), Hex(0xE6CCFF)};
        case ViewKind::Golden: return {kStarSprite, Hex(0xFFC933), Hex(0xFFE9A6)};
        case ViewKind::ExtraLife: return {kHeartSprite, Hex(0xFF5A6E), Hex(0xFFD6DC)};
    }
    // The switch covers every enumerator; this keeps a defined result for a value cast from
    // elsewhere.
    return {kCoinSprite, Color::white(), Color::white()};
}

// A pill with the currency's icon on the left, the counting amount, a green
// store button on the right (coins and gems) and a touch area over the rest.
// The store button comes first so it is "the first button under the view".
void BuildStatView(GameObject& root, ViewKind kind, bool anchored) {
    const ViewLook look = LookOf(kind);
    const bool hasStore = kind == ViewKind::Coins || kind == ViewKind::Gems;
    // The anchored variant hangs from its top-left corner; the other sits on its centre.
    const Vector2 pivot = anchored ? Vector2{0, 1} : Vector2{0.5f, 0.5f};
    // Both variants are anchored to the parent's centre and differ in the pivot alone. The 300 by
    // 96 view reaches 150 and 48 to each side of that point with the centre pivot, but extends 300
    // right and 96 down from it when anchored.
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {0, 0}, kViewSize);
    WidgetStyle::PillImage(root, Hex(0x0B1A3D, 0.75f), kViewSize.y).SetRaycastTarget(false);

    // Stays null for golden and extra-life views. CurrencyStatView tests storeButton before using
    // it, so null is a valid link.
    engine::Button* store = nullptr;
    if (hasStore) {
        GameObject& storeObject = Child(root, "StoreButton");
        // Centred 44 from the right edge and 72 wide, the button covers the strip from 8 to 80
        // units inside that edge. The touch area and the amount below are cut back to stay clear
        // of it.
        WidgetStyle::Place(storeObject, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-44, 0}, {72, 72});
        engine::Image& plate = WidgetStyle::ShapeImage(storeObject, "shape/circle", Hex(0x3CC46B));
        store = &WidgetStyle::TintButton(storeObject, plate);
        WidgetStyle::Label(storeObject, "Plus", "+", 56);
    }

    GameObject& touch = Child(root, "TouchArea");
    // Stretched over the root and pinned to its left side; the negative width is taken off the
    // parent's. With a store button that leaves 300 - 88 = 212, which ends 8 units before the
    // button, so the two click areas never overlap.
    WidgetStyle::Place(touch, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {hasStore ? -88.0f : 0.0f, 0});
    touch.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    // Fully transparent, it exists to receive touches. The pill and the icon switch their raycast
    // targets off so that they do not take the touch instead.
    engine::Image& hit = WidgetStyle::ShapeImage(touch, "shape/white", Color(1, 1, 1, 0));
    engine::Button& touchButton = WidgetStyle::TintButton(touch, hit);

    GameObject& icon = Child(root, "Icon");
    WidgetStyle::Place(icon, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {46, 0}, {92, 92});
    WidgetStyle::ShapeImage(icon, look.sprite, look.iconColor).SetRaycastTarget(false);
    if (kind == ViewKind::Coins) {
        // As a child of the icon, the point moves and scales with it, including during a punch.
        GameObject& flyTo = Child(icon, "coinFlyToPoint");
        WidgetStyle::Place(flyTo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    }

    GameObject& amountObject = Child(root, "Amount");
    WidgetStyle::Place(amountObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& amountRect = *amountObject.GetComponent<RectTransform>();
    // The icon is 92 wide and centred at 46, so it ends at 92 and the number starts 8 units after
    // it. On the right, 92 keeps 12 units from the store button's edge at 80. The amount gets 300
    // - 100 - 92 = 108 units with a store button and 300 - 100 - 24 = 176 without.
    amountRect.SetOffsetMin({100, 0});
    amountRect.SetOffsetMax({hasStore ? -92.0f : -24.0f, 0});
    engine::Text& label = WidgetStyle::Label(amountObject, "Label", "0", 54, look.amountColor);
    label.SetAlignment(engine::TextAnchor::MiddleRight);
    auto& counter = amountObject.AddComponent<TweenCoinsText>();
    counter.coinText = &label;
    // A stat view keeps its number on show.
    counter.disableAfterTween = false;

    CurrencyStatView* view = nullptr;
    if (kind == ViewKind::Coins) view = &root.AddComponent<CoinCurrencyStatView>();
    if (kind == ViewKind::Gems) view = &root.AddComponent<GemsStatView>();
    if (kind == ViewKind::Golden) view = &root.AddComponent<GoldenApplesStatView>();
    // Extra life matches none of the lines above: its template has the look and the counter, but
    // no component that follows a balance, so there is nothing to link.
    if (!view) return;
    // CurrencyStatView::Awake adds its click listener if touchArea is set at that moment, so these
    // links have to be in place before the view wakes.
    view->touchArea = &touchButton;
    view->text = &counter;
    view->currencyIcon = &icon.transform();
    view->storeButton = store;
}

enum class EmitterKind { Coins, Gems, Golden };

// Builds the flying trail, the arrival burst and a target point, then hands all three to the
// particle component of the kind. Both systems have loop and playOnAwake off, so showing the
// emitter starts neither.
void BuildEmitter(GameObject& root, EmitterKind kind) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    const char* sprite = kind == EmitterKind::Coins ? kCoinSprite : kind == EmitterKind::Gems ? kGemSprite : kStarSprite;
    const Color tint = kind == EmitterKind::Coins ? Color::white()
                       : kind == EmitterKind::Gems ? Hex(0xB46BFF)
                                                   : Hex(0xFFC933);

    GameObject& trailObject = Child(root, "Trail");
    auto& trail = trailObject.AddComponent<engine::ParticleSystem>();
    trail.SetSpriteName(sprite);
    trail.main.loop = false;
    trail.main.playOnAwake = false;
    trail.main.duration = 1;
    trail.main.startLifetime = engine::MinMax(0.55f, 0.7f);
    trail.main.startSpeed = engine::MinMax(0);
    trail.main.startSize = engine::MinMax(34, 46);
    trail.main.startColor = engine::MinMaxColor(tint);
    // In world space, particles already released keep their own course when the emitter moves.
    trail.main.simulationSpace = engine::ParticleSimulationSpace::World;
    trail.main.maxParticles = 200;
    // With a zero rate and no bursts the trail releases nothing by itself; the code that drives
    // trailParticles has to emit the particles.
    trail.emission.rateOverTime = 0;
    trail.shape.shapeType = engine::ParticleShapeType::Circle;
    trail.shape.radius = 40;
    trail.SetRaycastTarget(false);

    GameObject& burstObject = Child(root, "Burst");
    auto& burst = burstObject.AddComponent<engine::ParticleSystem>();
    burst.SetSpriteName(kStarSprite);
    burst.main.loop = false;
    burst.main.playOnAwake = false;
    burst.main.duration = 0.4f;
    burst.main.startLifetime = engine::MinMax(0.3f, 0.5f);
    burst.main.startSpeed = engine::MinMax(220, 420);
    burst.main.startSize = engine::MinMax(16, 28);
    burst.main.startColor = engine::MinMaxColor(Hex(0xFFF3B0));
    burst.main.maxParticles = 60;
    // The rate is zero, so the single burst entry below is the sole source of these particles.
    burst.emission.rateOverTime = 0;
    burst.emission.bursts = {engine::ParticleBurst{0, 24, 1, 0.01f, 1}};
    burst.shape.shapeType = engine::ParticleShapeType::Circle;
    burst.shape.radius = 10;
    burst.SetRaycastTarget(false);

    GameObject& destination = Child(root, "TrailDestination");
    // Starts on the emitter's own centre, so the trail has no distance to cover until this point
    // is moved or trailDestination is set to another transform.
    WidgetStyle::Place(destination, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});

    // Each of the three kinds matches exactly one line below, which is why the pointer is used
    // afterwards without a test. A new EmitterKind needs its own line here.
    CurrencyParticles* particles = nullptr;
    if (kind == EmitterKind::Coins) particles = &root.AddComponent<CoinCurrencyParticles>();
    if (kind == EmitterKind::Gems) particles = &root.AddComponent<GemsParticles>();
    // Star payouts tell the star views when they arrive.
    if (kind == EmitterKind::Golden) particles = &root.AddComponent<GoldenApplesParticles>();
    particles->trailParticles = &trail;
    particles->burstParticles = &burst;
    particles->trailDestination = &destination.transform();
}

void BuildGridAnimation(GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCoinSize);
    // The group starts invisible, and with playOnEnable off below, activating the object shows
    // nothing until the animation is played. It must be added before the GetComponent call that
    // links it.
    root.AddComponent<engine::CanvasGroup>().SetAlpha(0);
    // The grid layout starts without children: no rows or coins are created here.
    auto& rows = root.AddComponent<engine::GridLayoutGroup>();
    rows.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto& grid = root.AddComponent<GridCoinCollectAnimation>();
    grid.canvasGroup = root.GetComponent<engine::CanvasGroup>();
    grid._rowsGrid = &rows;
    // Screens play it through their instantiator, never by merely showing it.
    grid.playOnEnable = false;
}

void BuildAnimatedCoin(GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCoinSize);
    engine::Image& image = WidgetStyle::ShapeImage(root, kCoinSprite, Color::white());
    image.SetRaycastTarget(false);
    // Sits on the root, so its alpha covers the coin image and what lies under it; the coin
    // component gets it as canvasGroup.
    auto& group = root.AddComponent<engine::CanvasGroup>();
    GameObject& sparkleObject = Child(root, "Sparkle");
    auto& sparkle = sparkleObject.AddComponent<engine::ParticleSystem>();
    sparkle.SetSpriteName(kStarSprite);
    // Neither looping nor starting on its own, the sparkle waits for whoever plays the coin's
    // particles.
    sparkle.main.loop = false;
    sparkle.main.playOnAwake = false;
    sparkle.main.duration = 0.3f;
    sparkle.main.startLifetime = engine::MinMax(0.35f, 0.5f);
    sparkle.main.startSpeed = engine::MinMax(90, 180);
    sparkle.main.startSize = engine::MinMax(14, 24);
    sparkle.main.startColor = engine::MinMaxColor(Hex(0xFFF6C8));
    sparkle.main.maxParticles = 20;
    sparkle.emission.rateOverTime = 0;
    sparkle.emission.bursts = {engine::ParticleBurst{0, 8, 1, 0.01f, 1}};
    sparkle.shape.shapeType = engine::ParticleShapeType::Circle;
    sparkle.shape.radius = 30;
    sparkle.SetRaycastTarget(false);
    auto& coin = root.AddComponent<AnimatedCoin>();
    coin.particles = &sparkle;
    coin.image = &image;
    coin.canvasGroup = &group;
}

void BuildCoinsGained(GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 140});
    // The middle coin sits 28 units higher than its neighbours. Coins are 96 wide and 70 apart, so
    // each overlaps the next by 26, and the group spans -118 to 118, inside the root's width of
    // 260.
    const Vector2 spots[] = {{-70, -10}, {0, 18}, {70, -10}};
    // The bound must match the number of spots; the children are named "Coin 0" to "Coin 2".
    for (int i = 0; i < 3; ++i) {
        GameObject& coin = Child(root, "Coin " + std::to_string(i));
        WidgetStyle::Place(coin, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, spots[i], {96, 94});
        WidgetStyle::ShapeImage(coin, kCoinSprite, Color::white()).SetRaycastTarget(false);
    }
}

void BuildCoinAddedCounter(GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 72});
    // On the root rather than the panel, so fading it takes the sliding panel and its text along.
    auto& group = root.AddComponent<engine::CanvasGroup>();
    GameObject& panel = Child(root, "SlidePanel");
    // The panel hangs below the root: centred at -84 and 72 high, its top lies at -48, 12 units
    // under the root's lower edge at -36. The counter receives this rect as slideOut and can move
    // it without moving the root.
    auto& panelRect = WidgetStyle::Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -84}, {220, 72});
    WidgetStyle::PillImage(panel, Hex(0x1E7A3C, 0.9f), 72).SetRaycastTarget(false);
    engine::Text& text = WidgetStyle::Label(panel, "Text", "+0", 46, Hex(0xE8FFE0));
    auto& counter = root.AddComponent<PlayerCoinAddedBalance>();
    counter.canvasGroup = &group;
    counter.slideOut = &panelRect;
    counter.text = &text;
}

void BuildGiftItem(GameObject& root, ViewKind kind) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 200});
    WidgetStyle::ShapeImage(root, "shape/rounded_panel/28", Hex(0x24345E, 0.95f)).SetRaycastTarget(false);
    // An item starts invisible, so whatever shows it has to raise this alpha.
    root.AddComponent<engine::CanvasGroup>().SetAlpha(0);
    const ViewLook look = LookOf(kind);
    GameObject& icon = Child(root, "Icon");
    WidgetStyle::Place(icon, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -18}, {112, 112});
    WidgetStyle::ShapeImage(icon, look.sprite, look.iconColor).SetRaycastTarget(false);
    GameObject& valueObject = Child(root, "Value");
    // Anchored to the bottom and stretched in width: 180 - 16 = 164 wide, covering heights 14 to
    // 68. The icon hangs 18 below the top of the 200 high card and covers 70 to 182, so the two
    // stay 2 units apart.
    WidgetStyle::Place(valueObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {-16, 54});
    engine::Text& value = WidgetStyle::Label(valueObject, "Text", "0", 44, look.amountColor);
    // The gem and golden items derive from the coin item, so one pointer type can set rewardValue
    // for all three. Extra life has no item class and leaves the pointer null, hence the test
    // below.
    GiftRewardUI_Coins* item = nullptr;
    if (kind == ViewKind::Coins) item = &root.AddComponent<GiftRewardUI_Coins>();
    if (kind == ViewKind::Gems) item = &root.AddComponent<GiftRewardUI_Gems>();
    if (kind == ViewKind::Golden) item = &root.AddComponent<GiftRewardUI_GoldenCurrency>();
    if (item) item->rewardValue = &value;
}

void BuildGiftRewardUI(GameObject& root, const std::string& title) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 520});
    GameObject& tapObject = Child(root, "TapArea");
    // Fills the whole root, so a tap anywhere on the 900 by 520 screen reaches the button, though
    // its image is transparent.
    WidgetStyle::Stretch(tapObject);
    engine::Image& hit = WidgetStyle::ShapeImage(tapObject, "shape/white", Color(1, 1, 1, 0));
    engine::Button& tap = WidgetStyle::TintButton(tapObject, hit);

    GameObject& upper = Child(root, "UpperLayout");
    WidgetStyle::Place(upper, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {800, 220});
    auto& grid = upper.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({180, 200});
    grid.SetSpacing({20, 20});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Four cells of 180 with three gaps of 20 take 780 of the 800 available. The height of 220
    // holds one row of 200; a fifth item would start a second row and reach 420.
    grid.SetConstraintCount(4);
    grid.SetChildAlignment(engine::TextAnchor::MiddleCenter);

    GameObject& holder = Child(root, "TapToOpenHolder");
    WidgetStyle::Place(holder, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {520, 84});
    // The banner is for show and lets taps through to TapArea.
    WidgetStyle::PillImage(holder, Hex(0xFF9A2E), 84).SetRaycastTarget(false);
    engine::Text& tapText = WidgetStyle::Label(holder, "TapToOpen", "TAP TO OPEN", 44);

    GameObject& coinObject = Child(root, "CoinAnim");
    WidgetStyle::Place(coinObject, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {-170, -10}, {300, 96});
    auto& coinAnim = coinObject.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinAnim.anchorOverride = Anchor::none;
    GameObject& gemObject = Child(root, "GemAnim");
    WidgetStyle::Place(gemObject, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {170, -10}, {300, 96});
    auto& gemAnim = gemObject.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnim.anchorOverride = Anchor::none;
    // The gems fly from the row of items up to the view.
    GameObject& gemsFrom = Child(root, "GemParticlesStart");
    // Repeats the centre of UpperLayout, {0, 60}; if the item row moves, move this point with it
    // or the gems will start beside the items.
    WidgetStyle::Place(gemsFrom, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {10, 10});
    gemAnim.particlesStartPos = &gemsFrom.transform();

    auto& ui = root.AddComponent<GiftRewardUI>();
    ui.tapToOpen = &tapText;
    ui.tapArea = &tap;
    ui.upperLayout = &grid;
    ui.coinAnim = &coinAnim;
    ui.gemAnim = &gemAnim;
    // Built from the title this template was registered for, so the screen loads the item
    // templates of its own title.
    ui.coinRewardTemplatePath = CurrencyTemplates::PathFor(title, CurrencyTemplates::kGiftCoinItem);
    ui.gemTemplatePath = CurrencyTemplates::PathFor(title, CurrencyTemplates::kGiftGemItem);
}

using Builder = std::function<void(GameObject&, const std::string& title)>;

// The keys are the last part of the registered paths, so renaming one moves its template and
// breaks callers that ask for the old path. The map is filled on the first call and stays alive
// for the whole run. Its entries share one signature, though the gift screen alone uses the title.
const std::map<std::string, Builder>& Builders() {
    static const std::map<std::string, Builder> builders = [] {
        std::map<std::string, Builder> b;
        // Kind and layout are captured by value, because the returned function is called long
        // after this helper has ended.
        auto view = [](ViewKind kind, bool anchored) {
            return [kind, anchored](GameObject& root, const std::string&) { BuildStatView(root, kind, anchored); };
        };
        b["StatView_Coins"] = view(ViewKind::Coins, false);
        b["StatView_Coins_anchored"] = view(ViewKind::Coins, true);
        // The "_Particles" names build the same views as the plain coin names; they exist as
        // separate paths.
        b["StatView_Coins_Particles"] = view(ViewKind::Coins, false);
        b["StatView_Coins_Particles_anchored"] = view(ViewKind::Coins, true);
        b["StatView_Gems"] = view(ViewKind::Gems, false);
        b["StatView_Gems_anchored"] = view(ViewKind::Gems, true);
        b["StatView_GoldCurrency"] = view(ViewKind::Golden, false);
        b["StatView_GoldCurrency_anchored"] = view(ViewKind::Golden, true);
        b["StatView_ExtraLife"] = view(ViewKind::ExtraLife, false);
        b["Anim_Coins_Particles"] = [](GameObject& r, const std::string&) { BuildEmitter(r, EmitterKind::Coins); };
        b["Anim_Gems_Particles"] = [](GameObject& r, const std::string&) { BuildEmitter(r, EmitterKind::Gems); };
        b["Anim_GoldCurrency_Particles"] = [](GameObject& r, const std::string&) {
            BuildEmitter(r, EmitterKind::Golden);
        };
        b["GridCoinCollectAnimation"] = [](GameObject& r, const std::string&) { BuildGridAnimation(r); };
        b["AnimatedCoin"] = [](GameObject& r, const std::string&) { BuildAnimatedCoin(r); };
        b["Anim_Coins"] = [](GameObject& r, const std::string&) { BuildCoinsGained(r); };
        b[CurrencyTemplates::kCoinAddedCounter] = [](GameObject& r, const std::string&) { BuildCoinAddedCounter(r); };
        b[CurrencyTemplates::kGiftRewardUI] = [](GameObject& r, const std::string& title) {
            BuildGiftRewardUI(r, title);
        };
        b[CurrencyTemplates::kGiftCoinItem] = [](GameObject& r, const std::string&) { BuildGiftItem(r, ViewKind::Coins); };
        b[CurrencyTemplates::kGiftGemItem] = [](GameObject& r, const std::string&) { BuildGiftItem(r, ViewKind::Gems); };
        b[CurrencyTemplates::kGiftGoldenItem] = [](GameObject& r, const std::string&) {
            BuildGiftItem(r, ViewKind::Golden);
        };
        return b;
    }();
    return builders;
}

const std::vector<std::string>& TitleFolders() {
    static const std::vector<std::string> titles = [] {
        // The empty first entry stands for the root shared by all titles, so each template is
        // registered there too and not just under the playable titles.
        std::vector<std::string> t{""};
        for (Kavelin::GameNames g : PlayableTitles()) t.emplace_back(Kavelin::NameOf(g));
        return t;
    }();
    return titles;
}

// The empty title gets a case of its own to avoid a doubled slash: "" gives "game/", while "X"
// gives "game/X/".
std::string TitleRoot(const std::string& title) { return title.empty() ? "game/" : "game/" + title + "/"; }

}  // namespace

// Lists the names in the sorted order of the map, copied once on the first call.
const std::vector<std::string>& CurrencyTemplates::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, builder] : Builders()) n.push_back(name);
        return n;
    }();
    return names;
}

// Gives the path without a theme: for an empty title and "AnimatedCoin" it is "game/Prefabs/",
// then kFolder, then "/AnimatedCoin".
std::string CurrencyTemplates::PathFor(const std::string& title, const std::string& name) {
    return TitleRoot(title) + "Prefabs/" + kFolder + "/" + name;
}

// Registers nine paths per name and title: one without a theme, one for each of the seven themes
// and one backup outside "Prefabs/". A theme missing from the list below gets no themed path.
void CurrencyTemplates::Register() {
    const Themes themes[] = {Themes::Skeuomorphic, Themes::Neon,   Themes::Photoreal, Themes::Linear,
                             Themes::Flat,         Themes::Vov,    Themes::Corrowan};
    for (const std::string& title : TitleFolders()) {
        const std::string root = TitleRoot(title);
        for (const auto& [name, builder] : Builders()) {
            // Binds the title now, since a template function receives nothing but the object to
            // fill. The copies let one builder serve every title.
            auto build = [builder, title](GameObject& object) { builder(object, title); };
            engine::Templates::Register(PathFor(title, name), build);
            for (Themes theme : themes) {
                const std::string themeName(ThemeName(theme));
                // The same function goes under each theme, so the theme changes the path and not
                // the look.
                engine::Templates::Register(root + "Prefabs/" + kFolder + "/" + themeName + "/" + name, build);
                // The loader's backup for a missing themed template.
                if (theme == Themes::Skeuomorphic)
                    engine::Templates::Register(root + kFolder + "/" + themeName + "/" + name, build);
            }
        }
        // Registered once per title and without themes. It builds no visuals, just a component
        // holding the paths of four templates, all taken from the unthemed set of the same title.
        engine::Templates::Register(root + GameSpecificUI::kAssetPath, [title](GameObject& object) {
            auto& ui = object.AddComponent<GameSpecificUI>();
            ui.statViewPrefabPath = PathFor(title, "StatView_Coins");
            ui.gridCoinCollectAnimationPath = PathFor(title, "GridCoinCollectAnimation");
            ui.animatedCoinPath = PathFor(title, "AnimatedCoin");
            ui.coinsGainedAnimContentsPath = PathFor(title, "Anim_Coins");
        });
    }
}
