// The between-question window's two templates, laid out for the portrait
// game scene: balance views and home on top, the level header, the V2 star
// counter with its double-stars mark, the icon strip (reward row, level
// display, one icon per question, first at the bottom) between two columns of
// side buttons, the main buttons, the win particles and the blocker.
#include <string>

#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "core/util/FrameSkipper.h"
#include "social/competition/TournamentsButton.h"
#include "social/leagues/LeaguesEntryButton.h"
#include "offers/freebies/ZBLFreebiesButton.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/progression/ZBLQuestionCompleteV2.h"
#include "trivia/progression/ZBLQuizProgressIcon.h"
#include "trivia/progression/ZBLQuizProgressIconV2.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/CurrencyTemplates.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace {
using WidgetStyle::Hex;
using engine::GameObject;

constexpr const char* kChestArt = "game/Zorbalee/UI/QuestionScreen/";
// Drawn at the icon's laid-out size, so a partial fill keeps its rounded ends.
constexpr const char* kIconFillArt = "game/Zorbalee/UI/QuestionComplete/icon_fill";
const engine::Color kBackdrop = Hex(0x2A1F5C);
const engine::Color kPanel = Hex(0x3A2C7E);
const engine::Color kIcon = Hex(0x4D3C9E);
// kRight and kWrong colour more than the answers: the main buttons, the video and plus badges and
// the sale timer use them too, so a new shade shows there as well.
const engine::Color kRight = Hex(0x3FBF6A);
const engine::Color kWrong = Hex(0xE0514B);
const engine::Color kGold = Hex(0xFFC933);
const engine::Color kSide = Hex(0x5B46C8);

// One step of the strip is the highlight's travel, so the highlight leaving
// an icon upwards lands where the next one's arrives.
constexpr float kIconHeight = 138;
// These paths are the keys under which Register stores the icon builders and by which Layout asks
// for them, so both sides must use the same constant.
constexpr const char* kIconPath = "Prefabs/Widgets/ZBLQuizProgressIcon";
constexpr const char* kIconV2Path = "Prefabs/Widgets/ZBLQuizProgressIconV2";
// Together with kIconHeight this sets the step from one icon to the next: 138 + 12 = 150 units.
constexpr float kStripSpacing = 12;

std::string Chest(const char* name) { return std::string(kChestArt) + name; }

// Puts the chest and fill pictures into the shared sprite cache under the names the images use.
// Pictures found there are skipped, so building another window does not load them again; a missing
// resource is passed over without an error.
void LoadArt() {
    auto& cache = engine::render::SpriteCache::Default();
    for (const std::string& path :
         {Chest("chest_wooden"), Chest("chest_silver"), Chest("chest_golden"), std::string(kIconFillArt)}) {
        if (cache.Find(path)) continue;
        if (auto bytes = engine::Resources::LoadBytes(path)) cache.LoadBytes(path, *bytes, {0, 0, 0, 0});
    }
}

using WidgetStyle::At;
using WidgetStyle::Child;
engine::Image& Shape(GameObject& go, const std::string& sprite, engine::Color color) {
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, color);
    // Decoration made here takes no taps, so it cannot catch those meant for something beneath it.
    // Button faces and the backdrop, which must take them, are made with WidgetStyle directly.
    image.SetRaycastTarget(false);
    return image;
}
engine::Text& Words(GameObject& parent, const std::string& name, const std::string& text, int size,
                    engine::Color color = engine::Color::white()) {
    engine::Text& label = WidgetStyle::Label(parent, name, text, size, color);
    // `size` is the upper limit: a longer caption or translation shrinks down to 20 before it runs
    // out of its box. Keep `size` at 20 or more, or the minimum would exceed the maximum.
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(20);
    label.SetResizeTextMaxSize(size);
    label.SetRaycastTarget(false);
    return label;
}
// A row element of the strip with a fixed height.
GameObject& StripItem(GameObject& strip, const std::string& name, float height) {
    GameObject& go = Child(strip, name);
    // The strip's layout group controls its children's heights, so the height has to come from a
    // LayoutElement. Setting the minimum as well keeps the group from squeezing the item.
    auto& element = go.AddComponent<engine::LayoutElement>();
    element.SetPreferredHeight(height);
    element.SetMinHeight(height);
    return go;
}

// A round side button with a shape or a short caption on it.
engine::Button& SideButton(GameObject& parent, const std::string& name, engine::Vector2 position,
                           const std::string& sprite, const std::string& caption, engine::Color face,
                           engine::Color mark = engine::Color::white()) {
    // Anchored to the parent's top centre: x counts from the middle of the screen and a more
    // negative y lies further down.
    GameObject& go = At(parent, name, {0.5f, 1}, position, {150, 150});
    engine::Image& image = WidgetStyle::ShapeImage(go, "shape/circle", face);
    engine::Button& button = WidgetStyle::TintButton(go, image);
    GameObject& ring = At(go, "Ring", {0.5f, 0.5f}, {0, 0}, {150, 150});
    Shape(ring, "shape/ring", Hex(0xFFFFFF, 0.35f));
    if (!sprite.empty()) {
        // Shape and caption make room for each other. With both, as on NO ADS, the shape moves up
        // 14 and the caption sits at -44 in size 30; a caption alone, such as the question mark,
        // is centred in size 64. With neither, the caller draws its own mark, as the home button
        // does.
        GameObject& icon = At(go, "Icon", {0.5f, 0.5f}, {0, caption.empty() ? 0.0f : 14.0f}, {84, 84});
        Shape(icon, sprite, mark);
    }
    if (!caption.empty()) {
        GameObject& label = At(go, "Caption", {0.5f, 0.5f}, {0, sprite.empty() ? 0.0f : -44.0f},
                               {130, sprite.empty() ? 110.0f : 40.0f});
        Words(label, "Text", caption, sprite.empty() ? 64 : 30);
    }
    return button;
}

// A rewarded-video button: the currency it pays with a play mark.
engine::Button& VideoButton(GameObject& parent, const std::string& name, engine::Vector2 position,
                            const std::string& currency) {
    engine::Button& button = SideButton(parent, name, position, currency, "FREE", Hex(0x2F8FD8));
    // Added after the button's own parts, so the badge in the corner is drawn over them.
    GameObject& play = At(button.gameObject(), "Play", {1, 1}, {-22, -22}, {56, 56});
    Shape(play, "shape/circle", kRight);
    GameObject& arrow = At(play, "Arrow", {0.5f, 0.5f}, {3, 0}, {30, 30});
    Shape(arrow, "shape/arrow", engine::Color::white());
    return button;
}

// A balance view with its store button.
engine::Button& BalanceView(GameObject& parent, const std::string& name, engine::Vector2 position,
                            const std::string& currency, const std::string& caption) {
    // The whole pill is the button, with the plus as mere decoration. The caption is a fixed word
    // and not the player's balance.
    GameObject& go = At(parent, name, {0.5f, 1}, position, {300, 96});
    engine::Image& pill = WidgetStyle::PillImage(go, Hex(0x1B1440, 0.9f), 96);
    engine::Button& button = WidgetStyle::TintButton(go, pill);
    GameObject& icon = At(go, "Icon", {0, 0.5f}, {50, 0}, {84, 84});
    Shape(icon, currency, engine::Color::white());
    GameObject& label = At(go, "Caption", {0.5f, 0.5f}, {0, 0}, {130, 80});
    Words(label, "Text", caption, 40);
    GameObject& plus = At(go, "Plus", {1, 0.5f}, {-48, 0}, {72, 72});
    Shape(plus, "shape/circle", kRight);
    GameObject& plusLabel = At(plus, "PlusText", {0.5f, 0.5f}, {0, 3}, {72, 72});
    Words(plusLabel, "Text", "+", 60);
    return button;
}

// Builds both icon kinds from one set of parts, with `animated` choosing the component class.
// Children are drawn in the order they are added: highlight, overlays, the check mark in its slot,
// the star, and the label last, so the words stay readable over a filled icon.
ZBLQuizProgressIcon& BuildIcon(GameObject& go, bool animated) {
    // A root that already has a RectTransform keeps its own size.
    if (!go.GetComponent<engine::RectTransform>()) go.AddComponent<engine::RectTransform>().SetSizeDelta({620, kIconHeight});
    auto& element = go.AddComponent<engine::LayoutElement>();
    element.SetPreferredHeight(kIconHeight);
    element.SetMinHeight(kIconHeight);
    WidgetStyle::ShapeImage(go, "shape/rounded_panel/40", kIcon).SetRaycastTarget(false);
    // Added switched off: while disabled the mask clips nothing, so the parts may reach beyond the
    // panel.
    go.AddComponent<engine::Mask>().SetEnabled(false);

    // The cast gives both branches the type ZBLQuizProgressIcon; the conditional has to yield one
    // common reference type.
    ZBLQuizProgressIcon& icon = animated ? static_cast<ZBLQuizProgressIcon&>(go.AddComponent<ZBLQuizProgressIconV2>())
                                         : go.AddComponent<ZBLQuizProgressIcon>();
    GameObject& highlight = Child(go, "Highlight");
    WidgetStyle::Stretch(highlight);
    icon.highlight = &Shape(highlight, "shape/rounded_panel/40", Hex(0xFFC933, 0.7f));
    // The highlight and both overlays start inactive, so an icon is a plain panel until it is set
    // up.
    highlight.SetActive(false);

    GameObject& fill = Child(go, "CheckMarkOverlay");
    WidgetStyle::Stretch(fill);
    engine::Image& fillImage = Shape(fill, kIconFillArt, kRight);
    // A fill amount takes effect just on a Filled image; with the horizontal method the colour can
    // run across the icon from one side to the other.
    fillImage.SetType(engine::Image::Type::Filled);
    fillImage.SetFillMethod(engine::Image::FillMethod::Horizontal);
    icon.checkMarkOverlay = &fillImage;
    fill.SetActive(false);

    GameObject& wrong = Child(go, "IncorrectOverlay");
    WidgetStyle::Stretch(wrong);
    engine::Image& wrongImage = Shape(wrong, "shape/rounded_panel/40", kWrong);
    icon.incorrectOverlay = &wrongImage;
    GameObject& cross = At(wrong, "Cross", {1, 0.5f}, {-70, 0}, {80, 80});
    Shape(cross, "shape/cross", engine::Color::white());
    wrong.SetActive(false);

    // Slot, check mark and the cross of the wrong overlay share one centre, 70 in from the right
    // edge. Move them together, or the mark misses its slot.
    GameObject& slot = At(go, "Slot", {1, 0.5f}, {-70, 0}, {92, 92});
    Shape(slot, "shape/circle", Hex(0x000000, 0.25f));
    GameObject& mark = At(go, "CheckMark", {1, 0.5f}, {-70, 0}, {96, 96});
    Shape(mark, "shape/check", engine::Color::white());
    icon.checkMark = &mark.transform();

    GameObject& star = At(go, "Star", {0, 0.5f}, {70, 0}, {70, 70});
    Shape(star, "shape/star", kGold);
    GameObject& label = At(go, "Label", {0.5f, 0.5f}, {0, 0}, {360, 90});
    Words(label, "Text", "QUESTION", 44);
    return icon;
}

// The layout under `root`, wired into `window`: the V2 parts when the window
// is a V2 one.
void Layout(GameObject& root, ZBLQuestionComplete& window, bool withTournaments) {
    // Comes first, as the chest image below asks for its sprite by name.
    LoadArt();
    WidgetStyle::Stretch(root);
    // The window's own class decides on the V2 parts, not a flag, so a subclass of the V2 window
    // passed to BuildLayout gets them as well.
    auto* v2Window = dynamic_cast<ZBLQuestionCompleteV2*>(&window);
    const bool v2 = v2Window != nullptr;

    GameObject& backdrop = Child(root, "Backdrop");
    // The backdrop is the first child, so whatever follows is drawn over it.
    WidgetStyle::Stretch(backdrop);
    // Catches taps: nothing under the window reacts while it shows.
    WidgetStyle::ShapeImage(backdrop, "shape/white", kBackdrop);

    // ---- top bar ----
    window.homeButton = &SideButton(root, "HomeButton", {-450, -85}, "", "", kSide);
    // The button was made without shape or caption; three bars at heights 22, 0 and -22 form its
    // menu mark.
    for (int i = 0; i < 3; ++i) {
        GameObject& bar = At(window.homeButton->gameObject(), "Bar" + std::to_string(i + 1), {0.5f, 0.5f},
                             {0, 22.0f - 22.0f * i}, {70, 12});
        WidgetStyle::PillImage(bar, engine::Color::white(), 12).SetRaycastTarget(false);
    }
    window.storeButton = &BalanceView(root, "CoinBalance", {-110, -85}, "shape/coin", "STORE");
    window.gemButton = &BalanceView(root, "GemBalance", {250, -85}, "shape/gem", "GEMS");

    // ---- header ----
    GameObject& banner = At(root, "Header", {0.5f, 1}, {0, -255}, {640, 180});
    Shape(banner, "shape/rounded_panel/48", Hex(0xFF8A3D));
    GameObject& headerText = At(banner, "HeaderText", {0.5f, 0.5f}, {0, 0}, {600, 160});
    window.levelProgressText = &Words(headerText, "Text", "", 64);
    // The header can hold two lines, such as LEVEL over the number, and the tighter spacing helps
    // both fit its 160 units.
    window.levelProgressText->SetLineSpacing(0.95f);

    // ---- V2: star counter and double-stars mark ----
    if (v2Window) {
        GameObject& counter = At(root, "StarCounter", {0.5f, 1}, {-190, -410}, {320, 96});
        WidgetStyle::PillImage(counter, Hex(0x1B1440, 0.9f), 96).SetRaycastTarget(false);
        GameObject& star = At(counter, "Star", {0, 0.5f}, {52, 0}, {86, 86});
        Shape(star, "shape/star", kGold);
        GameObject& amount = At(counter, "Amount", {0.5f, 0.5f}, {30, 0}, {200, 80});
        engine::Text& amountText = Words(amount, "Text", "0", 56, Hex(0xFFE27A));
        // The tween sits on the outer object and drives the text on its child. With
        // disableAfterTween off, the counter stays on screen after it has counted up.
        auto& tween = amount.AddComponent<TweenCoinsText>();
        tween.coinText = &amountText;
        tween.disableAfterTween = false;
        v2Window->starCollectText = &tween;

        // Lies at the counter's position and is a little wider, 360 against 320, so while active
        // it covers the counter. It starts hidden.
        GameObject& doubled = At(root, "DoubleStars", {0.5f, 1}, {-190, -410}, {360, 96});
        WidgetStyle::PillImage(doubled, kGold, 96).SetRaycastTarget(false);
        for (float x : {-135.0f, 135.0f}) {
            GameObject& s = At(doubled, x < 0 ? "StarLeft" : "StarRight", {0.5f, 0.5f}, {x, 0}, {70, 70});
            Shape(s, "shape/star", engine::Color::white());
        }
        GameObject& label = At(doubled, "Label", {0.5f, 0.5f}, {0, 0}, {200, 80});
        Words(label, "Text", "2X STARS", 48, Hex(0x5A2E00));
        doubled.SetActive(false);
        v2Window->doubleStars = &doubled;
    }

    // ---- the quiz's reward, beside the counter ----
    GameObject& reward = At(root, "Reward", {0.5f, 1}, {v2Window ? 190.0f : 0.0f, -410}, {400, 110});
    GameObject& chestGo = At(reward, "Chest", {0, 0.5f}, {60, 0}, {130, 110});
    auto& chest = chestGo.AddComponent<engine::Image>();
    chest.SetPreserveAspect(true);
    chest.SetRaycastTarget(false);
    // The wooden chest is the starting picture. SetupCommon swaps it by chest type, using the
    // three names stored below, but leaves it alone when the V2 level-complete screen is on.
    chest.SetSprite(Chest("chest_wooden"));
    window.chestImage = &chest;
    window.bronzeChest = Chest("chest_wooden");
    window.silverChest = Chest("chest_silver");
    window.goldenChest = Chest("chest_golden");
    GameObject& coinPill = At(reward, "CoinReward", {1, 0.5f}, {-135, 0}, {260, 96});
    WidgetStyle::PillImage(coinPill, Hex(0x1B1440, 0.9f), 96).SetRaycastTarget(false);
    GameObject& coin = At(coinPill, "Coin", {0, 0.5f}, {50, 0}, {80, 80});
    Shape(coin, "shape/coin", engine::Color::white());
    GameObject& coinText = At(coinPill, "Amount", {0.5f, 0.5f}, {30, 0}, {150, 80});
    window.coinRewardText = &Words(coinText, "Text", "0", 56, Hex(0xFFE27A));

    // ---- the icon strip: a panel that grows with its icons ----
    GameObject& strip = At(root, "StripPanel", {0.5f, 1}, {0, -1080}, {680, 1180});
    Shape(strip, "shape/rounded_panel/48", kPanel);
    auto& column = strip.AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({30, 30, 12, 24});
    column.SetSpacing(kStripSpacing);
    column.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    column.SetChildControlWidth(true);
    // The group takes heights from the items, and with force-expand off it does not stretch them
    // to fill the panel, which would break the fixed step between icons.
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    // Replaces the height given above by what the active children need. Five icons take 5 x 138 =
    // 690, the cap 12 and the level display 84, which makes 786; six gaps of 12 add 72, so the
    // content is 858 high before padding. Inactive items, such as the icon template, take no room.
    strip.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    // Must be the strip itself: PopulateQuizProgressIcons inserts at sibling index 2 of this
    // parent and relies on the two gaps being children 0 and 1.
    window.quizProgressParent = &strip.transform();
    window.parentLayoutGroup = &column;

    // Sibling 0: a gap above the strip.
    StripItem(strip, "StripCap", 12);

    // Sibling 1: the extra gap of a short strip.
    GameObject& spacing = StripItem(strip, "ThreeQuestionSpacing", 60);
    // Hidden, it takes no room but still holds its sibling place, so index 2 stays right for long
    // and short quizzes. SetupCommon shows it for quizzes of three questions.
    spacing.SetActive(false);
    window.threeQuestionSpacing = &spacing;

    // Sibling 2: the level display; the icons go in after it.
    GameObject& level = StripItem(strip, "QuizLevelDisplay", 84);
    GameObject& flag = At(level, "Flag", {0.5f, 0.5f}, {0, 0}, {300, 84});
    WidgetStyle::PillImage(flag, kGold, 84).SetRaycastTarget(false);
    GameObject& flagText = At(flag, "Text", {0.5f, 0.5f}, {0, 0}, {260, 70});
    Words(flagText, "Label", "FINISH", 46, Hex(0x5A2E00));
    window.quizLevelDisplay = &level.transform();

    // A template of its own, so each copy rebuilds its references to its own parts.
    GameObject* iconTemplate = engine::Templates::Instantiate(v2 ? kIconV2Path : kIconPath, &strip.transform());
    // Needs the icon templates registered beforehand. Without one, quizProgressIcon stays null, no
    // icons are made and the rest of the window still works.
    if (iconTemplate) {
        iconTemplate->SetName("QuizProgressIconTemplate");
        // Inactive, so the template itself is neither seen nor given room in the strip;
        // PopulateQuizProgressIcons activates its copies.
        iconTemplate->SetActive(false);
        window.quizProgressIcon = iconTemplate->GetComponent<ZBLQuizProgressIcon>();
    }

    // ---- side buttons ----
    window.howToPlayButton = &SideButton(root, "HowToPlayButton", {-450, -600}, "", "?", kSide);
    // Shares its spot with the experts button below. That causes no overlap, since
    // SetupRemoveAdsButton moves it to the how-to-play button's place before showing it.
    window.removeAdsButton = &SideButton(root, "RemoveAdsButton", {-450, -800}, "shape/cross", "NO ADS", kWrong);
    window.removeAdsButton->gameObject().SetActive(false);
    window.expertsButton = &SideButton(root, "ExpertsButton", {-450, -800}, "shape/star", "EXPERTS", kSide, kGold);
    GameObject& arrow = At(window.expertsButton->gameObject(), "UpgradeArrow", {1, 1}, {-20, -20}, {54, 54});
    // The same arrow shape serves unturned as the play mark on the video buttons; a quarter turn
    // makes it point up. OnEnable shows it when an expert can be upgraded.
    Shape(arrow, "shape/arrow", kRight).transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    arrow.SetActive(false);
    window.upgradeArrow = &arrow;

    // The pictures follow the reward and not the field name: freeCoinButton shows a gem because
    // its handler asks for gems, and freeGemButton shows a coin for the same reason.
    window.freeCoinButton = &VideoButton(root, "FreeCoinButton", {450, -600}, "shape/gem");
    window.freeGemButton = &VideoButton(root, "FreeGemButton", {450, -800}, "shape/coin");
    // Both start hidden; SetupCommon shows them when videos are enabled and unlocked for the
    // player.
    window.freeCoinButton->gameObject().SetActive(false);
    window.freeGemButton->gameObject().SetActive(false);

    // The gem sale with its time left, polled while it shows.
    window.gemSaleButton = &SideButton(root, "GemSaleButton", {450, -1220}, "shape/gem", "SALE", Hex(0x7B3FE4));
    GameObject& saleTime = At(window.gemSaleButton->gameObject(), "Timer", {0.5f, 0}, {0, -24}, {160, 44});
    WidgetStyle::PillImage(saleTime, kWrong, 44).SetRaycastTarget(false);
    window.gemSaleTimerText = &Words(saleTime, "Text", "00H00M", 28);
    // The poller sits on the sale button's own object, so it rests while the button is hidden.
    // SetupCommon fills the timer once itself, which covers the time before the first poll.
    auto& saleClock = window.gemSaleButton->gameObject().AddComponent<FrameSkipper>();
    {
        // The callback holds a Ref and tests it before use, so a poll after the window is gone
        // does nothing.
        engine::Ref<ZBLQuestionComplete> self(&window);
        saleClock.updateLogic = [self] {
            if (self) self->UpdateGemSaleTimer();
        };
    }
    window.gemSaleButton->gameObject().SetActive(false);

    // The freebies pill under the gem sale's timer; it shows itself while the ladder is on.
    ZBLFreebiesButton::Build(root, {-120, -1420});

    {
        GameObject& go = At(root, "LeaguesEntryButton", {0.5f, 1}, {-450, -1000}, {150, 150});
        engine::Image& face = WidgetStyle::ShapeImage(go, "shape/circle", Hex(0x2FA37E));
        // The entry component needs a UGUINetworkedButton, which SideButton does not make, so the
        // round face, ring, icon and caption are built by hand in the same sizes. Change them
        // together with SideButton to keep the columns alike.
        auto& button = go.AddComponent<UGUINetworkedButton>();
        button.SetTargetGraphic(&face);
        GameObject& ring = At(go, "Ring", {0.5f, 0.5f}, {0, 0}, {150, 150});
        Shape(ring, "shape/ring", Hex(0xFFFFFF, 0.35f));
        GameObject& icon = At(go, "Icon", {0.5f, 0.5f}, {0, 14}, {84, 84});
        engine::Image& picture = Shape(icon, "shape/heart", engine::Color::white());
        GameObject& label = At(go, "Caption", {0.5f, 0.5f}, {0, -44}, {130, 40});
        engine::Text& caption = Words(label, "Text", "LEAGUES", 30);
        auto& entry = go.AddComponent<MXR::Social::Leagues::LeaguesEntryButton>();
        entry.networkedButton = &button;
        entry.gameButton = true;
        entry.disablesButton = false;
        entry.labelText = &caption;
        entry.defaultImage = &picture;
        // OnEnable hangs its entry and exit actions on this reference when leagues are supported
        // and the player's level is high enough.
        window.entryButton = &entry;
    }

    // When left out, tournamentsButton stays null, and OnEnable and Close skip the subscription.
    if (withTournaments) {
        GameObject& go = At(root, "TournamentsButton", {0.5f, 1}, {450, -1000}, {150, 150});
        engine::Image& face = WidgetStyle::ShapeImage(go, "shape/circle", Hex(0xC2410C));
        auto& button = go.AddComponent<UGUINetworkedButton>();
        button.SetTargetGraphic(&face);
        GameObject& icon = At(go, "Icon", {0.5f, 0.5f}, {0, 14}, {84, 84});
        Shape(icon, "shape/star", kGold);
        GameObject& label = At(go, "Caption", {0.5f, 0.5f}, {0, -44}, {130, 40});
        Words(label, "Text", "TOURNEY", 30);
        auto& tournaments = go.AddComponent<TournamentsButton>();
        tournaments.networkedButton = &button;
        window.tournamentsButton = &tournaments;
    }

    // ---- main buttons ----
    GameObject& next = At(root, "NextQuestionButton", {0.5f, 0}, {0, 150}, {700, 160});
    // This button and the END QUIZ one below have the same place and size. SetupCommon hides both
    // and then shows one, so they do not overlap on screen.
    engine::Image& nextFace = WidgetStyle::PillImage(next, kRight, 160);
    window.nextQuestionButton = &WidgetStyle::TintButton(next, nextFace);
    GameObject& caption = At(next, "Caption", {0.5f, 0.5f}, {0, 4}, {620, 120});
    // Left empty here because the caption changes with the quiz; the END QUIZ button keeps its
    // fixed words.
    window.playButtonText = &Words(caption, "Text", "", 64);
    GameObject& end = At(root, "EndQuizButton", {0.5f, 0}, {0, 150}, {700, 160});
    engine::Image& endFace = WidgetStyle::PillImage(end, kWrong, 160);
    window.endQuizButton = &WidgetStyle::TintButton(end, endFace);
    GameObject& endCaption = At(end, "Caption", {0.5f, 0.5f}, {0, 4}, {620, 120});
    Words(endCaption, "Text", "END QUIZ", 64);
    // Hidden until SetupCommon finds that the quiz can no longer be won.
    end.SetActive(false);

    // ---- win particles ----
    GameObject& burst = At(root, "QuizCompleteParticle", {0.5f, 1}, {0, -255}, {10, 10});
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.SetSpriteName("shape/star");
    // Neither loops nor starts by itself: SetupCommon activates the object and calls Play for a
    // completed quiz, once per player level.
    particles.main.loop = false;
    particles.main.playOnAwake = false;
    particles.main.duration = 0.6f;
    particles.main.startLifetime = engine::MinMax(0.8f, 1.4f);
    particles.main.startSpeed = engine::MinMax(350, 750);
    particles.main.startSize = engine::MinMax(26, 48);
    particles.main.startColor = engine::MinMaxColor(kGold);
    particles.main.maxParticles = 120;
    // With no steady rate the stars come from the burst alone, 60 at once, which stays under the
    // limit of 120. The emitter is placed at the header's position, so they fly out from the level
    // text.
    particles.emission.rateOverTime = 0;
    particles.emission.bursts = {engine::ParticleBurst{0, 60, 1, 0.01f, 1}};
    particles.shape.shapeType = engine::ParticleShapeType::Circle;
    particles.shape.radius = 40;
    particles.SetRaycastTarget(false);
    burst.SetActive(false);
    window.quizCompleteParticle = &particles;

    // ---- V2: star particles and the blocker over everything ----
    if (v2Window) {
        GameObject* emitter = engine::Templates::Instantiate(
            CurrencyTemplates::PathFor("Zorbalee", "Anim_GoldCurrency_Particles"), &root.transform());
        // When the template yields nothing, starParticleSystem stays null and the name lookup
        // below finds no StarParticles and passes on. The name has to be set for that lookup to
        // work.
        if (emitter) {
            emitter->SetName("StarParticles");
            v2Window->starParticleSystem = emitter->GetComponent<CurrencyParticles>();
            emitter->SetActive(false);
        }
        // Added as the last child, the blocker covers the window. The loop below then moves the
        // named parts past it, one after the other, so they end up above it in the order of the
        // list. The names must match those given when the objects were made; a part that is
        // renamed stays under the blocker.
        GameObject& blocker = Child(root, "AnimationBlocker");
        WidgetStyle::Stretch(blocker);
        v2Window->animationBlocker = &blocker.AddComponent<engine::Image>();
        // Starts fully transparent and inactive. Its image keeps raycasts on, unlike the
        // decoration, so once active it holds back taps on the buttons beneath.
        v2Window->animationBlocker->SetColor(Hex(0x120C2C, 0));
        blocker.SetActive(false);
        // The blocker dims the buttons only: what animates draws above it.
        for (const char* name : {"Header", "StarCounter", "DoubleStars", "Reward", "StripPanel", "QuizCompleteParticle",
                                 "StarParticles"})
            if (engine::Transform* t = root.transform().Find(name)) t->SetSiblingIndex(root.transform().childCount());
    }
}

// The component has to be added first, because Layout reads its class to choose the parts and
// writes references into it. The cast again gives both branches one type.
void Build(GameObject& root, bool v2, bool withTournaments) {
    ZBLQuestionComplete& window = v2 ? static_cast<ZBLQuestionComplete&>(root.AddComponent<ZBLQuestionCompleteV2>())
                                     : root.AddComponent<ZBLQuestionComplete>();
    Layout(root, window, withTournaments);
}
}  // namespace

void ZBLQuestionComplete::Register() {
    engine::TypeRegistry::Register<ZBLQuestionComplete>("ZBLQuestionComplete");
    engine::TypeRegistry::Register<ZBLQuestionCompleteV2>("ZBLQuestionCompleteV2");
    engine::TypeRegistry::Register<ZBLQuizProgressIcon>("ZBLQuizProgressIcon");
    engine::TypeRegistry::Register<ZBLQuizProgressIconV2>("ZBLQuizProgressIconV2");
    // The icon builders are registered ahead of the window ones, since building a window
    // instantiates an icon template by its path. Both windows registered here are built without
    // the tournaments button.
    engine::Templates::Register(kIconPath, [](GameObject& root) { BuildIcon(root, false); });
    engine::Templates::Register(kIconV2Path, [](GameObject& root) { BuildIcon(root, true); });
    engine::Templates::Register(kTemplatePath, [](GameObject& root) { Build(root, false, false); });
    engine::Templates::Register(kMainTitleTemplatePath, [](GameObject& root) { Build(root, true, false); });
}

// Adds the window component itself, so `root` should not carry one yet; BuildLayout is for a root
// that already has its window.
void ZBLQuestionComplete::BuildTemplate(engine::GameObject& root, bool v2, bool withTournaments) {
    Build(root, v2, withTournaments);
}

// Adds no window component: the caller puts its own subclass on `root` and passes it in. V2 parts
// appear if that class derives from the V2 window.
void ZBLQuestionComplete::BuildLayout(engine::GameObject& root, ZBLQuestionComplete& window, bool withTournaments) {
    Layout(root, window, withTournaments);
}
