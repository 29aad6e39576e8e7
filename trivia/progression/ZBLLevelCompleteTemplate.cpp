// The card-game level-complete window's template: the top bar (coin, star and
// gem views with the store buttons, home and how-to-play), the pre-reward
// layout (banner, live-event display, the two reward labels, the chest and
// its hint, the cards and "PICK A CARD!"), the post-reward layout (star
// total, chapter bar, mission group, portrait bar, tournament button,
// multiplier caption, next button), the failure layout and the particles.
#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/AdsUIController_HideBannerComponent.h"
#include "social/competition/PortraitCollectionLevelCompleteButton.h"
#include "social/competition/TournamentLevelCompleteButton.h"
#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "store/currency/GemsParticles.h"
#include "store/currency/GoldenApplesParticles.h"
#include "trivia/progression/ZBLLevelComplete.h"
#include "trivia/progression/ZBLLevelCompleteEventDisplay.h"
#include "trivia/progression/ZBLPickerGameButton.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/CurrencyTemplates.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using WidgetStyle::At;
using WidgetStyle::Child;
using WidgetStyle::Hex;

constexpr const char* kArt = "game/Zorbalee/UI/LevelComplete/";
const engine::Color kBackdrop = Hex(0x2A1F5C);
const engine::Color kPanel = Hex(0xF6F1FF);
const engine::Color kInk = Hex(0x2A1F5C);
const engine::Color kSoftInk = Hex(0x6A5AA8);
const engine::Color kGold = Hex(0xFFC933);
const engine::Color kWin = Hex(0x3CC46B);
const engine::Color kLoss = Hex(0xE0565B);
const engine::Color kBlue = Hex(0x5B46C8);
// The three anchors are fractions of the parent, with y growing upwards. Blocks hung from kTop
// therefore have negative y offsets, and those standing on kBottom have positive ones.
const Vector2 kMiddle{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1};
const Vector2 kBottom{0.5f, 0};

std::string Art(const std::string& name) { return std::string(kArt) + name; }

// Puts the window's pictures into the shared sprite cache under the same paths that Art builds for
// the widgets, so it has to run before the layout refers to them.
void LoadArt() {
    auto& cache = engine::render::SpriteCache::Default();
    std::vector<std::string> names = {"home", "portrait", "card_back", "card_outline"};
    for (const char* chest : {"wooden", "silver", "golden"}) {
        names.push_back(std::string("chest_") + chest + "_closed");
        names.push_back(std::string("chest_") + chest + "_open");
    }
    // The same range 1 to 4 fills cardSpecificSprites in BuildLayout. Raising one bound without
    // the other would leave a face unloaded or unused.
    for (int m = 1; m <= 4; ++m) names.push_back("card_face_" + std::to_string(m));
    for (const std::string& name : names) {
        const std::string path = Art(name);
        // Pictures already cached are skipped, so building the layout again does not load them
        // twice. A picture whose bytes cannot be loaded is passed over without stopping the rest.
        if (cache.Find(path)) continue;
        if (auto bytes = engine::Resources::LoadBytes(path)) cache.LoadBytes(path, *bytes, {0, 0, 0, 0});
    }
}

// The result is dereferenced unchecked, so `go` must already have a RectTransform.
engine::RectTransform& RectOf(GameObject& go) { return *go.GetComponent<engine::RectTransform>(); }
// For decoration: it switches the raycast target off so that the picture does not take taps meant
// for a button. Button faces are made with WidgetStyle directly and stay tappable.
engine::Image& Shape(GameObject& go, const std::string& sprite, engine::Color color) {
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, color);
    image.SetRaycastTarget(false);
    return image;
}
engine::Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 position,
                       Vector2 size, engine::Color color = engine::Color::white()) {
    GameObject& go = At(parent, name, kMiddle, position, size);
    return Shape(go, sprite, color);
}
// Makes a holder called `name` and puts the label inside it as "Text". The returned label's parent
// is that holder, so hiding the parent hides this text alone; use LabelIn where a whole group
// should go.
engine::Text& TextAt(GameObject& parent, const std::string& name, const std::string& text, Vector2 position,
                     Vector2 size, int fontSize, engine::Color color = engine::Color::white()) {
    GameObject& go = At(parent, name, kMiddle, position, size);
    return WidgetStyle::Label(go, "Text", text, fontSize, color);
}
// A label made right in `parent` (not in a holder of its own), so hiding the
// label's parent hides the group around it.
engine::Text& LabelIn(GameObject& parent, const std::string& name, const std::string& text, Vector2 position,
                      Vector2 size, int fontSize, engine::Color color = engine::Color::white()) {
    engine::Text& label = WidgetStyle::Label(parent, name, text, fontSize, color);
    WidgetStyle::Place(label.gameObject(), kMiddle, kMiddle, kMiddle, position, size);
    return label;
}
// `go` carries the counter and may be an ancestor of the label or its direct holder. Whoever hides
// the counter's object hides `go`, so the choice of `go` decides how much disappears with it.
TweenCoinsText& Counter(GameObject& go, engine::Text& label) {
    auto& counter = go.AddComponent<TweenCoinsText>();
    counter.coinText = &label;
    // Keeps the amount on screen once its count has finished.
    counter.disableAfterTween = false;
    return counter;
}

// An empty bar on `track` with its horizontal fill.
engine::Image& FillBar(GameObject& track, Vector2 size, engine::Color color) {
    WidgetStyle::PillImage(track, Hex(0xD6CCF2), size.y).SetRaycastTarget(false);
    GameObject& fillGo = At(track, "Fill", kMiddle, {0, 0}, size);
    engine::Image& fill = Shape(fillGo, "shape/white", color);
    // The fill has the full size of the track and is revealed from 0 to 1 by its fill amount, so
    // progress is shown without resizing it: 3 of 10 is an amount of 0.3.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    return fill;
}

// A pill of a currency: its icon and a counting amount on `go`.
TweenCoinsText& RewardPill(GameObject& parent, const std::string& name, const std::string& icon, engine::Color tint,
                           Vector2 position) {
    GameObject& go = At(parent, name, kMiddle, position, {380, 130});
    WidgetStyle::PillImage(go, Hex(0x120C2C, 0.55f), 130).SetRaycastTarget(false);
    Picture(go, "Icon", icon, {-120, 0}, {96, 96}, tint);
    engine::Text& label = TextAt(go, "Amount", "0", {50, 0}, {230, 100}, 72, Hex(0xFFE9A6));
    // Lets the background, icon and amount fade as one. The counter sits on the same object, so it
    // also stands for the whole pill.
    go.AddComponent<engine::CanvasGroup>();
    return Counter(go, label);
}

// The "TOTAL" star pill.
TweenCoinsText& StarTotal(GameObject& go) {
    WidgetStyle::PillImage(go, Hex(0x120C2C, 0.55f), 110).SetRaycastTarget(false);
    Picture(go, "Star", "shape/star", {-200, 0}, {84, 84}, kGold);
    TextAt(go, "Label", "TOTAL", {-70, 0}, {150, 70}, 44, Hex(0xD9D0FF));
    // Unlike RewardPill, the counter goes on this inner object. Hiding the counter's object would
    // leave the star and "TOTAL" in place, which is why the callers also keep a reference to the
    // pill itself.
    GameObject& amount = At(go, "StarCount", kMiddle, {120, 0}, {260, 90});
    engine::Text& label = WidgetStyle::Label(amount, "Text", "0", 64, Hex(0xFFE9A6));
    go.AddComponent<engine::CanvasGroup>();
    return Counter(amount, label);
}

void Banner(GameObject& parent, const std::string& text, engine::Color color, float y) {
    GameObject& banner = At(parent, "Banner", kTop, {0, y}, {900, 170});
    Shape(banner, "shape/rounded_panel/48", color);
    TextAt(banner, "Caption", text, {0, 4}, {840, 130}, 84);
}

// A chapter panel: "CHAPTER", the bar and its "{0} / {1}" count.
GameObject& ChapterPanel(GameObject& parent, const std::string& name, float y, engine::Ref<engine::Text>& text,
                         engine::Ref<engine::Image>& fill) {
    GameObject& panel = At(parent, name, kTop, {0, y}, {900, 200});
    Shape(panel, "shape/rounded_panel/40", kPanel);
    TextAt(panel, "Title", "CHAPTER PROGRESS", {0, 52}, {840, 56}, 40, kSoftInk);
    // `fill` and `text` are outputs: the caller passes the window's own references and they are
    // pointed at the new widgets. The "0 / 10" is just a starting text.
    GameObject& track = At(panel, "Bar", kMiddle, {0, -30}, {760, 60});
    fill = &FillBar(track, {760, 60}, kGold);
    text = &TextAt(track, "Progress", "0 / 10", {0, 0}, {300, 54}, 40, kInk);
    return panel;
}

// A big pill button with its caption over a cost row.
engine::Button& BigButton(GameObject& parent, const std::string& name, engine::Color color) {
    // Sits at the centre of its parent, so the button is positioned by placing the parent. The
    // face keeps its raycast target, which the button needs to receive taps.
    GameObject& go = At(parent, name, kMiddle, {0, 0}, {540, 200});
    engine::Image& face = WidgetStyle::PillImage(go, color, 200);
    return WidgetStyle::TintButton(go, face);
}

engine::Button& RoundButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, float size,
                            engine::Color color) {
    GameObject& go = At(parent, name, anchor, position, {size, size});
    engine::Image& face = WidgetStyle::ShapeImage(go, "shape/circle", color);
    // The ring covers the whole face, so it is made with Shape: a ring that took raycasts would
    // lie between the tap and the button.
    GameObject& ring = At(go, "Ring", kMiddle, {0, 0}, {size, size});
    Shape(ring, "shape/ring", Hex(0xFFFFFF, 0.8f));
    return WidgetStyle::TintButton(go, face);
}

// Returns null when the template cannot be instantiated, and BuildTopBar copes with that by
// testing each view before use.
CurrencyStatView* BalanceView(GameObject& parent, const char* name, float x) {
    GameObject* go = engine::Templates::Instantiate(CurrencyTemplates::PathFor("", name), &parent.transform());
    if (!go) return nullptr;
    WidgetStyle::Place(*go, kTop, kTop, kMiddle, {x, -90}, {300, 96});
    return go->GetComponent<CurrencyStatView>();
}

// Makes a particle effect from its currency template, renames it and leaves it inactive, so
// nothing plays while the window is being built. Returns null if the template cannot be
// instantiated.
template <class T>
T* Emitter(GameObject& root, const char* name, const char* objectName) {
    GameObject* go = engine::Templates::Instantiate(CurrencyTemplates::PathFor("", name), &root.transform());
    if (!go) return nullptr;
    go->SetName(objectName);
    go->SetActive(false);
    return go->GetComponent<T>();
}

void BuildTopBar(GameObject& root, ZBLLevelComplete& window) {
    GameObject& bar = At(root, "TopBar", kTop, {0, -90}, {1080, 180});
    Shape(bar, "shape/white", Hex(0x1B1340, 0.85f));
    // The group covers the bar's background alone. The balance views are children of the root, not
    // of the bar, so fading the background leaves the balances visible.
    window.topBarBackground = &bar.AddComponent<engine::CanvasGroup>();
    window.coinStatView = BalanceView(root, "StatView_Coins", -300);
    window.starStatView = BalanceView(root, "StatView_GoldCurrency", 40);
    window.gemStatView = BalanceView(root, "StatView_Gems", 370);
    // Missing views are left out, so statViews holds no null entries from here.
    for (CurrencyStatView* view : {window.coinStatView.get(), window.starStatView.get(), window.gemStatView.get()})
        if (view) window.statViews.push_back(&view->gameObject());
    // The store buttons belong to the balance views. Without a coin or gem view the matching
    // button reference stays unset.
    if (window.coinStatView) window.storeButton = window.coinStatView->getStoreButton();
    if (window.gemStatView) window.gemStoreButton = window.gemStatView->getStoreButton();
}

void BuildPreReward(GameObject& success, ZBLLevelComplete& window) {
    // A holder one unit high on the top edge, so the banner's -290 inside it is measured
    // practically from the top of the group. The window keeps the holder, and hiding it hides the
    // banner.
    GameObject& banner = At(success, "LevelCompleteBanner", kTop, {0, 0}, {1080, 1});
    Banner(banner, "LEVEL COMPLETE!", kWin, -290);
    window.levelCompleteBanner = &banner;

    // The event row is optional: if its template cannot be instantiated, levelCompleteEventDisplay
    // stays null and the rest of the layout is unaffected.
    if (GameObject* events = engine::Templates::Instantiate(ZBLLevelCompleteEventDisplay::kTemplatePath,
                                                            &success.transform())) {
        WidgetStyle::Place(*events, kTop, kTop, kMiddle, {0, -500}, {940, 170});
        window.levelCompleteEventDisplay = events->GetComponent<ZBLLevelCompleteEventDisplay>();
    }

    GameObject& rewards = At(success, "PreminigameRewardGroup", kTop, {0, -640}, {900, 150});
    window.preminigameRewardGroup = &rewards;
    // The pills are 380 wide and centred at -210 and 210, so they span -400 to -20 and 20 to 400:
    // a gap of 40, within the 900 of the group.
    window.pregameCointext = &RewardPill(rewards, "CoinReward", "shape/coin", engine::Color::white(), {-210, 0});
    window.pregameStarText = &RewardPill(rewards, "StarReward", "shape/star", kGold, {210, 0});

    GameObject& chest = At(success, "ChestGroup", kMiddle, {0, -190}, {1080, 760});
    window.chestGroup = &chest;
    // Starts hidden because the layout opens on the closed chest, before there are any cards to
    // put a backdrop behind.
    GameObject& backdrop = At(chest, "MinigameBackdrop", kMiddle, {0, 0}, {1000, 560});
    window.minigameBackdrop = &Shape(backdrop, "shape/rounded_panel/48", Hex(0x120C2C, 0.35f));
    backdrop.SetActive(false);
    GameObject& glow = At(chest, "Glow", kMiddle, {0, 60}, {700, 700});
    Shape(glow, "shape/circle", Hex(0x5B46C8, 0.45f));
    // The closed and open pictures share one position and size, so swapping which one is active
    // changes the chest without moving it. Wood is the starting picture; the paths of the other
    // chests are stored by BuildLayout.
    window.closedChestImage = &Picture(chest, "ClosedChest", Art("chest_wooden_closed"), {0, 60}, {420, 340});
    window.openChestImage = &Picture(chest, "OpenChest", Art("chest_wooden_open"), {0, 60}, {420, 340});
    window.openChestImage->gameObject().SetActive(false);
    // A transparent tap area over the chest. At 520 x 420 against the picture's 420 x 340 it
    // reaches 50 units past each side and 40 above and below. Its image keeps its raycast target,
    // as that is what catches the tap.
    GameObject& open = At(chest, "PregameOpenButton", kMiddle, {0, 60}, {520, 420});
    engine::Image& hit = open.AddComponent<engine::Image>();
    hit.SetColor({1, 1, 1, 0});
    window.pregameOpenButton = &open.AddComponent<engine::Button>();
    window.pregameOpenButton->SetTargetGraphic(&hit);
    GameObject& hint = At(chest, "TapToOpen", kMiddle, {0, -220}, {800, 90});
    WidgetStyle::Label(hint, "Text", "TAP THE CHEST TO OPEN IT!", 56, Hex(0xFFE9A6));
    hint.AddComponent<engine::CanvasGroup>();
    window.preminigameTapContinueObject = &hint;

    GameObject& cards = At(chest, "ChestRewardMultiParent", kMiddle, {0, 60}, {960, 400});
    cards.AddComponent<engine::CanvasGroup>();
    window.chestRewardMultiParent = &cards;
    // An inactive card to copy from. It hangs under the chest group and not under
    // ChestRewardMultiParent, so that holder starts with no children and the template is never
    // counted among dealt cards there.
    if (GameObject* card = engine::Templates::Instantiate(ZBLPickerGameButton::kTemplatePath, &chest.transform())) {
        card->SetName("CardTemplate");
        card->SetActive(false);
        window.minigameButtonTemplate = card->GetComponent<ZBLPickerGameButton>();
    }
    GameObject& pick = At(chest, "PickACard", kMiddle, {0, -240}, {800, 100});
    window.minigameOpenText = &WidgetStyle::Label(pick, "Text", "PICK A CARD!", 72, Hex(0xFFE9A6));
    // Only the label is hidden and its holder stays active, so activating the label's own object
    // is enough to show the prompt.
    window.minigameOpenText->gameObject().SetActive(false);
}

// Builds into the same success group as the pre-reward layout. Its blocks are made inactive one by
// one, so that showing the group first reveals the chest and the window can bring these in
// separately.
void BuildPostReward(GameObject& success, ZBLLevelComplete& window) {
    GameObject& stars = At(success, "PostMinigameStarGroup", kTop, {0, -470}, {560, 110});
    window.postMinigameStarCount = &StarTotal(stars);
    window.postMinigameStarGroup = &stars;
    stars.SetActive(false);

    GameObject& chapter = ChapterPanel(success, "ProgressBarParent", -830, window.postMinigameChapterProgressText,
                                       window.postMinigameChapterProgressBar);
    window.progressBarParent = &chapter;
    chapter.SetActive(false);

    // Takes the same -830 slot as the chapter panel above, so the two would overlap if both were
    // active. A change to one position should be made to the other as well.
    GameObject& mission = At(success, "MissionsParent", kTop, {0, -830}, {900, 240});
    Shape(mission, "shape/rounded_panel/40", kPanel);
    TextAt(mission, "Title", "MISSION", {0, 80}, {840, 56}, 40, kSoftInk);
    window.postMiniMissionDescText = &TextAt(mission, "Description", "", {-60, 20}, {700, 60}, 38, kInk);
    // Shifted left to make room for the reward picture: the bar spans -380 to 260 and the picture,
    // 110 wide at 370, spans 315 to 425.
    GameObject& track = At(mission, "Bar", kMiddle, {-60, -50}, {640, 50});
    window.postMinigameMissionProgressBar = &FillBar(track, {640, 50}, kWin);
    window.postMinigameMissionProgressText = &TextAt(track, "Progress", "", {0, 0}, {300, 44}, 34, kInk);
    window.postMiniMissionReward = &Picture(mission, "Reward", "shape/coin", {370, -20}, {110, 110});
    window.missionsParent = &mission;
    mission.SetActive(false);

    // The portrait collection's progress: the portrait being earned, its bar
    // with the percent, the ready mark and the collection's event button.
    GameObject& portrait = At(success, "PortraitProgress", kTop, {0, -1060}, {900, 180});
    Shape(portrait, "shape/rounded_panel/40", kPanel);
    GameObject& frame = At(portrait, "Portrait", kMiddle, {-350, 0}, {130, 130});
    engine::Image& face = Shape(frame, Art("portrait"), engine::Color::white());
    GameObject& portraitTrack = At(portrait, "Bar", kMiddle, {-20, 0}, {480, 56});
    engine::Image& fill = FillBar(portraitTrack, {480, 56}, kGold);
    // Added after the fill with the same size as the track, and followed by the percent label, so
    // the child order is fill, frame, text. Like the other decoration here it takes no taps.
    GameObject& frameArt = At(portraitTrack, "Frame", kMiddle, {0, 0}, {480, 56});
    Shape(frameArt, "UI/Portraits/portrait_bar_frame", engine::Color::white());
    auto& bar = portrait.AddComponent<ZBLPortraitCollectionProgressbar>();
    bar.progressBar = &fill;
    bar.portraitImage = &face;
    GameObject& percent = At(portraitTrack, "Percent", kMiddle, {0, 0}, {300, 50});
    // The counter's object is the percent holder itself, so the text counts up in place and the
    // frame and fill are not tied to it.
    bar.progressText = &Counter(percent, WidgetStyle::Label(percent, "Text", "0%", 38, kInk));
    GameObject& ready = At(portrait, "Ready", kMiddle, {-295, 50}, {56, 56});
    Shape(ready, "UI/Portraits/portrait_ready", engine::Color::white());
    ready.SetActive(false);
    bar.readyToCollectionIcon = &ready;
    // Also optional: without the template or its component the progress bar's levelCompleteButton
    // is left unset, and the bar, portrait and ready mark are still built.
    if (GameObject* eventButton =
            engine::Templates::Instantiate(PortraitCollectionLevelCompleteButton::kTemplatePath, &portrait.transform())) {
        WidgetStyle::Place(*eventButton, kMiddle, kMiddle, kMiddle, {345, 0}, {150, 160});
        if (auto* button = eventButton->GetComponent<PortraitCollectionLevelCompleteButton>())
            bar.levelCompleteButton = button;
    }
    window.portraitProgressBar = &bar;
    portrait.SetActive(false);

    GameObject& rankGo = At(success, "TournamentButton", kTop, {0, -1260}, {420, 120});
    WidgetStyle::PillImage(rankGo, kBlue, 120).SetRaycastTarget(false);
    auto& rank = rankGo.AddComponent<TournamentLevelCompleteButton>();
    rank.buttonIcon = &Picture(rankGo, "Tier", "shape/star", {-140, 0}, {90, 90}, engine::Color::white());
    // Replaces the star that Picture was given a line earlier: the tier-0 badge is the starting
    // picture, and tierSprites holds the badges to change it to.
    rank.buttonIcon->SetSprite(TournamentsButton::BadgeSprite(0));
    rank.tierSprites = TournamentsButton::BadgeSprites();
    // The dashes stand in for a place until a rank is written here.
    rank.text_tournament_place = &TextAt(rankGo, "Rank", "--", {50, 0}, {260, 90}, 64);
    rank.buttonImage = &rankGo.transform();
    rank.rankTextContainer = &rank.text_tournament_place->gameObject().transform();
    rank.flourishParticles = &TournamentLevelCompleteButton::AddFlourish(rankGo);
    window.tournamenetButton = &rank;
    rankGo.SetActive(false);

    // The parent stays active and just the button inside is hidden at the end, so the window can
    // move or scale this rect independently of the button's visibility.
    GameObject& nextParent = At(success, "PostMinigameNextButtonParent", kBottom, {0, 330}, {600, 200});
    window.postMinigameNextButtonParent = &RectOf(nextParent);
    engine::Button& next = BigButton(nextParent, "PostMinigameNextButton", kWin);
    window.postMinigameNextButton = &next;
    GameObject& nextGo = next.gameObject();
    // Above the button, shown with it.
    GameObject& caption = At(nextGo, "StarMultiplierCaption", kMiddle, {0, 150}, {500, 70});
    window.postMinigameStarMultiText = &WidgetStyle::Label(caption, "Text", "1X STARS", 46, Hex(0xFFE9A6));
    window.postMinigameNextGameText = &TextAt(nextGo, "Caption", "NEXT LEVEL", {0, 34}, {560, 90}, 68);
    // The coin and the amount are both direct children of this row. Hiding the amount's parent
    // therefore removes the whole row, coin included.
    GameObject& cost = At(nextGo, "Cost", kMiddle, {0, -50}, {320, 64});
    Picture(cost, "Coin", "shape/coin", {-70, 0}, {56, 56});
    window.postMinigameTryAgainCost = &LabelIn(cost, "CostText", "", {40, 0}, {180, 60}, 48, Hex(0xFFF4C2));
    // Lies exactly over the cost row, because the button shows either a price or a mission reward.
    // It starts hidden so that the price is the default; showing one means hiding the other.
    GameObject& reward = At(nextGo, "MissionReward", kMiddle, {0, -50}, {320, 64});
    window.postMiniRewardCurrencyIcon = &Picture(reward, "Currency", "shape/coin", {-70, 0}, {56, 56});
    window.postMissionRewardText = &LabelIn(reward, "RewardText", "", {40, 0}, {180, 60}, 48, Hex(0xFFF4C2));
    reward.SetActive(false);
    next.gameObject().SetActive(false);
    window.coinSprite = "shape/coin";
    window.gemSprite = "shape/gem";
}

// The mirror of the success group for a lost quiz. The whole group is hidden at the end, so its
// blocks are left active and appear together when the group is shown.
void BuildFailure(GameObject& root, ZBLLevelComplete& window) {
    GameObject& loss = Child(root, "LevelFailureGroup");
    WidgetStyle::Stretch(loss);
    window.levelFailureGroup = &loss;
    Banner(loss, "QUIZ FAILED", kLoss, -280);
    GameObject& hint = At(loss, "Hint", kTop, {0, -440}, {900, 110});
    WidgetStyle::Label(hint, "Text", "So close! Every star you earned is yours to keep.", 44, Hex(0xD9D0FF));

    GameObject& starCount = At(loss, "LevelFailureStarCount", kTop, {0, -600}, {560, 110});
    // The counter lives on the inner StarCount object while levelFailureStarCount is the entire
    // pill: use the first to count and the second to show or hide.
    window.failureStarTotal = &StarTotal(starCount);
    window.levelFailureStarCount = &starCount;

    // The stars earned: the amount carries its caption and star, so the block
    // goes when the amount is hidden after the stars have flown.
    GameObject& earned = At(loss, "StarsEarned", kTop, {0, -820}, {520, 240});
    engine::Text& amount = LabelIn(earned, "FailurePointRewardText", "0", {60, -30}, {220, 100}, 88, Hex(0xFFE9A6));
    // Because the title and the star below are children of the amount, this one group fades all
    // three.
    amount.gameObject().AddComponent<engine::CanvasGroup>();
    // Offsets are relative to the amount, which itself sits at (60, -30). The title at (-60, 110)
    // thus lands at (0, 80) in the block, centred above the number. Moving the amount moves both
    // companions with it.
    TextAt(amount.gameObject(), "Title", "STARS EARNED", {-60, 110}, {480, 56}, 40, Hex(0xD9D0FF));
    Picture(amount.gameObject(), "Star", "shape/star", {-170, 0}, {110, 110}, kGold);
    window.failurePointRewardText = &amount;

    GameObject& chapter =
        ChapterPanel(loss, "LevelFailureProgressBar", -1090, window.failureLevelProgressText, window.failureLevelProgressBar);
    window.levelFailureProgressBar = &chapter;

    // The same place and size as the next button's parent, so the main button is in one spot
    // whether the quiz was won or lost.
    GameObject& parent = At(loss, "TryAgainButtonParent", kBottom, {0, 330}, {600, 200});
    window.tryAgainButtonParent = &RectOf(parent);
    engine::Button& again = BigButton(parent, "TryAgainButton", kBlue);
    window.tryAgainButton = &again;
    TextAt(again.gameObject(), "Caption", "TRY AGAIN", {0, 34}, {560, 90}, 68);
    GameObject& caption = At(again.gameObject(), "StarMultiplierCaption", kMiddle, {0, 150}, {500, 70});
    window.failureStarMultiplierText = &WidgetStyle::Label(caption, "Text", "1X STARS", 46, Hex(0xFFE9A6));
    // Here the coin is a child of the amount, not of the row, so its -110 is counted from the
    // amount's 40 and gives -70, the coin's place on the next button. Hiding the amount's own
    // object is enough to remove the coin.
    GameObject& cost = At(again.gameObject(), "Cost", kMiddle, {0, -50}, {320, 64});
    window.failureTryAgainCost = &LabelIn(cost, "CostText", "", {40, 0}, {180, 60}, 48, Hex(0xFFF4C2));
    // The coin goes with the amount: a free try shows the free mark alone.
    Picture(window.failureTryAgainCost->gameObject(), "Coin", "shape/coin", {-110, 0}, {56, 56});
    // Shares the cost row's position, so the free mark and a visible price would overlap. It is a
    // separate object for the window to switch on or off.
    GameObject& free = At(again.gameObject(), "FreeCost", kMiddle, {0, -50}, {320, 64});
    WidgetStyle::Label(free, "Text", "FREE", 48, Hex(0xFFF4C2));
    window.failureFreeCostGO = &free;
    loss.SetActive(false);
}

}  // namespace

// Expects a window that has not been laid out yet, since some lists are appended to and not
// replaced. The component is passed in and not created here, so every reference is set on
// whichever class the caller added to `root`.
void ZBLLevelComplete::BuildLayout(engine::GameObject& root, ZBLLevelComplete& window) {
    LoadArt();
    WidgetStyle::Stretch(root);
    // Its buttons sit on the bottom edge: no banner while it is open.
    root.AddComponent<AdsUIController_HideBannerComponent>().version2 = true;
    GameObject& backdrop = Child(root, "Backdrop");
    WidgetStyle::Stretch(backdrop);
    // Uses ShapeImage and not Shape, so its raycast target is not switched off here and the
    // full-screen backdrop can catch taps that miss the buttons.
    WidgetStyle::ShapeImage(backdrop, "shape/white", kBackdrop);

    GameObject& success = Child(root, "LevelSuccessGroup");
    WidgetStyle::Stretch(success);
    window.levelSuccessGroup = &success;
    BuildPreReward(success, window);
    BuildPostReward(success, window);
    // Both result groups end up inactive, so the window shows neither outcome until it activates
    // one.
    success.SetActive(false);
    BuildFailure(root, window);

    window.WoodChestIcon = Art("chest_wooden_closed");
    window.WoodChestOpen = Art("chest_wooden_open");
    window.SilverChestIcon = Art("chest_silver_closed");
    window.SilverChestOpen = Art("chest_silver_open");
    window.GoldenChestIcon = Art("chest_golden_closed");
    window.GoldenChestOpen = Art("chest_golden_open");
    // Appending from 1 upwards puts the face of multiplier m at m - 1, so face 3 is entry 2. A
    // second run on the same window would add four more entries.
    for (int m = 1; m <= 4; ++m) window.cardSpecificSprites.push_back(Art("card_face_" + std::to_string(m)));

    // The top bar and the two round buttons are children of the root, outside both result groups,
    // so they stay when the window switches between success and failure.
    BuildTopBar(root, window);
    // Level with the main button at y = 330. That button reaches from -270 to 270 and this one
    // from -490 to -310, which leaves 40 between them; the help button mirrors it on the right.
    engine::Button& home = RoundButton(root, "HomeButton", kBottom, {-400, 330}, 180, kBlue);
    Picture(home.gameObject(), "Icon", Art("home"), {0, 4}, {110, 110});
    window.homeButton = &home;
    engine::Button& help = RoundButton(root, "HowToPlayButton", kBottom, {400, 330}, 180, kBlue);
    WidgetStyle::Label(help.gameObject(), "Text", "?", 110);
    window.howToPlayButton = &help;

    // Each emitter reference is null when its template is unavailable, so code that plays one has
    // to allow for that.
    window.coinParticleSystem = Emitter<CoinCurrencyParticles>(root, "Anim_Coins_Particles", "CoinParticles");
    window.starParticleSystem = Emitter<GoldenApplesParticles>(root, "Anim_GoldCurrency_Particles", "StarParticles");
    window.gp = Emitter<GemsParticles>(root, "Anim_Gems_Particles", "GemParticles");
}

// For the base class only: it adds ZBLLevelComplete itself. A subclass adds its own component and
// calls BuildLayout directly, which avoids a second window component on the root.
void ZBLLevelComplete::BuildTemplate(engine::GameObject& root) {
    BuildLayout(root, root.AddComponent<ZBLLevelComplete>());
}
