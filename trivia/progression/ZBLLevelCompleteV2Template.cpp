// The level-complete window's template for the portrait game scene: the
// balance bar (coins, stars, gems; the coin and gem views carry the store
// buttons), the win layout (banner, level badge, star total, the reward panel
// with its coin and star boxes, the portrait, tournament and mission panels),
// the loss layout, the next-quiz button with its cost, the home, how-to-play
// and portrait-entry buttons, and the coin, star and gem particles on top.
#include "services/AdsUIController_HideBannerComponent.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/competition/PortraitCollectionEntryButton.h"
#include "social/competition/PortraitCollectionLevelCompleteButton.h"
#include "social/competition/TournamentLevelCompleteButton.h"
#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "store/currency/GemsParticles.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/CurrencyTemplates.h"
#include "store/currency/GoldenApplesParticles.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using WidgetStyle::Hex;

// Art() puts this prefix before a bare picture name. The result serves both as the resource path
// in LoadArt and as the sprite name given to Shape, so the two must stay the same string: "home"
// becomes "game/Zorbalee/UI/LevelComplete/home".
constexpr const char* kArt = "game/Zorbalee/UI/LevelComplete/";
const engine::Color kBackdrop = Hex(0x2A1F5C);
const engine::Color kPanel = Hex(0xF6F1FF);
// The same value as kBackdrop, so text on the light panels and boxes matches the colour behind the
// window. Change the two together to keep that.
const engine::Color kInk = Hex(0x2A1F5C);
const engine::Color kGold = Hex(0xFFC933);
const engine::Color kWin = Hex(0x3CC46B);
const engine::Color kLoss = Hex(0xE0565B);
const engine::Color kBlue = Hex(0x5B46C8);
const engine::Color kBox = Hex(0xE6DEFA);

std::string Art(const char* name) { return std::string(kArt) + name; }

// The drawn icons go into the sprite cache once.
void LoadArt() {
    auto& cache = engine::render::SpriteCache::Default();
    // A picture drawn through Art() in the layouts below must be listed here too, or nothing in
    // this template puts it in the cache.
    for (const char* name : {"home", "portrait"}) {
        const std::string path = Art(name);
        // Makes repeated builds cheap: a picture already cached under this path is neither read
        // nor decoded again.
        if (cache.Find(path)) continue;
        // A picture that can't be read is passed over without stopping the build. It stays out of
        // the cache, so the next build tries it again.
        if (auto bytes = engine::Resources::LoadBytes(path)) cache.LoadBytes(path, *bytes, {0, 0, 0, 0});
    }
}

using WidgetStyle::At;
using WidgetStyle::Child;
// Dereferences the component without a check, so the object must already have a RectTransform. The
// callers pass objects that came from At.
engine::RectTransform& RectOf(GameObject& go) { return *go.GetComponent<engine::RectTransform>(); }
engine::Image& Shape(GameObject& go, const std::string& sprite, engine::Color color) {
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, color);
    // Rings, icons and panels are drawn over or around buttons, and as touch targets they could
    // take the press meant for the face beneath. Button faces are therefore made with WidgetStyle
    // directly and not through this helper.
    image.SetRaycastTarget(false);
    return image;
}
engine::Text& Words(GameObject& parent, const std::string& text, int size, engine::Color color = engine::Color::white()) {
    return WidgetStyle::Label(parent, "Text", text, size, color);
}
engine::Image& Icon(GameObject& parent, const std::string& name, const std::string& sprite, engine::Color color,
                    Vector2 position, Vector2 size) {
    // The anchor is the parent's middle, so `position` is an offset from there: {-200, 0} in the
    // total pill puts the star left of centre.
    GameObject& go = At(parent, name, {0.5f, 0.5f}, position, size);
    return Shape(go, sprite, color);
}
// A counting amount: its label and the counter over it.
TweenCoinsText& Counter(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                        engine::Color color) {
    // The counter sits on the named object and the label it drives is made beneath it, so the
    // object can be moved or hidden as one piece.
    GameObject& go = At(parent, name, {0.5f, 0.5f}, position, size);
    engine::Text& label = Words(go, "0", fontSize, color);
    auto& counter = go.AddComponent<TweenCoinsText>();
    counter.coinText = &label;
    // The totals and the percentage have to remain readable after the count ends, so the counter
    // must not hide itself.
    counter.disableAfterTween = false;
    return counter;
}
engine::Text& TextAt(GameObject& parent, const std::string& name, const std::string& text, Vector2 position,
                     Vector2 size, int fontSize, engine::Color color = engine::Color::white()) {
    // The returned text belongs to the label made by Words inside this box, not to the box called
    // `name`. Moving the returned object leaves the box where it is.
    GameObject& go = At(parent, name, {0.5f, 0.5f}, position, size);
    return Words(go, text, fontSize, color);
}

// Can return null when the template gives no object; BalanceView and Emitter both test for that
// before touching the result.
GameObject* FromTemplate(GameObject& parent, const std::string& name) {
    GameObject* go = engine::Templates::Instantiate(CurrencyTemplates::PathFor("", name), &parent.transform());
    return go;
}

// A balance view of the top bar, centred at `x` below the top edge.
CurrencyStatView* BalanceView(GameObject& root, const char* name, float x) {
    GameObject* go = FromTemplate(root, name);
    if (!go) return nullptr;
    // The views are 300 wide and BuildTemplate spaces them 340 apart, which leaves 40 between
    // neighbours. A wider view needs new x values there.
    WidgetStyle::Place(*go, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {x, -90}, {300, 96});
    return go->GetComponent<CurrencyStatView>();
}

// T can't be deduced from the arguments, so the caller names it. The result is null when the
// template is missing and also when its object has no T; in the second case the inactive object
// still stays under the root.
template <class T>
T* Emitter(GameObject& root, const char* name, const char* objectName) {
    GameObject* go = FromTemplate(root, name);
    if (!go) return nullptr;
    go->SetName(objectName);
    // Kept off in the template so that no particles show before a sequence switches the effect on.
    go->SetActive(false);
    return go->GetComponent<T>();
}

// A round side button with a picture or a caption.
engine::Button& RoundButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, float size,
                            engine::Color color) {
    GameObject& go = At(parent, name, anchor, position, {size, size});
    // Uses WidgetStyle::ShapeImage and not Shape, because this face has to keep receiving touches
    // for the button; the ring above it goes through Shape and lets them pass.
    engine::Image& face = WidgetStyle::ShapeImage(go, "shape/circle", color);
    engine::GameObject& ring = At(go, "Ring", {0.5f, 0.5f}, {0, 0}, {size, size});
    Shape(ring, "shape/ring", Hex(0xFFFFFF, 0.8f));
    return WidgetStyle::TintButton(go, face);
}

// A banner across the top of a layout.
void Banner(GameObject& parent, const std::string& text, engine::Color color) {
    GameObject& banner = At(parent, "Banner", {0.5f, 1}, {0, -280}, {900, 170});
    Shape(banner, "shape/rounded_panel/48", color);
    GameObject& caption = At(banner, "Caption", {0.5f, 0.5f}, {0, 4}, {840, 130});
    Words(caption, text, 84);
}

// The star total pill: "TOTAL" and the counting amount.
TweenCoinsText& StarTotal(GameObject& parent, float y) {
    // The win and loss layouts share this pill and differ just in `y`, -725 against -600, so a
    // change here shows in both.
    GameObject& pill = At(parent, "StarTotal", {0.5f, 1}, {0, y}, {560, 110});
    WidgetStyle::PillImage(pill, Hex(0x120C2C, 0.55f), 110).SetRaycastTarget(false);
    Icon(pill, "Star", "shape/star", kGold, {-200, 0}, {84, 84});
    TextAt(pill, "Label", "TOTAL", {-70, 0}, {150, 70}, 44, Hex(0xD9D0FF));
    return Counter(pill, "TotalStarText", {120, 0}, {260, 90}, 64, Hex(0xFFE9A6));
}

// A reward box: the currency's icon over its amount.
engine::Text& RewardBox(GameObject& parent, const std::string& name, const std::string& sprite, engine::Color tint,
                        const std::string& caption, GameObject*& box) {
    // Each box starts in the middle of its group, so two boxes made in a row lie on top of each
    // other until the caller moves them. `box` is set on every call and gives the caller the
    // object to move.
    GameObject& go = At(parent, name, {0.5f, 0.5f}, {0, -20}, {300, 230});
    Shape(go, "shape/rounded_panel/40", kBox);
    TextAt(go, "Caption", caption, {0, 85}, {260, 40}, 30, Hex(0x6A5AA8));
    Icon(go, "Icon", sprite, tint, {0, 18}, {100, 100});
    box = &go;
    return TextAt(go, "Amount", "0", {0, -70}, {260, 76}, 62, kInk);
}

// The rewards of a layout: "<prefix>Group" over its titled "<prefix>Bg" panel.
GameObject& RewardGroup(GameObject& parent, const std::string& prefix, const std::string& title, float height,
                        float titleY, GameObject*& bg) {
    // The prefix names both objects: "Reward" gives "RewardGroup" and "RewardBg". The title hangs
    // on the panel while the boxes are added to the group, so moving or scaling the panel alone
    // takes the title along and leaves the boxes.
    GameObject& group = At(parent, prefix + "Group", {0.5f, 0.5f}, {0, -40}, {900, height});
    GameObject& panel = At(group, prefix + "Bg", {0.5f, 0.5f}, {0, 0}, {900, height});
    Shape(panel, "shape/rounded_panel/48", kPanel);
    TextAt(panel, "Title", title, {0, titleY}, {600, 60}, 46, Hex(0x6A5AA8));
    bg = &panel;
    return group;
}

// An empty bar on `track`: a pill and its horizontal "Fill" of `color`.
engine::Image& FillBar(GameObject& track, Vector2 size, engine::Color color) {
    // `size` should equal the size of `track`: its height rounds the pill and the whole of it
    // sizes the fill, so a different value would make the fill miss the track.
    WidgetStyle::PillImage(track, Hex(0xD6CCF2), size.y).SetRaycastTarget(false);
    GameObject& fillGo = At(track, "Fill", {0.5f, 0.5f}, {0, 0}, size);
    engine::Image& fill = Shape(fillGo, "shape/white", color);
    // The fill amount crops the picture in the Filled type; with another type the bar would show
    // at full width whatever its progress.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    return fill;
}

// A panel that slides through the middle of the win layout.
GameObject& SidePanel(GameObject& parent, const std::string& name, const std::string& title) {
    // The portrait, tournament and mission panels share this one position and would cover each
    // other if they were active together at rest. They start inactive for that reason, and a
    // sequence has to move one away before showing the next.
    GameObject& go = At(parent, name, {0.5f, 0.5f}, {0, -420}, {900, 240});
    Shape(go, "shape/rounded_panel/40", kPanel);
    TextAt(go, "Title", title, {0, 80}, {840, 56}, 40, Hex(0x6A5AA8));
    go.SetActive(false);
    return go;
}

// Builds the objects and stores them in the window's fields as it goes. Later children are drawn
// over earlier ones, so the order of the calls is also the layering.
void BuildWinLayout(GameObject& root, ZBLLevelCompleteV2& window) {
    GameObject& win = Child(root, "LevelSuccessGroup");
    WidgetStyle::Stretch(win);
    window.levelSuccessGroup = &win;
    Banner(win, "LEVEL COMPLETE!", kWin);

    GameObject& badge = At(win, "LevelBadge", {0.5f, 1}, {0, -520}, {250, 250});
    Shape(badge, "shape/star", kGold);
    TextAt(badge, "Caption", "LEVEL", {0, 40}, {150, 40}, 32, kInk);
    window.levelText = &TextAt(badge, "LevelText", "", {0, -16}, {150, 90}, 80, kInk);

    window.totalStarText = &StarTotal(win, -725);

    // `bg`, `coinBox` and `starBox` are filled in by the helpers below and are dereferenced
    // without a check, so the helper calls must come first.
    GameObject* bg = nullptr;
    GameObject& reward = RewardGroup(win, "Reward", "REWARDS", 360, 138, bg);
    window.rewardGroup = &reward;
    window.rewardGroupBg = &RectOf(*bg);
    GameObject* coinBox = nullptr;
    GameObject* starBox = nullptr;
    window.rewardCoinText = &RewardBox(reward, "RewardCoinGrp", "shape/coin", engine::Color::white(), "COINS", coinBox);
    window.rewardStarText = &RewardBox(reward, "RewardStarGrp", "shape/star", kGold, "STARS", starBox);
    window.rewardCoinGrp = &RectOf(*coinBox);
    window.rewardStarGrp = &RectOf(*starBox);
    // Spreads the two boxes, which were both made at x 0. They end up 332 apart and are 300 wide,
    // so 32 remains between them.
    RectOf(*coinBox).SetAnchoredPosition({-156, -20});
    RectOf(*starBox).SetAnchoredPosition({176, -20});
    reward.SetActive(false);

    // The panel is already inactive when it comes back, so the components added below get their
    // references before the panel can first be shown.
    GameObject& portrait = SidePanel(win, "PortraitCollectionGroup", "PORTRAIT COLLECTION");
    window.portraitCollectionGroup = &RectOf(portrait);
    GameObject& frame = At(portrait, "Portrait", {0.5f, 0.5f}, {-350, -24}, {130, 130});
    engine::Image& face = Shape(frame, Art("portrait"), engine::Color::white());
    GameObject& track = At(portrait, "Bar", {0.5f, 0.5f}, {-20, -30}, {480, 56});
    engine::Image& fill = FillBar(track, {480, 56}, kGold);
    // Added after the fill so that the frame covers its edges; the percentage comes later still
    // and stays readable over both.
    GameObject& frameArt = At(track, "Frame", {0.5f, 0.5f}, {0, 0}, {480, 56});
    Shape(frameArt, "UI/Portraits/portrait_bar_frame", engine::Color::white());
    auto& bar = track.AddComponent<ZBLPortraitCollectionProgressbar>();
    bar.isV2LevelComplete = true;
    bar.progressBar = &fill;
    bar.portraitImage = &face;
    GameObject& percent = At(track, "Percent", {0.5f, 0.5f}, {0, 0}, {300, 50});
    auto& count = percent.AddComponent<TweenCoinsText>();
    // Wired by hand because Counter() starts its label at "0", and this one needs "0%". The
    // progress bar is given the counter, not the text, so its number can run up.
    count.coinText = &TextAt(percent, "Text", "0%", {0, 0}, {300, 50}, 38, kInk);
    count.disableAfterTween = false;
    bar.progressText = &count;
    GameObject& ready = At(portrait, "Ready", {0.5f, 0.5f}, {-295, 30}, {56, 56});
    Shape(ready, "UI/Portraits/portrait_ready", engine::Color::white());
    // Hidden at first, or a fresh panel would claim a portrait is ready before the progress has
    // been looked at.
    ready.SetActive(false);
    bar.readyToCollectionIcon = &ready;
    // The event button is optional. Without its template the panel simply has none, and if the
    // object lacks the expected component it is still placed but not linked to the bar.
    if (GameObject* eventButton =
            engine::Templates::Instantiate(PortraitCollectionLevelCompleteButton::kTemplatePath, &portrait.transform())) {
        WidgetStyle::Place(*eventButton, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {345, -32}, {160, 170.9f});
        if (auto* button = eventButton->GetComponent<PortraitCollectionLevelCompleteButton>()) {
            button->isV2LevelComplete = true;
            bar.levelCompleteButton = button;
        }
    }
    window.portraitProgressBar = &bar;

    GameObject& tournament = SidePanel(win, "TournamentGroup", "TOURNAMENT RANK");
    window.tournamentGroup = &RectOf(tournament);
    GameObject& rankGo = At(tournament, "TournamentButton", {0.5f, 0.5f}, {0, -30}, {420, 120});
    WidgetStyle::PillImage(rankGo, kBlue, 120).SetRaycastTarget(false);
    auto& rank = rankGo.AddComponent<TournamentLevelCompleteButton>();
    rank.buttonIcon = &Icon(rankGo, "Tier", "shape/star", engine::Color::white(), {-140, 0}, {90, 90});
    // Replaces the star given to Icon with the first badge, so the panel has a valid tier picture
    // before the rank is known. The full list goes to tierSprites for the later choice.
    rank.buttonIcon->SetSprite(TournamentsButton::BadgeSprite(0));
    rank.tierSprites = TournamentsButton::BadgeSprites();
    rank.text_tournament_place = &TextAt(rankGo, "Rank", "--", {50, 0}, {260, 90}, 64);
    rank.buttonImage = &rankGo.transform();
    // The container is the object that carries the rank text itself, not the "Rank" box around it,
    // so animating it leaves the box in place.
    rank.rankTextContainer = &rank.text_tournament_place->gameObject().transform();
    rank.flourishParticles = &TournamentLevelCompleteButton::AddFlourish(rankGo);
    window.tournamenetButton = &rank;

    GameObject& mission = SidePanel(win, "MissionGroup", "MISSION");
    window.missionGroup = &RectOf(mission);
    window.missionDescText = &TextAt(mission, "Description", "", {-60, 20}, {700, 60}, 38, kInk);
    GameObject& missionTrack = At(mission, "Bar", {0.5f, 0.5f}, {-60, -50}, {640, 50});
    window.missionProgressBar = &FillBar(missionTrack, {640, 50}, kWin);
    window.missionProgressText = &TextAt(missionTrack, "Progress", "", {0, 0}, {300, 44}, 34, kInk);
    window.missionRewardImage = &Icon(mission, "Reward", "shape/coin", engine::Color::white(), {370, -20}, {110, 110});
    // The two names let the window swap the picture in missionRewardImage between coins and gems.
    // The icon's tint is white so that either sprite keeps its own colours.
    window.coinSprite = "shape/coin";
    window.gemSprite = "shape/gem";
    // Both layouts end inactive, so a new window shows neither result until it has decided which
    // one applies.
    win.SetActive(false);
}

void BuildLossLayout(GameObject& root, ZBLLevelCompleteV2& window) {
    GameObject& loss = Child(root, "LevelFailureGroup");
    WidgetStyle::Stretch(loss);
    window.levelFailureGroup = &loss;
    Banner(loss, "QUIZ FAILED", kLoss);
    GameObject& hint = At(loss, "Hint", {0.5f, 1}, {0, -440}, {900, 110});
    Words(hint, "So close! Every star you earned is yours to keep.", 44, Hex(0xD9D0FF));
    window.failureTotalStarText = &StarTotal(loss, -600);

    GameObject* bg = nullptr;
    GameObject& reward = RewardGroup(loss, "FailureReward", "STARS EARNED", 420, 160, bg);
    window.failureRewardGroup = &reward;
    window.failureRewardBg = &RectOf(*bg);
    // Not made with RewardBox: the loss layout has a single, larger box, and the panel's title
    // already says what the amount is.
    GameObject& box = At(reward, "FailureStarGroup", {0.5f, 0.5f}, {8, -30}, {420, 260});
    Shape(box, "shape/rounded_panel/40", kBox);
    Icon(box, "Icon", "shape/star", kGold, {0, 45}, {140, 140});
    window.failureRewardStarText = &TextAt(box, "Amount", "0", {0, -80}, {380, 90}, 72, kInk);
    window.failureStarGroup = &RectOf(box);
    reward.SetActive(false);
    loss.SetActive(false);
}

// These buttons hang on the root and not on either layout, so a win and a loss share them and
// hiding a layout doesn't hide them.
void BuildButtons(GameObject& root, ZBLLevelCompleteV2& window) {
    GameObject& container = At(root, "ButtonContainer", {0.5f, 0}, {0, 250}, {560, 190});
    window.buttonContainer = &RectOf(container);
    GameObject& next = At(container, "postQuestionButton", {0.5f, 0.5f}, {0, 0}, {560, 190});
    // Unlike the other pills in this template, this one keeps its raycast setting, because it is
    // the face that takes the press.
    engine::Image& face = WidgetStyle::PillImage(next, kWin, 190);
    window.nextLevelButton = &WidgetStyle::TintButton(next, face);
    window.nextLevelText = &TextAt(next, "Caption", "Next Level", {0, 30}, {500, 90}, 72);
    GameObject& cost = At(next, "Cost", {0.5f, 0.5f}, {0, -50}, {300, 64});
    Icon(cost, "Coin", "shape/coin", engine::Color::white(), {-70, 0}, {56, 56});
    // Left empty in the template, since the cost depends on the player's level and has to be
    // written when the window runs.
    window.nextLevelButtonCostText = &TextAt(cost, "CostText", "", {40, 0}, {180, 60}, 48, Hex(0xFFF4C2));
    // Hides the next-quiz button alone. The round buttons below are siblings of this container and
    // remain active in the template, so hiding them is up to the window.
    container.SetActive(false);

    // Drawn at 4/3 of their shown size: the final state scales them to 0.75.
    engine::Button& home = RoundButton(root, "HomeButton", {0.5f, 0}, {-420, 250}, 240, kBlue);
    // Children scale with their button, so the icon is oversized as well: at 0.75 the 240 button
    // shows at 180 and this 150 picture at 112.5.
    GameObject& house = At(home.gameObject(), "Icon", {0.5f, 0.5f}, {0, 4}, {150, 150});
    Shape(house, Art("home"), engine::Color::white());
    window.homeButton = &home;

    engine::Button& help = RoundButton(root, "HowToPlayButton", {0.5f, 0}, {420, 250}, 240, kBlue);
    Words(help.gameObject(), "?", 150);
    window.howToPlayButton = &help;

    // Beside the level badge: the mission panel stays up with the final buttons.
    engine::Button& portrait = RoundButton(root, "PortraitEntryButton", {0.5f, 0}, {330, 1400}, 110, Hex(0xC98B4E));
    GameObject& face2 = At(portrait.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {80, 80});
    Shape(face2, Art("portrait"), engine::Color::white());
    window.portraitEntryButton = &portrait;
    auto& entry = portrait.gameObject().AddComponent<PortraitCollectionEntryButton>();
    // The entry component sits on the same object as the button it locks, so the reference points
    // back to its own object.
    entry.buttonToLock = &portrait;
    entry.showFlyout = true;
    entry.portraitImage = face2.GetComponent<engine::Image>();
}

}  // namespace

// Children are drawn in the order they are made: backdrop and glow, the two layouts, the buttons,
// the balance bar, then the particles. Moving a call changes what covers what.
void ZBLLevelCompleteV2::BuildTemplate(engine::GameObject& root) {
    LoadArt();
    WidgetStyle::Stretch(root);
    // Added before the layouts are built, because the Build functions write their references
    // straight into this component.
    auto& window = root.AddComponent<ZBLLevelCompleteV2>();
    // Its buttons sit on the bottom edge: no banner while it is open.
    root.AddComponent<AdsUIController_HideBannerComponent>().version2 = true;

    GameObject& backdrop = Child(root, "Backdrop");
    WidgetStyle::Stretch(backdrop);
    WidgetStyle::ShapeImage(backdrop, "shape/white", kBackdrop);
    GameObject& glow = At(root, "Glow", {0.5f, 1}, {0, -520}, {1000, 1000});
    Shape(glow, "shape/circle", Hex(0x5B46C8, 0.35f));

    BuildWinLayout(root, window);
    BuildLossLayout(root, window);
    BuildButtons(root, window);

    // The balance bar: its store buttons stay usable during the sequences.
    window.coinStatView = BalanceView(root, "StatView_Coins", -340);
    window.starStatView = BalanceView(root, "StatView_GoldCurrency", 0);
    window.gemStatView = BalanceView(root, "StatView_Gems", 340);
    // BalanceView returns null when its template or component is missing; the store button then
    // stays unset and the rest of the window is still built. The star view is not asked for one.
    if (window.coinStatView) window.storeButton = window.coinStatView->getStoreButton();
    if (window.gemStatView) window.gemStoreButton = window.gemStatView->getStoreButton();

    // Made last so that flying coins, stars and gems pass over the panels and the balance bar they
    // head for. A missing template leaves its field null, which whoever plays the effect has to
    // allow for.
    window.coinParticleSystem = Emitter<CoinCurrencyParticles>(root, "Anim_Coins_Particles", "CoinParticles");
    window.starParticleSystem = Emitter<GoldenApplesParticles>(root, "Anim_GoldCurrency_Particles", "StarParticles");
    window.gemParticles = Emitter<GemsParticles>(root, "Anim_Gems_Particles", "GemParticles");
}
