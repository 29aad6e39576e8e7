/*
 * Registers builder callbacks under template paths below the root of each playable title. A
 * builder gets a game object, adds children and components to it, and stores references to them in
 * the fields of the component that will drive them. Register and the configuration builder take
 * button and progress paths from the same two helpers, so the paths written into the configuration
 * match the registered ones as long as both use the same type strings. Sizes and offsets are fixed
 * layout units, worked out so that neighbouring boxes fit. The side menu's template at the end
 * reuses the same drawing helpers.
 */
#include "events/framework/EventTemplates.h"

#include <vector>

#include "core/app/Kavelin.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/app/TitleTemplates.h"
#include "core/util/LobbyWidgets.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "events/framework/EventButtonPanel.h"
#include "events/framework/EventListItem.h"
#include "events/framework/EventListItemContent.h"
#include "events/framework/EventPrefabsConfig.h"
#include "events/framework/FeatureMenuItem.h"
#include "events/framework/KVEventButtonV2.h"
#include "events/framework/KVFeatureMenu.h"
#include "events/trivia/TriviaEventListContents.h"
#include "events/trivia/ZBLPromoCategoriesProxyEventHandler.h"
#include "events/trivia/TriviaMastersEventHandler.h"
#include "events/trivia/ZBLYouBetchaEventHandler.h"
#include "social/competition/TournamentsButton.h"
#include "social/leagues/LeaguesWidgets.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace EventTemplates {
namespace {

using WidgetStyle::At;
using WidgetStyle::Hex;
using WidgetStyle::Place;

// Folder prefix joined to the icon names in the looks table and to the side menu's sprite names,
// so it has to keep its trailing slash.
constexpr const char* kIcons = "UI/Lobby/";
// Serves as anchor and as pivot: a child placed with it is offset from its parent's centre, so x
// -88 lies left of the middle and y 48 above it.
const engine::Vector2 kMiddle{0.5f, 0.5f};

// What tells one event's button and progress templates from another's. The members point at string
// literals, so the copies captured by Register's callbacks stay valid for the whole run.
struct EventLook {
    const char* type;
    const char* name;  // template name part
    uint32_t colour;
    const char* icon;
    const char* caption;  // the template's own text, replaced by the handler's
};

// Register makes one button and one progress template per entry and title, with `type` as the end
// of the path. BuildConfig spells the same types by hand, so a new event needs an entry here and a
// pair of paths there. The table is built on the first call and shared afterwards.
const std::vector<EventLook>& Looks() {
    static const std::vector<EventLook> looks = {
        {"WildWordWeekend", "WildWordWeekend", 0xF28C28, "event_wild_weekend", "WILD WORDS"},
        {"PiggyBank", "PiggyBank", 0xE8669A, "event_piggy_bank", "PIGGY BANK"},
        {"PiggyBankV2", "PiggyBankV2", 0xC0559E, "event_piggy_bank", "PIGGY BANK"},
        {"Leaderboard", "Leaderboard", 0x2F8FD6, "event_leaderboard", "LEADERBOARD"},
        {"ProgressiveIapSale", "ProgressiveIapSale", 0x2FA866, "event_sale", "SALE"},
    };
    return looks;
}


// Text is kept out of hit testing, so a tap on a caption lands on the button face or panel behind
// it instead of stopping at the letters.
engine::Text& Caption(engine::GameObject& parent, const std::string& name, const std::string& text, int size,
                      engine::Color colour = engine::Color::white()) {
    engine::Text& label = WidgetStyle::Label(parent, name, text, size, colour);
    label.SetRaycastTarget(false);
    return label;
}

// The image counterpart of Caption, also closed to taps. It returns the image so that a caller can
// go on to set the aspect, the fill or a component's reference.
engine::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color colour) {
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, colour);
    image.SetRaycastTarget(false);
    return image;
}

// The red "!" disc in a corner.
engine::Image& Badge(engine::GameObject& parent, engine::Vector2 at, float size) {
    // `at` is measured from the parent's centre. The mark's font size is 0.7 of the disc, cut to a
    // whole number: a 52 disc gets size 36, a 48 disc size 33.
    engine::GameObject& badge = At(parent, "NotifBadge", kMiddle, at, {size, size});
    engine::Image& disc = Picture(badge, "shape/circle", Hex(0xE53935));
    Caption(badge, "Mark", "!", static_cast<int>(size * 0.7f));
    // Starts hidden. The returned disc sits on the badge object itself, so switching that image's
    // game object shows or hides the disc and its mark together.
    badge.SetActive(false);
    return disc;
}

// ---- panel buttons: a 300 x 130 pill in the event's colour ----

template <class TButton>
TButton& EventButton(engine::GameObject& root, const EventLook& look) {
    // From the centre the pill reaches 150 to either side. The icon disc covers -140 to -36 and
    // the label -40 to 140, so both stay inside it and overlap by just 4 units.
    Place(root, kMiddle, kMiddle, kMiddle, {0, 0}, {300, 130});
    engine::Image& face = WidgetStyle::PillImage(root, Hex(look.colour), 130);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& networked = root.AddComponent<UGUINetworkedButton>();
    networked.SetTargetGraphic(&face);

    engine::GameObject& iconDisc = At(root, "IconDisc", kMiddle, {-88, 0}, {104, 104});
    Picture(iconDisc, "shape/circle", Hex(0xFFFFFF, 0.22f));
    engine::GameObject& iconGo = At(iconDisc, "Icon", kMiddle, {0, 0}, {84, 84});
    engine::Image& icon = Picture(iconGo, std::string(kIcons) + look.icon, engine::Color::white());
    icon.SetPreserveAspect(true);

    engine::GameObject& labelGo = At(root, "Label", kMiddle, {50, 0}, {180, 110});
    engine::Text& label = Caption(labelGo, "Text", look.caption, 34);

    // TButton can be any component with these five fields. The parts exist before it is added, so
    // the wiring below is plain assignment.
    auto& button = root.AddComponent<TButton>();
    button.canvasGroup = &group;
    button.icon = &icon;
    button.buttonLabel = &label;
    button.eventButton = &networked;
    // Centred at 128, 48 with size 52, the badge reaches x 154 and y 74, a little beyond the
    // pill's edges at 150 and 65, so it reads as pinned to the corner.
    button.notifBadgeIcon = &Badge(root, {128, 48}, 52);
    return button;
}

// Every look gets the common pill; the leaderboard's gets a second caption for the player's rank
// on top.
void BuildButton(engine::GameObject& root, const EventLook& look) {
    auto& button = EventButton<KVEventButtonV2>(root, look);
    // `type` is a char pointer, so it is wrapped in a string to compare the characters and not the
    // addresses.
    if (std::string(look.type) != "Leaderboard") return;
    // The rank caption over the label, shown once the event sets it up.
    engine::GameObject& custom = At(root, "CustomEventText", kMiddle, {50, 0}, {180, 110});
    // Lies in the same box as the pill's own label, 180 x 110 at x 50, so the two would be drawn
    // over each other if both were visible.
    engine::Text& text = Caption(custom, "Caption", "LEADERBOARD", 30);
    engine::GameObject& suffixes = At(custom, "SuffixGroup", kMiddle, {80, 24}, {60, 40});
    // The decorations are the group's own children, so a reset hides them.
    engine::Text& suffix = Caption(suffixes, "Suffix", "th", 24);
    // The plus has a fixed text and is kept as a game object, to be switched on or off as a whole,
    // while the suffix is kept as a text whose letters can change.
    engine::GameObject& plus = Caption(suffixes, "Plus", "+", 30).gameObject();
    auto& customText = custom.AddComponent<KVEventButton_CustomEventText>();
    customText.customEventText = &text;
    customText.suffixGroup = &suffixes.transform();
    customText.textSuffix = &suffix;
    customText.plusText = &plus;
    custom.SetActive(false);
    (void)button;
}

// ---- progress templates: 300 x 90, the label only ----

void BuildProgress(engine::GameObject& root, const EventLook& look) {
    // The wiring follows EventButton, but without icon disc and badge, so those fields are not
    // assigned here. The 270 wide label leaves 15 units free at either end of the pill.
    Place(root, kMiddle, kMiddle, kMiddle, {0, 0}, {300, 90});
    engine::Image& face = WidgetStyle::PillImage(root, Hex(look.colour), 90);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& networked = root.AddComponent<UGUINetworkedButton>();
    networked.SetTargetGraphic(&face);
    engine::GameObject& labelGo = At(root, "Label", kMiddle, {0, 0}, {270, 80});
    engine::Text& label = Caption(labelGo, "Text", look.caption, 34);
    auto& button = root.AddComponent<KVEventButtonProgress>();
    button.canvasGroup = &group;
    button.buttonLabel = &label;
    button.eventButton = &networked;
}

// Stores paths, not objects. With the root "game/<Title>/" the type "PiggyBank" becomes
// "game/<Title>/Prefabs/Events/EventButton_PiggyBank", which is the key Register uses for that
// look. A type spelled differently here would name a path that Register does not fill.
void BuildConfig(engine::GameObject& root, const std::string& titleRoot) {
    auto& config = root.AddComponent<EventPrefabsConfig>();
    config.evtBtnWildWordWeekend = ButtonPath(titleRoot, "WildWordWeekend");
    config.evtProgressWildWordWeekend = ProgressPath(titleRoot, "WildWordWeekend");
    config.evtBtnPiggyBank = ButtonPath(titleRoot, "PiggyBank");
    config.evtProgressPiggyBank = ProgressPath(titleRoot, "PiggyBank");
    config.evtBtnPiggyBankV2 = ButtonPath(titleRoot, "PiggyBankV2");
    config.evtProgressPiggyBankV2 = ProgressPath(titleRoot, "PiggyBankV2");
    config.evtBtnLeaderboard = ButtonPath(titleRoot, "Leaderboard");
    config.evtProgressLeaderboard = ProgressPath(titleRoot, "Leaderboard");
    config.evtBtnProgressiveIAP = ButtonPath(titleRoot, "ProgressiveIapSale");
    config.evtProgressProgressiveIAP = ProgressPath(titleRoot, "ProgressiveIapSale");
}

// ---- the events-list row: 860 x 230 ----

void BuildListItem(engine::GameObject& root) {
    // Anchor and pivot are both at the top centre, so the row hangs down from its position.
    // Measured from its left edge, title and content cover 30 to 570, timer and button 585 to 835,
    // which leaves 15 units between the two columns.
    Place(root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {860, 230});
    WidgetStyle::ShapeImage(root, "shape/rounded_panel/32", Hex(0xFFFFFF)).SetRaycastTarget(false);
    engine::GameObject& stripe = At(root, "Stripe", {0, 0.5f}, {14, 0}, {16, 190});
    Picture(stripe, "shape/rounded_panel/12", Hex(0xC8477F));
    auto& row = root.AddComponent<EventListItem>();

    engine::GameObject& title = At(root, "Title", {0, 1}, {300, -48}, {540, 64});
    row.titleText = &Caption(title, "Text", "EVENT", 42, Hex(0x2A1F5C));
    row.titleText->SetAlignment(engine::TextAnchor::MiddleLeft);

    engine::GameObject& timerBox = At(root, "Timer", {1, 1}, {-150, -48}, {250, 56});
    WidgetStyle::PillImage(timerBox, Hex(0x2A1F5C), 56).SetRaycastTarget(false);
    row.timerText = &Caption(timerBox, "Text", "", 30);

    // This holder has the same 540 x 100 size that ContentBox gives to the row contents, so a
    // content template fits it without scaling. Change the two sizes together.
    engine::GameObject& content = At(root, "Content", {0, 0}, {300, 70}, {540, 100});
    auto& loader = content.AddComponent<PrefabsFromFolder>();
    loader.folder = EventListItem::kContentsFolder;
    // The folder holds one template per kind of content, and a row needs the one for its event.
    // Leaving this off keeps the loader from creating the whole folder when the row wakes; the row
    // reaches the loader through `prefabs`.
    loader.instantiateAllOnAwake = false;
    loader.disableByDefault = false;
    row.prefabs = &loader;

    engine::GameObject& buttonGo = At(root, "ViewButton", {1, 0}, {-150, 70}, {250, 96});
    engine::Image& face = WidgetStyle::PillImage(buttonGo, Hex(0x3FB56B), 96);
    auto& networked = buttonGo.AddComponent<UGUINetworkedButton>();
    networked.SetTargetGraphic(&face);
    row.button = &networked;
    row.viewEventButtonText = &Caption(buttonGo, "Caption", "VIEW EVENT", 32);
}

// ---- row contents: 540 x 100 ----

void ContentBox(engine::GameObject& root) { Place(root, kMiddle, kMiddle, kMiddle, {0, 0}, {540, 100}); }

// The component comes from the caller, so one layout serves every class derived from the
// progress-bar content. In the 100 high box the bar covers -42 to -2 and the caption 6 to 50,
// which leaves 8 units between them.
void WireProgressRow(engine::GameObject& root, EventListItemContentProgressbar& content) {
    ContentBox(root);
    engine::GameObject& barGo = At(root, "Slider", kMiddle, {0, -22}, {520, 40});
    engine::Slider& slider = MXR::Social::Leagues::ProgressBar(barGo, 40);
    engine::GameObject& captionGo = At(root, "Caption", kMiddle, {0, 28}, {520, 44});
    engine::Text& caption = Caption(captionGo, "Text", "", 30, Hex(0x5B4C8C));
    content.slider = &slider;
    content.text = &caption;
}

// T must derive from EventListItemContentProgressbar, as the new component is passed on as a
// reference to that base. Each instantiation has the plain builder signature and can be registered
// directly.
template <class T>
void BuildProgressContent(engine::GameObject& root) {
    WireProgressRow(root, root.AddComponent<T>());
}

// The rank is split over separate texts so that its suffix can be smaller and raised. From the
// left edge the rank covers 5 to 115, the suffix 105 to 155 and the plus 106 to 146; suffix and
// plus share one spot, so showing both would draw one over the other. The apples text begins at
// 210, clear of them.
void BuildLeaderboardContent(engine::GameObject& root) {
    ContentBox(root);
    engine::GameObject& rankGo = At(root, "Rank", {0, 0.5f}, {60, 0}, {110, 80});
    engine::Text& rank = Caption(rankGo, "Text", "", 56, Hex(0x2F8FD6));
    engine::GameObject& suffixGo = At(root, "RankSuffix", {0, 0.5f}, {130, 16}, {50, 40});
    engine::Text& suffix = Caption(suffixGo, "Text", "", 28, Hex(0x2F8FD6));
    engine::GameObject& plusGo = At(root, "RankPlus", {0, 0.5f}, {126, 16}, {40, 40});
    Caption(plusGo, "Text", "+", 34, Hex(0x2F8FD6));
    engine::GameObject& applesGo = At(root, "Apples", {1, 0.5f}, {-170, 0}, {320, 70});
    engine::Text& apples = Caption(applesGo, "Text", "", 40, Hex(0x2A1F5C));
    auto& content = root.AddComponent<EventListItemContentLeaderboard>();
    content.rank_text = &rank;
    content.rank_suffix_text = &suffix;
    // Takes the object around the plus, not its text, so hiding it removes the sign without
    // touching the string.
    content.rank_suffix_plus_text = &plusGo;
    content.apples_text = &apples;
}

// The championship's bar: a fill under four tier marks, each a gift until its
// tier is reached and a done tick after.
void BuildStarChampionshipContent(engine::GameObject& root) {
    ContentBox(root);
    engine::GameObject& captionGo = At(root, "Caption", kMiddle, {0, 30}, {520, 40});
    Caption(captionGo, "Text", "Earn stars to reach the next reward!", 28, Hex(0x5B4C8C));
    engine::GameObject& barGo = At(root, "ProgressBar", kMiddle, {0, -24}, {440, 36});
    Picture(barGo, "shape/rounded_panel/18", Hex(0xE6DEFF));
    engine::GameObject& fillGo = At(barGo, "Fill", kMiddle, {0, 0}, {432, 28});
    engine::Image& fill = Picture(fillGo, "shape/rounded_panel/14", Hex(0xF2B824));
    // A filled image is cropped to its fill amount instead of being resized, so the rounded shape
    // is not squeezed at low values. It starts at 0, an empty bar.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    auto& bar = barGo.AddComponent<ZBLStarChampionshipProgressBar>();
    bar.fill = &fill;
    // Two parallel holders: child i of either one belongs to tier i and sits at the same x, so a
    // gift and its tick cover the same spot on the bar.
    engine::GameObject& gifts = At(barGo, "GiftIcons", kMiddle, {0, 0}, {440, 36});
    engine::GameObject& done = At(barGo, "DoneIcons", kMiddle, {0, 0}, {440, 36});
    for (int i = 0; i < ZBLStarChampionshipProgressBar::kTiers; ++i) {
        // Puts mark i at the end of its quarter of the 440 wide bar: x is -110, 0, 110 and 220 for
        // i from 0 to 3, so the last mark is centred on the bar's right end. The step of 110 is
        // written out and does not follow kTiers; another number of tiers needs another step.
        const float x = -165.0f + 110.0f * static_cast<float>(i) + 55.0f;
        Picture(At(gifts, ("Gift" + std::to_string(i)).c_str(), kMiddle, {x, 0}, {56, 56}), "game/Zorbalee/UI/Events/gift",
                engine::Color::white())
            .SetPreserveAspect(true);
        Picture(At(done, ("Done" + std::to_string(i)).c_str(), kMiddle, {x, 0}, {52, 52}), "game/Zorbalee/UI/Events/done",
                engine::Color::white())
            .SetPreserveAspect(true);
    }
    bar.giftIcons = &gifts;
    bar.doneIcons = &done;
    root.AddComponent<EventListItemContentStarChampionship>().progressBar = &bar;
}

// The special category's picture at the left of its caption and bar.
template <class T>
void BuildSpecialCategoriesContent(engine::GameObject& root) {
    // T needs slider, text and specialCatImage fields. From the left edge the picture covers 2 to
    // 98, the caption 105 to 535 and the bar 110 to 530, so the caption has to wrap within 430
    // units at its small font size.
    ContentBox(root);
    engine::GameObject& imageGo = At(root, "SpecialCatImage", {0, 0.5f}, {50, 0}, {96, 96});
    engine::Image& image = Picture(imageGo, "shape/circle", engine::Color::white());
    image.SetPreserveAspect(true);
    engine::GameObject& captionGo = At(root, "Caption", kMiddle, {50, 22}, {430, 72});
    engine::Text& caption = Caption(captionGo, "Text", "", 22, Hex(0x5B4C8C));
    engine::GameObject& barGo = At(root, "Slider", kMiddle, {50, -34}, {420, 28});
    engine::Slider& slider = MXR::Social::Leagues::ProgressBar(barGo, 28);
    auto& content = root.AddComponent<T>();
    content.slider = &slider;
    content.text = &caption;
    content.specialCatImage = &image;
}

// ---- the side menu's item: 680 x 150 ----

void BuildMenuItem(engine::GameObject& root) {
    // Hangs from the top centre at a fixed size. The menu's column does not resize its children,
    // so the 680 x 150 given here is the size the item has in the menu.
    Place(root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {680, 150});
    engine::Image& face = WidgetStyle::ShapeImage(root, "shape/rounded_panel/32", Hex(0x4A3A96));
    auto& item = root.AddComponent<FeatureMenuItem>();
    engine::Button& button = WidgetStyle::TintButton(root, face);
    // The listener holds a Ref and tests it before the call, so a press that arrives when the item
    // is gone does nothing. It calls OnPressed and not the action itself, so Setup can swap the
    // action without touching the listener.
    engine::Ref<FeatureMenuItem> self(&item);
    button.onClick().AddListener([self] {
        if (self) self->OnPressed();
    });

    engine::GameObject& disc = At(root, "IconDisc", {0, 0.5f}, {85, 0}, {116, 116});
    Picture(disc, "shape/circle", Hex(0x6D5BD0));
    engine::GameObject& iconGo = At(disc, "Icon", kMiddle, {0, 0}, {88, 88});
    // A plain white sprite to begin with. Setup replaces it when the configuration names a sprite
    // and otherwise leaves it in place.
    item.featureIcon = &Picture(iconGo, "shape/white", engine::Color::white());
    item.featureIcon->SetPreserveAspect(true);

    engine::GameObject& nameGo = At(root, "Name", {0, 0.5f}, {340, 0}, {360, 100});
    item.featureNameText = &Caption(nameGo, "Text", "", 40);

    // Setup shows the lock while the feature is closed and hides it once it is enabled.
    engine::GameObject& lock = At(root, "Lock", {1, 0.5f}, {-80, 22}, {52, 60});
    Picture(lock, "shape/lock", Hex(0xFFC83D));
    item.lockImage = &lock;

    // Text only: an open feature keeps the holder with an empty level.
    engine::GameObject& holder = At(root, "UnlockLevel", {1, 0.5f}, {-80, -40}, {130, 48});
    item.featureUnlockLevel = &Caption(holder, "Text", "", 30, Hex(0xFFC83D));
    item.featureUnlockLevelHolder = &holder;

    // The item has this single badge. Setup therefore accepts a configuration with no or one
    // custom icon; with two, it logs an error and returns before it sets the name and the lock.
    item.actionableIcons.emplace_back(&Badge(root, {318, 52}, 48));
}

// Has the same size and anchoring as BuildMenuItem's row, so both line up in one column. It
// carries its own component and networked button in place of FeatureMenuItem.
void BuildMenuTournamentsButton(engine::GameObject& root) {
    Place(root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {680, 150});
    engine::Image& face = WidgetStyle::ShapeImage(root, "shape/rounded_panel/32", Hex(0xD9731F));
    auto& networked = root.AddComponent<UGUINetworkedButton>();
    networked.SetTargetGraphic(&face);
    engine::GameObject& iconGo = At(root, "Icon", {0, 0.5f}, {85, 0}, {110, 110});
    // The first badge sprite gives the image something to draw from the start; the full list goes
    // to the component in `tierSprites`.
    engine::Image& badge = Picture(iconGo, TournamentsButton::BadgeSprite(0), engine::Color::white());
    badge.SetPreserveAspect(true);
    engine::GameObject& nameGo = At(root, "Name", {0, 0.5f}, {320, 0}, {320, 100});
    Caption(nameGo, "Text", "TOURNAMENTS", 40);
    engine::GameObject& placeGo = At(root, "Place", {1, 0.5f}, {-100, 0}, {150, 90});
    auto& button = root.AddComponent<TournamentsButton>();
    button.button_tournaments = &networked;
    button.buttonIcon = &badge;
    button.tierSprites = TournamentsButton::BadgeSprites();
    button.text_tournament_place = &Caption(placeGo, "Text", "", 46, Hex(0xFFE27A));
}

// A full-width pill of the menu panel, `y` below its top.
engine::Button& MenuButton(engine::GameObject& panel, const std::string& name, const std::string& caption,
                           engine::Vector2 anchor, float y, uint32_t colour, engine::Text** label = nullptr) {
    // `y` counts from the given anchor: the close button passes the panel's top edge with a
    // negative value, the lower buttons pass the bottom edge with positive ones.
    engine::GameObject& go = At(panel, name, anchor, {0, y}, {640, 112});
    engine::Image& face = WidgetStyle::PillImage(go, Hex(colour), 112);
    engine::Button& button = WidgetStyle::TintButton(go, face);
    engine::Text& text = Caption(go, "Caption", caption, 46);
    // Optional output for a caller that has to change the caption later; the other callers leave
    // it null.
    if (label) *label = &text;
    return button;
}

}  // namespace

// The root must already end with a slash, since none is added between the two parts.
std::string ButtonPath(const std::string& titleRoot, const std::string& type) {
    return titleRoot + "Prefabs/Events/EventButton_" + type;
}

// The twin of ButtonPath with the same demand on the root. The different prefix lets both
// templates of one type live in the same folder.
std::string ProgressPath(const std::string& titleRoot, const std::string& type) {
    return titleRoot + "Prefabs/Events/EventProgress_" + type;
}

// One root per playable title, in the order PlayableTitles gives them. The closing slash is part
// of the root, and the path helpers rely on it.
std::vector<std::string> TitleRoots() {
    std::vector<std::string> roots;
    for (Kavelin::GameNames title : PlayableTitles()) roots.push_back("game/" + std::string(Kavelin::NameOf(title)) + "/");
    return roots;
}

// Gives the same string that Register puts together for its row contents. A content template
// registered from elsewhere must use this folder to land beside them.
std::string RowContentsFolder(const std::string& titleRoot) {
    return titleRoot + EventListItem::kContentsFolder + "/";
}

// Makes WireProgressRow, which is local to this source, available to other builders. It adds new
// children on each call, so call it once per root.
void BuildProgressRow(engine::GameObject& root, EventListItemContentProgressbar& content) {
    WireProgressRow(root, content);
}

// `lines` just picks the font size and breaks no text: up to two lines use 30, more use 26. Three
// lines at 26 need about 78 of the 96 units before line spacing, where 30 would take 90. The
// slider is not assigned here, as this row has no bar.
void BuildTextRow(engine::GameObject& root, EventListItemContentProgressbar& content, int lines) {
    ContentBox(root);
    engine::GameObject& captionGo = At(root, "Caption", kMiddle, {0, 0}, {530, 96});
    const int size = lines > 2 ? 26 : 30;
    content.text = &Caption(captionGo, "Text", "", size, Hex(0x5B4C8C));
}

// The callbacks run later, when the loop variables are gone, so they capture the root and the look
// by value. Builders that depend on neither are registered as plain functions, the same one for
// each title.
void Register() {
    for (const std::string& root : TitleRoots()) {
        engine::Templates::Register(root + "Prefabs/Events/Events",
                                    [root](engine::GameObject& go) { BuildConfig(go, root); });
        for (const EventLook& look : Looks()) {
            engine::Templates::Register(ButtonPath(root, look.type),
                                        [look](engine::GameObject& go) { BuildButton(go, look); });
            engine::Templates::Register(ProgressPath(root, look.type),
                                        [look](engine::GameObject& go) { BuildProgress(go, look); });
        }
        engine::Templates::Register(root + "Prefabs/Events/EventListItem", &BuildListItem);
        // Built once per title. Each name appended below is also the class name of the content
        // component its builder adds, so renaming a class means looking at its path too.
        const std::string contents = root + EventListItem::kContentsFolder + "/";
        engine::Templates::Register(contents + "EventListItemContent", [](engine::GameObject& go) {
            ContentBox(go);
            go.AddComponent<EventListItemContent>();
        });
        engine::Templates::Register(contents + "EventListItemContentProgressbar",
                                    &BuildProgressContent<EventListItemContentProgressbar>);
        engine::Templates::Register(contents + "EventListItemContentWWW", &BuildProgressContent<EventListItemContentWWW>);
        engine::Templates::Register(contents + "EventListItemContentExtraChapterRewards",
                                    &BuildProgressContent<EventListItemContentExtraChapterRewards>);
        engine::Templates::Register(contents + "EventListItemContentLeaderboard", &BuildLeaderboardContent);
        engine::Templates::Register(contents + "EventListItemContentYouBetcha",
                                    &BuildProgressContent<EventListItemContentYouBetcha>);
        engine::Templates::Register(contents + "EventListItemContentTriviaMasters",
                                    &BuildProgressContent<EventListItemContentTriviaMasters>);
        engine::Templates::Register(contents + "EventListItemContentBigQuiz",
                                    &BuildProgressContent<EventListItemContentBigQuiz>);
        engine::Templates::Register(contents + "EventListItemContentCrazyCategories",
                                    &BuildProgressContent<EventListItemContentCrazyCategories>);
        engine::Templates::Register(contents + "EventListItemContentTriviaPursuit",
                                    &BuildProgressContent<EventListItemContentTriviaPursuit>);
        engine::Templates::Register(contents + "EventListItemContentStarChampionship", &BuildStarChampionshipContent);
        // The special and promo contents share one layout and differ in the component type alone.
        engine::Templates::Register(contents + "EventListItemContentSpecialCategories",
                                    &BuildSpecialCategoriesContent<EventListItemContentSpecialCategories>);
        engine::Templates::Register(contents + "EventListItemContentPromoCategories",
                                    &BuildSpecialCategoriesContent<EventListItemContentPromoCategories>);
        engine::Templates::Register(root + "Prefabs/FeatureMenu/FeatureMenuItem", &BuildMenuItem);
        engine::Templates::Register(root + "Prefabs/FeatureMenu/TournamentsButton", &BuildMenuTournamentsButton);
    }
    // The main title's lobby carries the panel between its title and its feature buttons.
    engine::Templates::Register("game/" + std::string(Kavelin::NameOf(Kavelin::GameNames::Zorbalee)) + "/" +
                                    LobbyWidgets::kTitlePiecesFolder + EventButtonPanel::kLobbyPieceName,
                                &EventButtonPanel::BuildLobbyPiece);
}

}  // namespace EventTemplates

// ---- the side menu: a 760-wide panel at the left over a dark veil ----

void KVFeatureMenu::BuildTemplate(engine::GameObject& root) {
    using namespace EventTemplates;
    // The root fills its parent and carries both the veil and the menu component, so switching the
    // root off takes the whole menu away.
    WidgetStyle::Stretch(root);
    // The veil takes the taps beside the panel, so nothing behind it reacts.
    WidgetStyle::ShapeImage(root, "shape/white", Hex(0x0A0620, 0.7f)).SetRaycastTarget(true);
    engine::GameObject& panel = WidgetStyle::Child(root, "Panel");
    // The anchors span the parent's full height at its left edge. The height of 0 is therefore an
    // addition to that span, not a size, and the panel is as tall as the screen area around it.
    Place(panel, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {760, 0});
    WidgetStyle::ShapeImage(panel, "shape/white", Hex(0x2E2266)).SetRaycastTarget(true);
    auto& menu = root.AddComponent<KVFeatureMenu>();

    menu.closeButton = &MenuButton(panel, "CloseButton", "CLOSE", {0.5f, 1}, -110, 0xE2553F);

    engine::GameObject& items = At(panel, "MenuItems", {0.5f, 1}, {0, -210}, {680, 760});
    // With the pivot at the top, the -210 is the distance of the column's upper edge from the
    // panel's top. That puts it 44 units below the close button, whose lower edge is at -166.
    items.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    auto& column = items.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(20);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    // With control and expansion off in both directions the items keep the size of their
    // templates. At 150 high and 20 apart, four of them take 660 of the 760 units, and a fifth
    // would reach 830.
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    menu.menuItemParent = &items.transform();

    // The lower buttons stand 140 apart from the bottom edge up. At 112 high this leaves a gap of
    // 28 between neighbours, so a new button needs a full step.
    menu.settingsButton = &MenuButton(panel, "SettingsButton", "SETTINGS", {0.5f, 0}, 560, 0x5B4BB8);
    menu.helpButton = &MenuButton(panel, "HelpButton", "HELP", {0.5f, 0}, 420, 0x5B4BB8);
    menu.restoreButton = &MenuButton(panel, "RestoreButton", "RESTORE", {0.5f, 0}, 280, 0x5B4BB8);
    // The home button's caption is the one the menu keeps a reference to, so it is fetched through
    // the optional label output.
    engine::Text* homeText = nullptr;
    menu.homeButton = &MenuButton(panel, "HomeButton", "HOME", {0.5f, 0}, 140, 0x3FB56B, &homeText);
    menu.homeButtonText = homeText;

    menu.leaguesSprite = std::string(kIcons) + "menu_leagues";
    menu.adControlSprite = std::string(kIcons) + "menu_ad_control";
    menu.moreGamesSprite = std::string(kIcons) + "menu_more_games";
}
