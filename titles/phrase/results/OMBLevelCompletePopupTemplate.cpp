// The level-complete popup's layout on the 1080 x 1920 canvas: the chest and
// its cards over a dark veil, then the balances, the portrait and chapter
// bars, the next-level button and the store, gem-store and home buttons.
#include <string>

#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/competition/PortraitCollectionProgressBar.h"
#include "store/currency/GoldenApplesParticles.h"
#include "titles/phrase/OMBLevelCompletePopup.h"
#include "titles/phrase/results/OMBPickerGameButton.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/CurrencyTemplates.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using WidgetStyle::At;
using WidgetStyle::Hex;

// Most boxes here are anchored to their parent's middle, with y growing upwards. On a group 1920
// high, y 700 is therefore 960 - 700 = 260 units below the top edge.
const Vector2 kCentre{0.5f, 0.5f};
constexpr const char* kArt = "game/Ombrisa/UI/";
constexpr const char* kTitle = "Ombrisa";
constexpr uint32_t kVeil = 0x0A2724;
constexpr uint32_t kDeep = 0x0E3B37;
constexpr uint32_t kGold = 0xFFD34D;

std::string Art(const std::string& name) { return std::string(kArt) + name; }

engine::CanvasGroup& Group(GameObject& go) { return go.AddComponent<engine::CanvasGroup>(); }

// Keeps the drawing's proportions inside its box and lets taps pass, so a picture laid over a
// button doesn't take the button's taps.
engine::Image& Picture(GameObject& go, const std::string& sprite) {
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, engine::Color::white());
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// The height doubles as the pill's size argument, so a caller gives the box once. The face stays a
// tap target because it is the graphic the button tints; `label` may be null when the caller
// doesn't need the text.
engine::Button& Pill(GameObject& parent, const char* name, Vector2 at, Vector2 size, uint32_t colour,
                     const std::string& caption, int fontSize, engine::Text** label = nullptr) {
    GameObject& go = At(parent, name, kCentre, at, size);
    engine::Image& face = WidgetStyle::PillImage(go, Hex(colour), size.y);
    engine::Button& button = WidgetStyle::TintButton(go, face);
    engine::Text& text = WidgetStyle::Label(go, "Label", caption, fontSize);
    if (label) *label = &text;
    return button;
}

// A rounded box with an icon at its left and a counting label.
TweenCoinsText& Counter(GameObject& parent, const char* name, Vector2 at, const char* icon, engine::Text** text) {
    GameObject& box = At(parent, name, kCentre, at, {340, 120});
    WidgetStyle::PillImage(box, Hex(kDeep, 0.9f), 120).SetRaycastTarget(false);
    GameObject& iconGo = At(box, "Icon", {0, 0.5f}, {70, 0}, {84, 84});
    WidgetStyle::ShapeImage(iconGo, icon, engine::Color::white()).SetRaycastTarget(false);
    GameObject& amount = At(box, "Amount", kCentre, {40, 0}, {220, 100});
    engine::Text& label = WidgetStyle::Label(amount, "Text", "0", 62, Hex(kGold));
    auto& counter = box.AddComponent<TweenCoinsText>();
    counter.coinText = &label;
    counter.disableAfterTween = false;
    // The label is already wired to the counter above; this extra way out is skipped for a null
    // `text`.
    if (text) *text = &label;
    return counter;
}

// Gives null when the template can't be instantiated, so callers must test the result. The view
// hangs from the top edge by its centre: at y -90 and 96 high it covers 42 to 138 units below that
// edge.
CurrencyStatView* BalanceView(GameObject& root, const char* name, float x) {
    GameObject* go = engine::Templates::Instantiate(CurrencyTemplates::PathFor(kTitle, name), &root.transform());
    if (!go) return nullptr;
    WidgetStyle::Place(*go, {0.5f, 1}, {0.5f, 1}, kCentre, {x, -90}, {300, 96});
    return go->GetComponent<CurrencyStatView>();
}

// Creates a particle object from a currency template under the root and returns its T component.
// It is switched off at once, so nothing plays until other code activates it. The result is null
// if the template can't be instantiated, and users of the popup's particle fields have to allow
// for that.
template <class T>
T* Emitter(GameObject& root, const char* name, const char* objectName) {
    GameObject* go = engine::Templates::Instantiate(CurrencyTemplates::PathFor(kTitle, name), &root.transform());
    if (!go) return nullptr;
    go->SetName(objectName);
    go->SetActive(false);
    return go->GetComponent<T>();
}

// Builds the screen for opening the chest and picking cards, storing in `popup` each part that is
// driven later. Child order matters, since later siblings draw over earlier ones. The group is
// switched off in the last step, so the popup has to activate it before anything here shows.
void BuildPreGame(GameObject& root, OMBLevelCompletePopup& popup) {
    GameObject& group = At(root, "LevelSuccessGroup", kCentre, {0, 0}, {1080, 1920});
    popup.levelSuccessGroup = &Group(group);

    GameObject& banner = At(group, "LevelCompleteBanner", kCentre, {0, 700}, {780, 150});
    WidgetStyle::PillImage(banner, Hex(0xE98A3C), 150).SetRaycastTarget(false);
    WidgetStyle::Label(banner, "Text", "LEVEL COMPLETE", 72);
    popup.levelCompleteBanner = &banner;

    // The chest, tapped to open.
    GameObject& chest = At(group, "Chest", kCentre, {0, 400}, {520, 420});
    // The button needs a graphic to be hit. This one has alpha 0, so it isn't seen, yet it makes
    // the whole 520 x 420 box tappable, well beyond the 310 x 270 chest picture.
    auto& hit = chest.AddComponent<engine::Image>();
    hit.SetColor(engine::Color(1, 1, 1, 0));
    auto& open = chest.AddComponent<engine::Button>();
    open.SetTargetGraphic(&hit);
    popup.pregameOpenButton = &open;
    GameObject& closedGo = At(chest, "ClosedChest", kCentre, {0, 0}, {310, 270});
    popup.closedChestImage = &Picture(closedGo, Art("chest_wooden_closed_big"));
    // The open chest has the same place and size as the closed one, so swapping which is active
    // changes the picture without a jump. The open one starts inactive; otherwise both would show,
    // one over the other.
    GameObject& openGo = At(chest, "OpenChest", kCentre, {0, 0}, {310, 270});
    popup.openChestImage = &Picture(openGo, Art("chest_wooden_open_big"));
    openGo.SetActive(false);

    // The level's rewards, written before the pick; kept hidden, as the cards tell them.
    GameObject& rewards = At(group, "PregameRewards", kCentre, {0, 170}, {800, 90});
    GameObject& coinGo = At(rewards, "Coins", kCentre, {-180, 0}, {300, 90});
    popup.pregameCointext = &WidgetStyle::Label(coinGo, "Text", "0", 56, Hex(kGold));
    GameObject& starGo = At(rewards, "Stars", kCentre, {180, 0}, {300, 90});
    popup.pregameStarText = &WidgetStyle::Label(starGo, "Text", "0", 56, Hex(kGold));

    GameObject& tap = At(group, "TapToContinue", kCentre, {0, 110}, {900, 90});
    WidgetStyle::Label(tap, "Text", "TAP THE CHEST TO OPEN IT", 54, engine::Color::white().WithAlpha(0.9f));
    // The popup gets a canvas group, not the text, so the hint can be faded as a whole.
    popup.preminigameTapContinueObject = &Group(tap);

    // Comes before the card row so that it is drawn behind it. Both are centred at y 27; with 440
    // against 360 in height, the panel shows 40 units above and below the row.
    GameObject& backdrop = At(group, "MinigameBackdrop", kCentre, {0, 27}, {1020, 440});
    WidgetStyle::ShapeImage(backdrop, "shape/rounded_panel/40", Hex(kDeep, 0.85f)).SetRaycastTarget(false);
    popup.minigameBackdrop = &backdrop;

    GameObject& cards = At(group, "ChestRewardMultiParent", kCentre, {0, 27}, {1000, 360});
    // The row only positions the cards: with control and forced expansion off, they keep their own
    // size and stay together in the middle. Three cards 280 wide, for example, would take 3 x 280
    // + 2 x 44 = 928 of the 1000 units. A larger count or wider cards must be checked against that
    // width.
    auto& row = cards.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(44);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    // No card is built here. The popup receives the row to put them under and the path of the
    // template to make them from.
    popup.chestRewardMultiParent = &cards.transform();
    popup.cardTemplate = OMBPickerGameButton::kTemplatePath;

    GameObject& pick = At(group, "TapToPick", kCentre, {0, -250}, {900, 100});
    WidgetStyle::Label(pick, "Text", "TAP TO PICK", 66, Hex(kGold));
    popup.tapToPick = &Group(pick);
    // Hidden on its own, apart from the group, so showing the group doesn't bring up this prompt
    // while the chest is still closed.
    pick.SetActive(false);

    engine::Text* text = nullptr;
    popup.minigameCoinText = &Counter(group, "MinigameCoins", {-200, -420}, "shape/coin", &text);
    popup.minigameStarText = &Counter(group, "MinigameStars", {200, -420}, "shape/star", &text);
    // Both counters also start inactive, so activating the group alone doesn't reveal them. Their
    // components stay reachable through the popup's fields meanwhile.
    popup.minigameCoinText->gameObject().SetActive(false);
    popup.minigameStarText->gameObject().SetActive(false);
    group.SetActive(false);
}

// Builds the screen that follows the picking: event bar, chapter progress and the buttons to go
// on. It is separate from the first group and also ends switched off, so the popup decides which
// of the two is seen.
void BuildPostGame(GameObject& root, OMBLevelCompletePopup& popup) {
    GameObject& group = At(root, "PostMinigameGroup", kCentre, {0, 0}, {1080, 1920});
    popup.postMinigameGroup = &group;

    // Same place, size and text as the banner of the first group, so the heading doesn't move when
    // one group replaces the other.
    GameObject& banner = At(group, "Banner", kCentre, {0, 700}, {780, 150});
    WidgetStyle::PillImage(banner, Hex(0xE98A3C), 150).SetRaycastTarget(false);
    WidgetStyle::Label(banner, "Text", "LEVEL COMPLETE", 72);

    // The portrait event's bar; it shows the star balance when no event runs.
    if (GameObject* bar = engine::Templates::Instantiate("Prefabs/Portraits/PortraitCollectionProgressBar",
                                                        &group.transform())) {
        // Spans y 290 to 550, between the banner's lower edge at 625 and the caption's upper edge
        // at 250. If the template can't be instantiated, the field isn't set and the rest of the
        // screen is still built.
        WidgetStyle::Place(*bar, kCentre, kCentre, kCentre, {0, 420}, {900, 260});
        popup.portraitProgressBar = bar->GetComponent<PortraitCollectionProgressBar>();
    }

    // The chapter: a bar filling towards its reward, with its count on it.
    GameObject& chapter = At(group, "ChapterBar", kCentre, {0, 130}, {820, 84});
    WidgetStyle::ShapeImage(chapter, "shape/rounded_panel/42", Hex(kDeep)).SetRaycastTarget(false);
    // 16 units smaller than the track both ways, which leaves an 8-unit rim around the fill.
    GameObject& fillGo = At(chapter, "Fill", kCentre, {0, 0}, {804, 68});
    engine::Image& fill = WidgetStyle::ShapeImage(fillGo, "shape/white", Hex(0x35B85A));
    // The filled type shows only a share of the picture, so progress is set through the fill
    // amount and the rectangle keeps its size. At 3 of 10 levels an amount of 0.3 shows about 241
    // of the 804 units.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    popup.progressBarImage = &fill;
    // Added after the fill, so the count stays readable on top of it as the bar grows.
    GameObject& chapterText = At(chapter, "Text", kCentre, {0, 0}, {760, 76});
    popup.chapterProgressBarText = &WidgetStyle::Label(chapterText, "Text", "0/10 Levels", 46);
    // The caption at the bar's left; the stars the level paid come to its right.
    GameObject& caption = At(group, "ChapterCaption", kCentre, {-190, 220}, {440, 60});
    // The caption's box runs from x -410 to 30. Its left edge meets that of the 820-wide bar, so
    // left-aligned text starts flush with the bar, and the space to the right of 30 stays free.
    WidgetStyle::Label(caption, "Text", "CHAPTER REWARD", 40, engine::Color::white().WithAlpha(0.85f))
        .SetAlignment(engine::TextAnchor::MiddleLeft);

    // The next level, with its fee under the caption.
    GameObject& next = At(group, "NextQuizButton", kCentre, {0, -140}, {660, 220});
    // This face is the button's tap surface. The fee's pill and coin over it have their raycasts
    // turned off, so a tap on them still reaches the button.
    engine::Image& face = WidgetStyle::PillImage(next, Hex(0x35B85A), 220);
    popup.nextQuizButton = &WidgetStyle::TintButton(next, face);
    GameObject& nextText = At(next, "Label", kCentre, {0, 36}, {600, 100});
    popup.nextGameButtonText = &WidgetStyle::Label(nextText, "Text", "LEVEL 2", 78);
    GameObject& cost = At(next, "CostHolder", kCentre, {0, -56}, {230, 78});
    WidgetStyle::PillImage(cost, Hex(0x1F7A3A), 78).SetRaycastTarget(false);
    GameObject& coin = At(cost, "CoinIcon", kCentre, {-72, 0}, {62, 62});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    GameObject& amount = At(cost, "Amount", kCentre, {28, 0}, {140, 72});
    popup.nextQuizCostText = &WidgetStyle::Label(amount, "Text", "500", 50);
    // The holder is kept as well as the text, so the pill, coin and amount can be hidden together.
    popup.nextQuizCostHolder = &cost;

    // At x -180 and 180 with a width of 320, the two store buttons leave a 40-unit gap; a wider
    // pill needs new offsets.
    popup.storeButton = &Pill(group, "StoreButton", {-180, -420}, {320, 130}, 0x3D7BE0, "STORE", 56);
    popup.gemStoreButton = &Pill(group, "GemStoreButton", {180, -420}, {320, 130}, 0x8A4FD8, "GEMS", 56);
    popup.homeButton = &Pill(group, "HomeButton", {0, -620}, {360, 130}, 0x8C84A8, "HOME", 56);
    group.SetActive(false);
}

}  // namespace

// Creates the popup component before the two screens, as their builders fill its fields. The veil
// comes first and so lies behind everything. The balances and particles come after both groups and
// are children of the root, so they draw on top and don't vanish when a group is switched off.
void OMBLevelCompletePopup::BuildTemplate(GameObject& root) {
    WidgetStyle::Stretch(root);
    GameObject& veil = WidgetStyle::Child(root, "Veil");
    WidgetStyle::Stretch(veil);
    WidgetStyle::ShapeImage(veil, "shape/white", Hex(kVeil, 0.94f));

    auto& popup = root.AddComponent<OMBLevelCompletePopup>();
    BuildPreGame(root, popup);
    BuildPostGame(root, popup);

    CurrencyStatView* coins = BalanceView(root, "StatView_Coins", -170);
    CurrencyStatView* stars = BalanceView(root, "StatView_GoldCurrency", 170);
    popup.coinStatView = coins;
    popup.starStatView = stars;
    // Only views that were really created enter the list, so it can hold fewer than two entries.
    if (coins) popup.statViews.emplace_back(&coins->gameObject());
    if (stars) popup.statViews.emplace_back(&stars->gameObject());
    popup.coinParticle = Emitter<CoinCurrencyParticles>(root, "Anim_Coins_Particles", "CoinParticles");
    popup.goldParticle = Emitter<GoldenApplesParticles>(root, "Anim_GoldCurrency_Particles", "StarParticles");

    // The wooden pair names the same sprites BuildPreGame puts on the chest, so these must change
    // together.
    popup.WoodChestIcon = Art("chest_wooden_closed_big");
    popup.WoodChestOpen = Art("chest_wooden_open_big");
    popup.SilverChestIcon = Art("chest_silver_closed_big");
    popup.SilverChestOpen = Art("chest_silver_open_big");
    popup.GoldenChestIcon = Art("chest_golden_closed_big");
    popup.GoldenChestOpen = Art("chest_golden_open_big");
    popup.DiamondChestIcon = Art("chest_diamond_closed_big");
    popup.DiamondChestOpen = Art("chest_diamond_open_big");
    // Entries are stored from index 0 while the sprite names count from 1: index 0 holds
    // card_face_1 and index 9 holds card_face_10.
    for (int k = 1; k <= 10; ++k) popup.cardSpecificSprites.push_back(Art("card_face_" + std::to_string(k)));
}
