// The question screen's template: one canvas group over the border, the
// category name, the question in its three forms, four stacked answer buttons,
// the powerup row, the countdown, the result banner, the chest, the flyout,
// the quiz-show coin view, the confetti and the full-screen blocker.
#include "core/util/Anchor.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/VideoPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/progression/ZBLAskExpertButton.h"
#include "trivia/quiz/ZBLAnswerFeedbackDisplay.h"
#include "ui/themes/ZBLHotSwappedSprite.h"
#include "trivia/quiz/ZBLCountdownOverlay.h"
#include "trivia/quiz/ZBLFlyout.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLHintButton.h"
#include "trivia/quiz/ZBLPowerupFtuxWindow.h"
#include "trivia/quiz/ZBLRerollQuestionButton.h"
#include "trivia/quiz/ZBLHintReminderPopup.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLScreenBlocker.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/CurrencyTemplates.h"
#include "trivia/quiz/ZBLCategoryRankPopup.h"
#include "trivia/quiz/ZBLExtraLifeWidgets.h"
#include "trivia/quiz/ZBLStreakStatView.h"

namespace {
using WidgetStyle::Hex;
// The trailing slash matters: names are joined on with no separator.
constexpr const char* kArt = "game/Zorbalee/UI/QuestionScreen/";

// Builds both the name LoadArt stores a picture under and the name the layout asks for, so the two
// agree: "border_final" gives "game/Zorbalee/UI/QuestionScreen/border_final".
std::string Art(const char* name) { return std::string(kArt) + name; }

// The screen's packaged pictures go into the sprite cache once, with the
// slicing borders of the frames, banners and button face.
void LoadArt() {
    // One width serves all four sides of the slicing border; 0 is for pictures drawn whole, such
    // as the chests and powerup faces.
    struct Picture {
        const char* name;
        float border;
    };
    const Picture pictures[] = {{"border_normal", 30},  {"border_final", 30},     {"border_quizshow", 30},
                                {"chest_wooden", 0},    {"chest_silver", 0},      {"chest_golden", 0},
                                {"banner_correct", 60}, {"banner_incorrect", 60}, {"answer_button", 60},
                                {"powerup_face_hint", 0}, {"powerup_face_reroll", 0}, {"icon_reroll", 0}};
    auto& cache = engine::render::SpriteCache::Default();
    for (const Picture& p : pictures) {
        const std::string name = Art(p.name);
        const engine::render::Borders border{p.border, p.border, p.border, p.border};
        // Finding it may decode the packaged picture, without borders: give it them.
        auto found = cache.Find(name);
        // A picture that cannot be found is passed over without an error. One that already has its
        // border is left alone too, so a second layout build does not copy the sprites again.
        if (!found || found->border == border) continue;
        // The border goes on a copy, not on the found sprite, so whoever already holds that one
        // sees no change under their hands.
        auto sliced = std::make_shared<engine::render::Sprite>(*found);
        sliced->border = border;
        cache.Add(sliced);
    }
}

using WidgetStyle::At;
using WidgetStyle::Child;
// Makes an empty label whose text shrinks to fit its box, from `size` down to 24, so `size` must
// not be below 24. An answer starts at 54 and gets smaller as it gets longer. Labels ignore taps,
// which then reach the button or surface they lie on.
engine::Text& Words(engine::GameObject& parent, const std::string& name, int size, engine::Color color) {
    engine::Text& text = WidgetStyle::Label(parent, name, "", size, color);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(24);
    text.SetResizeTextMaxSize(size);
    text.SetRaycastTarget(false);
    return text;
}

// Builds one answer row. `index` counts from 0 while the object names count from 1, so index 0 is
// "Answer1". The rows sit at y -150, -315, -480 and -645; with a height of 140 and a step of 165,
// 25 units stay free between neighbours. Everything that is only shown at times is made here and
// switched off, with its pointer stored in the answer.
ZBLQuestionButton& AnswerButton(engine::GameObject& parent, int index, const ZBLGameplayUI::Components& parts) {
    // Stacked tight enough to leave the bottom row to the powerups.
    engine::GameObject& go = At(parent, "Answer" + std::to_string(index + 1), {0.5f, 0.5f},
                                {0, -150.0f - 165.0f * index}, {900, 140});
    auto& face = go.AddComponent<engine::Image>();
    face.SetSprite(Art("answer_button"));
    face.SetType(engine::Image::Type::Sliced);
    ZBLQuestionButton& answer = parts.answerButton(go);
    // The resting colour is read from the component just added, so a title's own button class can
    // bring a different one without a change here.
    face.SetColor(answer.defaultColor);
    WidgetStyle::TintButton(go, face);
    // Without the swapping element the face keeps the packaged "answer_button" picture set above,
    // whatever style is chosen.
    if (parts.answerFacesSwap) parts.swappedSprite(go).myType = HotSwapSpriteType::answerBGSpriteRegular;
    engine::GameObject& textBox = At(go, "AnswerTextBox", {0.5f, 0.5f}, {0, 4}, {760, 110});
    answer.myText = &Words(textBox, "AnswerText", 54, engine::Color::white());

    // The coin and stake lie on the same spot as the answer text, so the group starts hidden; both
    // at once would overlap.
    engine::GameObject& stake = At(go, "StakeGroup", {0.5f, 0.5f}, {0, 4}, {600, 120});
    engine::GameObject& coin = At(stake, "Coin", {0, 0.5f}, {70, 0}, {90, 90});
    coin.AddComponent<engine::Image>().SetSprite("shape/coin");
    answer.dailyQuizShowCoinText = &Words(stake, "StakeText", 64, Hex(0xFFF4C2));
    stake.SetActive(false);

    // Covers part of the face once shown, so it must not take taps itself, or a tap on the picture
    // would miss the answer.
    engine::GameObject& expert = At(go, "ExpertImage", {0, 0.5f}, {20, 0}, {130, 130});
    auto& expertImage = expert.AddComponent<engine::Image>();
    expertImage.SetSprite("shape/circle");
    expertImage.SetRaycastTarget(false);
    answer.expertSprite = &expertImage;
    expert.SetActive(false);

    // The burst of a right pick: the shared star emitter, which tells no wallet.
    if (engine::GameObject* rankup = engine::Templates::Instantiate(
            CurrencyTemplates::PathFor("", "Anim_GoldCurrency_Particles"), &go.transform())) {
        // If no effect object could be made, the answer is still complete and `rankupEffect` keeps
        // its initial value, so code that plays it has to allow for its absence.
        rankup->SetName("RankupEffect");
        answer.rankupEffect = rankup->GetComponent<CurrencyParticles>();
    }
    return answer;
}
// One powerup button of the row: a round face, the price pill under it (a gem
// and the cost, or "FREE"), the glow's sparks behind the face and a canvas
// group for its fades. Hidden until the first reveal shows it.
template <class B>
B& PowerupButton(engine::GameObject& row, const std::string& name, float x, const std::string& face,
                 B& (*add)(engine::GameObject&) = nullptr) {
    // `x` counts from the middle of the row. The calls below use -280, 0 and 280, which leaves 80
    // units between buttons 200 wide.
    engine::GameObject& go = At(row, name, {0.5f, 0.5f}, {x, 0}, {200, 220});
    go.AddComponent<engine::CanvasGroup>();

    // Comes before the face because later siblings draw on top. The object's 10 by 10 size does
    // not limit the sparks; the emitter's radius does.
    engine::GameObject& glowGo = At(go, "Glow", {0.5f, 0.5f}, {0, 25}, {10, 10});
    auto& glow = glowGo.AddComponent<engine::ParticleSystem>();
    glow.SetSpriteName("shape/star");
    glow.main.loop = true;
    // The glow loops without end once started, so it must not start by itself; the button gets it
    // through its `glow` field.
    glow.main.playOnAwake = false;
    glow.main.duration = 0.5f;
    glow.main.startLifetime = engine::MinMax(0.45f, 0.7f);
    glow.main.startSpeed = engine::MinMax(60, 130);
    glow.main.startSize = engine::MinMax(18, 32);
    glow.main.startColor = engine::MinMaxColor(Hex(0xFFE27A), Hex(0xFFF8D0));
    // The cap leaves headroom: 70 sparks a second living at most 0.7 s make about 49 at once.
    // Raising the rate or lifetime much further would run into it.
    glow.main.maxParticles = 80;
    glow.emission.rateOverTime = 70;
    glow.shape.shapeType = engine::ParticleShapeType::Circle;
    // Slightly more than half the face's 150 units, so the sparks are born just outside its edge
    // and not hidden behind it.
    glow.shape.radius = 78;
    glow.SetRaycastTarget(false);

    engine::GameObject& faceGo = At(go, "Face", {0.5f, 0.5f}, {0, 25}, {150, 150});
    // Takes its name from the button class's constant, so the two cannot drift apart. Its height
    // of 100 is the top edge of the face: offset 25 plus half of 150.
    At(go, ZBLPowerupButton::kToolTipAnchor, {0.5f, 0.5f}, {0, 100}, {10, 10});
    auto& faceImage = faceGo.AddComponent<engine::Image>();
    faceImage.SetSprite(face);

    // The price sits centred in its pill: the gem and the cost side by side,
    // or "FREE" alone, each as wide as it reads.
    engine::GameObject& price = At(go, "Price", {0.5f, 0.5f}, {0, -76}, {150, 50});
    WidgetStyle::PillImage(price, Hex(0x1B1440, 0.9f), 50).SetRaycastTarget(false);
    auto& priceRow = price.AddComponent<engine::HorizontalLayoutGroup>();
    priceRow.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    priceRow.SetSpacing(6);
    // The row gives each child its preferred width but does not stretch it, so gem, 6 units of gap
    // and cost stay together in the middle. With forced expansion they would spread over the whole
    // 150 of the pill.
    priceRow.SetChildControlWidth(true);
    priceRow.SetChildControlHeight(false);
    priceRow.SetChildForceExpandWidth(false);
    priceRow.SetChildForceExpandHeight(false);
    engine::GameObject& gem = At(price, "GemIcon", {0.5f, 0.5f}, {0, 0}, {38, 38});
    auto& gemImage = WidgetStyle::ShapeImage(gem, "shape/gem", Hex(0x4FD1C5));
    gemImage.SetRaycastTarget(false);
    // Since the row controls widths, the gem's own 38 would not hold; the layout element fixes it
    // as both minimum and preferred width.
    auto& gemSize = gem.AddComponent<engine::LayoutElement>();
    gemSize.SetMinWidth(38);
    gemSize.SetPreferredWidth(38);
    engine::GameObject& costGo = At(price, "CostText", {0.5f, 0.5f}, {0, 0}, {70, 48});
    // Does not use Words: the text keeps a fixed size of 36 and its natural width sets the row,
    // where best fit would let the box decide the size.
    auto& cost = costGo.AddComponent<engine::Text>();
    cost.SetFontSize(36);
    cost.SetFontStyle(engine::FontStyle::Bold);
    cost.SetAlignment(engine::TextAnchor::MiddleCenter);
    cost.SetColor(engine::Color::white());
    cost.SetRaycastTarget(false);

    // Inactive before the button exists: it wakes, and takes its tuning, when
    // the first reveal shows it.
    go.SetActive(false);
    // With no factory given, the plain class B is added. Of the three powerups, the hint button is
    // the one a title can replace.
    B& button = add ? add(go) : go.AddComponent<B>();
    // The button component's object has no image of its own, so the round face is passed as the
    // picture to tint.
    WidgetStyle::TintButton(go, faceImage);
    // These are filled while the object is still inactive, so they are in place by the time the
    // button wakes.
    button.costText = &cost;
    button.currencyIcon = &gemImage;
    button.glow = &glow;
    return button;
}

}  // namespace

// The table is made on the first call and lives until the program ends, so callers may keep the
// reference. Each entry returns its new component as the base type, which lets the layout set
// fields without knowing the title's class. The entries must stay in the order of the fields in
// Components.
const ZBLGameplayUI::Components& ZBLGameplayUI::MainTitleComponents() {
    static const Components components{
        [](engine::GameObject& go) -> ZBLGameplayUI& { return go.AddComponent<ZBLGameplayUI>(); },
        [](engine::GameObject& go) -> ZBLQuestionButton& { return go.AddComponent<ZBLQuestionButton>(); },
        [](engine::GameObject& go) -> ZBLHintButton& { return go.AddComponent<ZBLHintButton>(); },
        [](engine::GameObject& go) -> HBHotSwappedSprite& { return go.AddComponent<ZBLHotSwappedSprite>(); },
        true,
    };
    return components;
}

// Has the plain signature that Templates::Register takes. Another title needs a function like this
// one, passing its own table to BuildLayout.
void ZBLGameplayUI::BuildTemplate(engine::GameObject& root) { BuildLayout(root, MainTitleComponents()); }

// Creates the children from back to front, the backdrop first and the tap blocker last, so moving
// a block also changes what covers what. Components are wired into the screen's fields as they are
// made. In `parts`, `screen`, `answerButton` and `swappedSprite` are called unchecked and must be
// set; a null `hintButton` falls back to the plain class.
ZBLGameplayUI& ZBLGameplayUI::BuildLayout(engine::GameObject& root, const Components& parts) {
    // Goes first so that the sliced images below find sprites that already carry their borders;
    // without them the frames and banners would stretch at the corners.
    LoadArt();
    WidgetStyle::Stretch(root);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    ZBLGameplayUI& ui = parts.screen(root);
    ui.gameplayCanvasGroup = &group;
    // The screen keeps these as names, so a border or chest can be exchanged later without
    // rebuilding the layout. The border image below already reads the first one, so they must be
    // set before it.
    ui.normalGameplayBorder = Art("border_normal");
    ui.finalLevelGameplayBorder = Art("border_final");
    ui.dailyQuizShowGameplayBorder = Art("border_quizshow");
    ui.woodenChest = Art("chest_wooden");
    ui.silverChest = Art("chest_silver");
    ui.goldenChest = Art("chest_golden");

    engine::GameObject& backdrop = Child(root, "Backdrop");
    WidgetStyle::Stretch(backdrop);
    WidgetStyle::ShapeImage(backdrop, "shape/white", Hex(0x2A1F5C)).SetRaycastTarget(false);
    parts.swappedSprite(backdrop).myType = HotSwapSpriteType::background;

    engine::GameObject& borderGo = Child(root, "Border");
    WidgetStyle::Stretch(borderGo);
    auto& border = borderGo.AddComponent<engine::Image>();
    border.SetSprite(ui.normalGameplayBorder);
    border.SetType(engine::Image::Type::Sliced);
    border.SetRaycastTarget(false);
    ui.gameplayBorder = &border;

    engine::GameObject& category = At(root, "CategoryName", {0.5f, 1}, {0, -140}, {760, 90});
    ui.categoryNameText = &Words(category, "CategoryText", 56, Hex(0xFFE27A));

    engine::GameObject& timerGo = At(root, "Timer", {0.5f, 1}, {0, -276}, {170, 170});
    WidgetStyle::ShapeImage(timerGo, "shape/circle", Hex(0x5B46C8)).SetRaycastTarget(false);
    auto& timer = timerGo.AddComponent<ZBLTimerDisplay>();
    timer.pointsText = &Words(timerGo, "TimerText", 80, engine::Color::white());
    // Disables the component and not the object: the circle stays visible while the countdown does
    // not run until it is enabled.
    timer.SetEnabled(false);
    ui.timer = &timer;

    // The free-life heart on the top bar, left of the timer; a tap explains it.
    ZBLExtraLifeIcon::Build(At(root, "ExtraLifeIcon", {0.5f, 1}, {-190, -276}, {110, 110}));

    // The frame, the plain text, the picture form and the video form share the same place, so the
    // last two start inactive. The text box is a sibling of the frame and not its child, so the
    // frame can be hidden while the text stays.
    engine::GameObject& frame = At(root, "QuestionFrame", {0.5f, 0.5f}, {0, 370}, {940, 440});
    WidgetStyle::ShapeImage(frame, "shape/rounded_panel/48", Hex(0xF6F1FF)).SetRaycastTarget(false);
    ui.questionFrameBg = &frame;
    engine::GameObject& textBox = At(root, "QuestionTextBox", {0.5f, 0.5f}, {0, 370}, {860, 380});
    ui.questionText = &Words(textBox, "QuestionText", 64, Hex(0x2A1F5C));
    // The element must sit on the object that holds the text, found here by the name given to
    // Words one line above. Change both together, as the result of the search is used unchecked.
    parts.swappedSprite(textBox.transform().Find("QuestionText")->gameObject()).myType =
        HotSwapSpriteType::questionTextColor;

    engine::GameObject& imageGroup = At(root, "ImageGroup", {0.5f, 0.5f}, {0, 370}, {940, 440});
    engine::GameObject& pictureGo = At(imageGroup, "QuestionImage", {0.5f, 1}, {0, -150}, {480, 280});
    auto& picture = pictureGo.AddComponent<engine::Image>();
    // Keeps a picture's proportions inside the 480 by 280 box; a square one is drawn 280 by 280.
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    ui.questionImage = &picture;
    engine::GameObject& pictureText = At(imageGroup, "ImageTextBox", {0.5f, 0}, {0, 70}, {860, 120});
    ui.questionImageText = &Words(pictureText, "ImageText", 48, Hex(0x2A1F5C));
    imageGroup.SetActive(false);
    ui.questionImageGroup = &imageGroup;

    engine::GameObject& videoGroup = At(root, "VideoGroup", {0.5f, 0.5f}, {0, 370}, {940, 440});
    engine::GameObject& surface = At(videoGroup, "VideoSurface", {0.5f, 1}, {0, -150}, {480, 280});
    auto& raw = surface.AddComponent<engine::RawImage>();
    raw.SetColor(Hex(0x111111));
    auto& video = surface.AddComponent<engine::VideoPlayer>();
    // Playback has to wait for a call from the screen, not begin as soon as the group becomes
    // active.
    video.SetPlayOnAwake(false);
    video.SetTargetImage(&raw);
    // The surface itself is the tap area, so unlike the other pictures here its raycasts stay on.
    // The play badge over it ignores taps, which lets a tap on the badge reach this button too.
    surface.AddComponent<engine::Button>().SetTargetGraphic(&raw);
    ui.questionVideo = &video;
    engine::GameObject& play = At(videoGroup, "PlayGroup", {0.5f, 1}, {0, -150}, {120, 120});
    WidgetStyle::ShapeImage(play, "shape/circle", Hex(0xFFFFFF, 0.85f)).SetRaycastTarget(false);
    engine::GameObject& arrow = At(play, "Arrow", {0.5f, 0.5f}, {6, 0}, {60, 60});
    WidgetStyle::ShapeImage(arrow, "shape/arrow", Hex(0x2A1F5C)).SetRaycastTarget(false);
    ui.questionVideoPlayGroup = &play;
    engine::GameObject& videoText = At(videoGroup, "VideoTextBox", {0.5f, 0}, {0, 70}, {860, 120});
    ui.questionVideoText = &Words(videoText, "VideoText", 48, Hex(0x2A1F5C));
    videoGroup.SetActive(false);
    ui.questionVideoGroup = &videoGroup;

    // Serves as an origin for the rows and not as a frame: they are placed from its middle and
    // reach far beyond its height of 10.
    engine::GameObject& answers = At(root, "Answers", {0.5f, 0.5f}, {0, 0}, {900, 10});
    for (int i = 0; i < 4; ++i) ui.questionButtons.push_back(&AnswerButton(answers, i, parts));

    // The row places the banner and the rank display side by side: 520 + 20 + 300 = 840 fits into
    // 900. When one is inactive the row leaves it out and centres the other.
    engine::GameObject& feedback = At(root, "FeedbackGroup", {0.5f, 0.5f}, {0, 30}, {900, 130});
    auto& row = feedback.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row.SetSpacing(20);
    ui.feedbackGroup = &feedback;
    engine::GameObject& bannerGo = At(feedback, "ResultBanner", {0.5f, 0.5f}, {0, 0}, {520, 130});
    auto& banner = bannerGo.AddComponent<ZBLAnswerFeedbackDisplay>();
    banner.correctSprite = Art("banner_correct");
    banner.incorrectSprite = Art("banner_incorrect");
    auto& bannerImage = bannerGo.AddComponent<engine::Image>();
    bannerImage.SetType(engine::Image::Type::Sliced);
    bannerImage.SetRaycastTarget(false);
    banner.resultImage = &bannerImage;
    banner.resultText = &Words(bannerGo, "ResultText", 60, engine::Color::white());
    // Switches off the banner alone; the group around it stays active, so the rank display does
    // not depend on the banner being shown.
    bannerGo.SetActive(false);
    ui.answerFeedback = &banner;
    engine::GameObject& rank = At(feedback, "RankDisplay", {0.5f, 0.5f}, {0, 0}, {300, 130});
    ui.rankDisplay = &ZBLCategoryRankDisplay::Build(rank);

    // Gets no sprite here and stays hidden until one of the three chest names is chosen for it.
    engine::GameObject& chestGo = At(root, "Chest", {1, 1}, {-130, -276}, {200, 160});
    auto& chest = chestGo.AddComponent<engine::Image>();
    chest.SetRaycastTarget(false);
    chestGo.SetActive(false);
    ui.gameplayChestDisplay = &chest;

    // The powerup row along the bottom, left to right: the 50/50, the reroll
    // and ask-an-expert.
    engine::GameObject& boosters = At(root, "BoosterButtonRoot", {0.5f, 0}, {0, 125}, {900, 220});
    ui.boosterButtonRoot = &boosters;
    auto& hint = PowerupButton<ZBLHintButton>(boosters, "HintButton", -280, Art("powerup_face_hint"), parts.hintButton);
    // Added after the button is complete, so the caption draws over the face; its offset of 25 is
    // the face's own.
    engine::GameObject& fiftyFifty = At(hint.gameObject(), "FiftyFifty", {0.5f, 0.5f}, {0, 25}, {130, 70});
    WidgetStyle::Label(fiftyFifty, "Caption", "50/50", 46).SetRaycastTarget(false);
    ui.hintButton = &hint;
    auto& reroll = PowerupButton<ZBLRerollQuestionButton>(boosters, "RerollButton", 0, Art("powerup_face_reroll"));
    engine::GameObject& arrows = At(reroll.gameObject(), "RerollIcon", {0.5f, 0.5f}, {0, 25}, {90, 90});
    arrows.AddComponent<engine::Image>().SetSprite(Art("icon_reroll"));
    arrows.GetComponent<engine::Image>()->SetRaycastTarget(false);
    ui.rerollButton = &reroll;
    // These pictures have a folder of their own and are not in LoadArt's list; they are drawn
    // whole and need no slicing border.
    const std::string expertArt = "game/Zorbalee/UI/ExpertCards/";
    auto& expert = PowerupButton<ZBLAskExpertButton>(boosters, "ExpertButton", 280, expertArt + "powerup_face_expert");
    engine::GameObject& silhouette = At(expert.gameObject(), "ExpertIcon", {0.5f, 0.5f}, {0, 25}, {90, 90});
    silhouette.AddComponent<engine::Image>().SetSprite(expertArt + "icon_expert");
    silhouette.GetComponent<engine::Image>()->SetRaycastTarget(false);
    ui.expertButton = &expert;

    // The quiz show's coin balance takes the timer's place after each pick; the
    // theme's coin view is made when it first shows, centred on this slot.
    engine::GameObject& coinView = At(root, "QuizShowCoins", {0.5f, 1}, {0, -276}, {300, 96});
    // Enlarges whatever is later placed in the slot as well: 300 by 96 units appear as 420 by
    // about 134.
    coinView.transform().SetLocalScale({1.4f, 1.4f, 1});
    auto& coins = coinView.AddComponent<CoinCurrencyCollectAnimationInstantiator>();
    coins.useNewAnchorsAndStatViews = true;
    coins.anchorOverride = Anchor::centerCenter;
    ui.coinStatView = &coins;
    coinView.SetActive(false);

    engine::GameObject& confetti = At(root, "Confetti", {0.5f, 1}, {0, 0}, {10, 10});
    confetti.AddComponent<engine::ParticleSystem>();
    // An inactive object cannot emit, so no confetti falls before the screen switches it on.
    confetti.SetActive(false);
    ui.confettiParticles = confetti.GetComponent<engine::ParticleSystem>();

    engine::GameObject& flyoutRoot = At(root, "Flyout", {0.5f, 0.5f}, {0, 370}, {940, 300});
    // The component sits on the outer object, which stays active, and only the panel inside is
    // hidden. On the panel itself it would be switched off together with what it has to show.
    auto& flyout = flyoutRoot.AddComponent<ZBLFlyout>();
    engine::GameObject& flyoutPanel = Child(flyoutRoot, "FlyoutPanel");
    WidgetStyle::Stretch(flyoutPanel);
    WidgetStyle::ShapeImage(flyoutPanel, "shape/rounded_panel/40", Hex(0xFF8A3D)).SetRaycastTarget(false);
    engine::GameObject& flyoutTextBox = At(flyoutPanel, "FlyoutTextBox", {0.5f, 0.5f}, {0, 0}, {860, 240});
    flyout.flyoutText = &Words(flyoutTextBox, "FlyoutText", 50, engine::Color::white());
    flyout.flyoutObject = &flyoutPanel;
    flyoutPanel.SetActive(false);
    ui.myFlyout = &flyout;

    // The 3-2-1 overlay sits over the screen, inactive until something starts it.
    engine::GameObject& countDownGo = Child(root, "CountdownOverlay");
    ZBLCountdownOverlay::BuildTemplate(countDownGo);
    ui.countDown = countDownGo.GetComponent<ZBLCountdownOverlay>();

    // Must remain the last child, since it can only keep taps from what lies beneath it.
    engine::GameObject& blocker = Child(root, "ScreenBlocker");
    WidgetStyle::Stretch(blocker);
    // Fully transparent, yet its raycasts are left on: the image is there to catch taps, not to be
    // seen.
    blocker.AddComponent<engine::Image>().SetColor(Hex(0x000000, 0));
    // Starts switched off, as otherwise the answers and powerups could not be tapped.
    blocker.AddComponent<ZBLScreenBlocker>().SetActive(false);
    return ui;
}

// Has to run before anyone asks for the screen by kTemplatePath. It hands over the build function
// and builds no question screen itself, so the art is not loaded until a layout is made.
void ZBLGameplayUI::Register() {
    engine::Templates::Register(kTemplatePath, &ZBLGameplayUI::BuildTemplate);
    // The powerups' windows: the empty first-use window and the reminder.
    ZBLPowerupFtuxWindow::Register();
    ZBLHintReminderPopup::Register();
    // The small quiz widgets: the streak view with its particles and popup.
    ZBLStreakStatView::Register();
}
