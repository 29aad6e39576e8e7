// The store scene and the templates of its "Store" feature folder: the
// category, the item rows (coins, gems, no ads, starter pack, featured deal)
// and the screen with its top bar, list and window manager.
#include "store/screens/StoreScreenTemplates.h"

#include <functional>
#include <map>
#include <string>

#include "core/app/Kavelin.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/util/SortingLayers.h"
#include "store/FeaturedOfferManager.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "store/currency/KVBonusRewardsStoreDisplay.h"
#include "store/screens/GameStoreCategory.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/GameStoreWindowManager.h"
#include "store/screens/KVStoreItem.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/currency/StatViewInstantiatior.h"
#include "ui/themes/Themes.h"
#include "store/subscriptions/GoldenTicketStoreItem.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVWindowBackgroundHandler.h"
#include "ui/windows/MXRWindowQueue.h"
#include "ui/windows/WindowTransitionTween.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using WidgetStyle::Child;
using WidgetStyle::Hex;
using WidgetStyle::Place;

namespace {

// At the reference width of 1080 a row leaves 40 units free on either side.
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 210;
// Used for the bar's own height and for the list's top offset, so the two stay flush when it
// changes.
constexpr float kTopBarHeight = 250;
// The store draws over the scene below; its windows over the store.
constexpr int kStoreSortingOrder = 60;
constexpr int kStoreWindowsSortingOrder = 140;
// A camera of greater depth draws later, so the window camera at 45 paints over the store camera
// at 40. Keep this order in step with the two sorting orders.
constexpr float kStoreCameraDepth = 40;
constexpr float kStoreWindowsCameraDepth = 45;

// The screen's colours for the current theme.
struct Palette {
    // PaletteFor fills these by position, so a change of order here must be repeated in its three
    // lists. The row colour fills the panel, rowEdge shows as the rim around it, and ink is the
    // text colour on the row.
    Color backgroundTop, backgroundBottom, bar, row, rowEdge, ink;
};

// Flat and Linear share one set. The default branch serves the remaining themes, including None,
// so a new theme gets usable colours without a case of its own.
Palette PaletteFor(Themes theme) {
    switch (theme) {
        case Themes::Neon:
            return {Hex(0x2A0F4F), Hex(0x0C0520), Hex(0x1A0936), Hex(0xF4EEFF), Hex(0xB68CFF), Hex(0x2A1450)};
        case Themes::Flat:
        case Themes::Linear:
            return {Hex(0x2F6FD6), Hex(0x173B80), Hex(0x12306A), Hex(0xFFFFFF), Hex(0xBFD3F5), Hex(0x1B2A4A)};
        default:
            return {Hex(0x3F86D6), Hex(0x16306B), Hex(0x0E2150), Hex(0xFFF8EC), Hex(0xE8C98A), Hex(0x2B2240)};
    }
}

// Read again for each row and for the scene, so a theme change shows in what is built afterwards,
// while objects that already exist keep their colours. Without a ThemesHandler the default set is
// used.
Palette CurrentPalette() {
    ThemesHandler* themes = ThemesHandler::Instance();
    return PaletteFor(themes ? themes->CurrentThemeType() : Themes::None);
}

engine::Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                       Vector2 position, Vector2 size, Color colour = Color::white()) {
    // The position is an offset from the anchor point of the parent: {0, 0.5f} with {130, 0} means
    // 130 units in from the middle of the left edge.
    GameObject& go = WidgetStyle::At(parent, name, anchor, position, size);
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, colour);
    // Decoration must not catch taps, or it would block the button or the scrolling list under it.
    image.SetRaycastTarget(false);
    return image;
}

// Makes two objects: a box called name + "Area" that holds the place and size, and the label
// inside it. The returned text is the inner one, so moving the whole caption means moving its
// parent.
engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& text, int size, Color colour,
                      Vector2 anchor, Vector2 position, Vector2 box) {
    GameObject& area = WidgetStyle::At(parent, name + "Area", anchor, position, box);
    return WidgetStyle::Label(area, name, text, size, colour);
}

// A ribbon across the picture's top corner with its text.
GameObject& Ribbon(GameObject& parent, const std::string& name, const std::string& text, Color colour) {
    engine::Image& band = Picture(parent, name, "UI/Store/ribbon", {0, 1}, {130, -14}, {240, 64}, colour);
    WidgetStyle::Label(band.gameObject(), "Text", text, 26);
    // Ribbons start hidden and have to be switched on, as BuildRow does for the featured one.
    band.gameObject().SetActive(false);
    return band.gameObject();
}

// The numbering starts at 1 and includes 5: "coins" gives UI/Store/coins_1 up to UI/Store/coins_5.
std::vector<std::string> Sprites(const char* stem) {
    std::vector<std::string> out;
    for (int i = 1; i <= 5; ++i) out.push_back(std::string("UI/Store/") + stem + "_" + std::to_string(i));
    return out;
}

// Chooses the item component and the special parts of a row in BuildRow. Coins, Gems, StarterPack
// and Featured share the common amount and picture wiring; NoAds, GemSale and LowPriceStarter wire
// their own numbers and are excluded from it by name further down, so a new kind has to be
// considered in both places.
enum class RowKind { Coins, Gems, NoAds, StarterPack, Featured, GemSale, LowPriceStarter };

using NoAdsMaker = std::function<KVStoreItem_NoAds&(GameObject&)>;

// One store row of 1000 x 210: picture, amount group, buy button, marks.
// `makeNoAds` adds the no-ads row's item (the plain one without it).
void BuildRow(GameObject& go, RowKind kind, const NoAdsMaker& makeNoAds = nullptr) {
    const Palette palette = CurrentPalette();
    // The size is given to the rect and again to the layout element, so the row comes out at 1000
    // x 210 whether the parent layout keeps a child's own size or asks for its preferred one.
    go.AddComponent<engine::RectTransform>().SetSizeDelta({kRowWidth, kRowHeight});
    auto& element = go.AddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(kRowWidth);
    element.SetMinHeight(kRowHeight);
    element.SetPreferredHeight(kRowHeight);
    go.AddComponent<engine::CanvasGroup>();

    // The visible parts hang on this child and not on the row object. A parent layout places the
    // row itself, so an offset given to Root is not overwritten when the list is laid out again.
    GameObject& slide = Child(go, "Root");
    auto& root = WidgetStyle::Stretch(slide);
    if (kind == RowKind::Featured) {
        Picture(slide, "Frame", "UI/Store/featured_frame", {0.5f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight});
        engine::Image& panel = WidgetStyle::ShapeImage(Child(slide, "Panel"), "shape/rounded_panel/30", palette.row);
        panel.SetRaycastTarget(false);
        auto& inset = *panel.gameObject().GetComponent<engine::RectTransform>();
        inset.SetAnchors({0, 0}, {1, 1});
        // With the anchors stretched, the offsets act as margins: 14 on each side leaves a panel
        // of 972 x 182 inside the 1000 x 210 frame.
        inset.SetOffsetMin({14, 14});
        inset.SetOffsetMax({-14, -14});
    } else {
        // Created before the panel and therefore drawn behind it. The panel's margin of 6 leaves
        // this shape visible as a thin rim, with a panel of 988 x 198.
        engine::Image& edge = WidgetStyle::ShapeImage(Child(slide, "Edge"), "shape/rounded_panel/34", palette.rowEdge);
        edge.SetRaycastTarget(false);
        WidgetStyle::Stretch(edge.gameObject());
        engine::Image& panel = WidgetStyle::ShapeImage(Child(slide, "Panel"), "shape/rounded_panel/30", palette.row);
        panel.SetRaycastTarget(false);
        auto& inset = *panel.gameObject().GetComponent<engine::RectTransform>();
        inset.SetAnchors({0, 0}, {1, 1});
        inset.SetOffsetMin({6, 6});
        inset.SetOffsetMax({-6, -6});
    }

    // Has no sprite yet. The kinds with a fixed picture set it in the switch below; the others
    // hand the image to the item as coinsImg.
    engine::Image& picture = Picture(slide, "PackImage", "", {0, 0.5f}, {130, 0}, {180, 180});

    // The amount, with the badge or the bonus points under it.
    GameObject& amountGroup = WidgetStyle::At(slide, "AmountGroup", {0, 0.5f}, {430, 0}, {380, 190});
    // The layout only positions its children, so each one needs an explicit size. The amount (100)
    // with the badge (56) or with the points (64) fits the group's height of 190, and hidden
    // children take no room, which leaves a lone amount centred.
    auto& amountLayout = amountGroup.AddComponent<engine::VerticalLayoutGroup>();
    amountLayout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    amountLayout.SetChildControlWidth(false);
    amountLayout.SetChildControlHeight(false);
    amountLayout.SetChildForceExpandWidth(false);
    amountLayout.SetChildForceExpandHeight(false);
    GameObject& amountBox = Child(amountGroup, "Amount");
    amountBox.GetComponent<engine::RectTransform>()->SetSizeDelta({380, 100});
    engine::Text& amount = WidgetStyle::Label(amountBox, "Text", "0", 72, palette.ink);
    // The limit equals the label's own size, so resizing cannot take the amount above 72.
    amount.SetResizeTextMaxSize(72);

    GameObject& badge = Child(amountGroup, "BonusGroup");
    badge.GetComponent<engine::RectTransform>()->SetSizeDelta({250, 56});
    WidgetStyle::PillImage(badge, Hex(0xE8443A), 56).SetRaycastTarget(false);
    engine::Text& badgeText = WidgetStyle::Label(badge, "Text", "", 32);
    // Badge and points both start hidden, so a row without a bonus needs no clearing.
    badge.SetActive(false);

    GameObject& points = Child(amountGroup, "BonusRewardGroup");
    points.GetComponent<engine::RectTransform>()->SetSizeDelta({250, 64});
    Picture(points, "Medal", "UI/Store/bonus_medal", {0, 0.5f}, {36, 0}, {64, 64});
    engine::Text& pointsText = Caption(points, "Points", "+0", 40, Hex(0xC98A12), {0, 0.5f}, {150, 0}, {170, 60});
    points.SetActive(false);

    // The price on the green buy button.
    GameObject& buy = WidgetStyle::At(slide, "BuyButton", {1, 0.5f}, {-170, 0}, {290, 124});
    // The one image of the button that keeps its raycast setting, since it is the surface that
    // takes the tap. It is also the graphic the button tints and the item receives as its base
    // image.
    engine::Image& buyFace = WidgetStyle::PillImage(buy, Hex(0x2FB45A), 124);
    auto& networked = buy.AddComponent<UGUINetworkedButton>();
    networked.SetTargetGraphic(&buyFace);
    engine::Text& priceText = WidgetStyle::Label(buy, "Price", "$0.00", 52);
    // Made after the price label, so while active it covers the price. Its pill ignores raycasts
    // and leaves input handling to the button, which gets this object as its waiting display.
    GameObject& waiting = Child(buy, "Waiting");
    WidgetStyle::Stretch(waiting);
    WidgetStyle::PillImage(waiting, Hex(0x1C6E37), 124).SetRaycastTarget(false);
    WidgetStyle::Label(waiting, "Text", "...", 52);
    waiting.SetActive(false);
    networked.waitingDisplay = &waiting;

    // Both ribbons use the same corner and size, so the later one covers the earlier if both are
    // active.
    GameObject& popular = Ribbon(slide, "MostPopular", "MOST POPULAR", Hex(0xE8443A));
    GameObject& best = Ribbon(slide, "BestValue", "BEST VALUE", Hex(0x7B3FE4));
    engine::Image& noAds = Picture(slide, "NoAdsIcon", "UI/Store/no_ads_badge", {0, 0.5f}, {200, -50}, {96, 96});
    noAds.gameObject().SetActive(false);

    // Each case must add one item component and set this pointer. The shared wiring after the
    // switch uses it unchecked, so a new kind without a case would dereference null there.
    KVStoreItem* item = nullptr;
    switch (kind) {
        case RowKind::Coins: item = &go.AddComponent<KVStoreItem>(); break;
        case RowKind::Gems: item = &go.AddComponent<KVStoreItem_gems>(); break;
        case RowKind::Featured: item = &go.AddComponent<FeaturedOfferStoreItem>(); break;
        case RowKind::StarterPack: {
            go.AddComponent<FrameSkipper>();
            auto& starter = go.AddComponent<KVStarterPackStoreItem>();
            // The countdown hangs from the row's top edge and the coins text from its bottom edge,
            // which keeps both clear of the amount in the middle.
            starter.text_countdown_time =
                &Caption(slide, "Countdown", "00:00", 34, Hex(0xE8443A), {0, 1}, {430, -24}, {300, 44});
            starter.text_coins_amount =
                &Caption(slide, "CoinsText", "", 30, palette.ink, {0, 0}, {430, 26}, {360, 40});
            item = &starter;
            break;
        }
        case RowKind::GemSale: {
            auto& sale = go.AddComponent<KVStoreItem_GemSale>();
            picture.SetSprite("UI/Offers/gem_pile");
            picture.SetPreserveAspect(true);
            // The gem sale writes into the shared amount text through its own field. The common
            // block below skips this kind, so coinsAmount is not pointed at the same text.
            sale.gemAmountText = &amount;
            sale.pctMoreText = &Caption(slide, "PctMore", "", 34, Hex(0xE8443A), {0, 1}, {430, -26}, {380, 44});
            // The crossed-out value under the amount.
            sale.trueValueText = &Caption(slide, "TrueValue", "", 36, Hex(0x8A8398), {0, 0}, {430, 30}, {220, 44});
            // A child of the value text, so it moves and hides with it. Its width is fixed at 150
            // and does not follow the length of the number.
            GameObject& strike = WidgetStyle::At(sale.trueValueText->gameObject(), "Strike", {0.5f, 0.5f}, {0, 0},
                                                 {150, 5});
            WidgetStyle::ShapeImage(strike, "shape/white", Hex(0xE8443A)).SetRaycastTarget(false);
            item = &sale;
            break;
        }
        case RowKind::LowPriceStarter: {
            go.AddComponent<FrameSkipper>();
            auto& starter = go.AddComponent<KVStoreItem_LowPricePointStarterPack>();
            picture.SetSprite("UI/Offers/chest");
            picture.SetPreserveAspect(true);
            // Coins and gems side by side in place of the amount, the countdown above.
            amountGroup.SetActive(false);
            GameObject& coins = WidgetStyle::At(slide, "CoinGroup", {0, 0.5f}, {330, -10}, {240, 90});
            Picture(coins, "Icon", "UI/Store/coins_2", {0, 0.5f}, {40, 0}, {80, 80});
            engine::Text& coinText = Caption(coins, "Amount", "0", 48, palette.ink, {0, 0.5f}, {160, 0}, {160, 80});
            GameObject& gems = WidgetStyle::At(slide, "GemGroup", {0, 0.5f}, {560, -10}, {220, 90});
            Picture(gems, "Icon", "UI/Store/gems_2", {0, 0.5f}, {40, 0}, {80, 80});
            starter.gemAmountText = &Caption(gems, "Amount", "0", 48, palette.ink, {0, 0.5f}, {160, 0}, {160, 80});
            starter.timeRemainingText =
                &Caption(slide, "Countdown", "", 32, Hex(0xE8443A), {0, 1}, {480, -30}, {420, 44});
            item = &starter;
            // Set here because the shared wiring leaves this kind out; there it would have been
            // given the amount text in the hidden group.
            item->coinsAmount = &coinText;
            break;
        }
        case RowKind::NoAds: {
            // An empty function means the plain item. Both branches yield a reference to the
            // component on this row, so the wiring below fills that component and not a copy. A
            // maker must therefore return the item it added to `go`.
            auto& noAdsItem = makeNoAds ? makeNoAds(go) : go.AddComponent<KVStoreItem_NoAds>();
            // A coin group and a gem group side by side in place of the amount.
            amountGroup.SetActive(false);
            GameObject& coins = WidgetStyle::At(slide, "CoinGroup", {0, 0.5f}, {360, 30}, {240, 90});
            Picture(coins, "Icon", "UI/Store/coins_2", {0, 0.5f}, {40, 0}, {80, 80});
            engine::Text& coinText = Caption(coins, "Amount", "0", 48, palette.ink, {0, 0.5f}, {160, 0}, {160, 80});
            GameObject& gems = WidgetStyle::At(slide, "GemGroup", {0, 0.5f}, {600, 30}, {240, 90});
            Picture(gems, "Icon", "UI/Store/gems_2", {0, 0.5f}, {40, 0}, {80, 80});
            engine::Text& gemText = Caption(gems, "Amount", "0", 48, palette.ink, {0, 0.5f}, {160, 0}, {160, 80});
            Caption(slide, "NoAdsLabel", "NO ADS FOREVER!", 34, Hex(0xE8443A), {0, 0.5f}, {480, -50}, {480, 50});
            // The groups are handed over along with their texts, so the item can reach a whole
            // group with its icon and not just the number.
            noAdsItem.coinGroupParent = &coins;
            noAdsItem.gemGroupParent = &gems;
            noAdsItem.gemAmount = &gemText;
            noAdsItem.coinsAmount = &coinText;
            noAdsItem.noAdsForeverSprite = "UI/Store/no_ads_badge";
            // The section's own badge in place of a pack picture.
            picture.SetSprite("UI/Store/no_ads_badge");
            // Shrinks the common 180 x 180 picture, since the badge would otherwise be drawn at
            // pack size.
            picture.gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({96, 96});
            noAds.gameObject().SetActive(false);
            item = &noAdsItem;
            break;
        }
    }
    if (kind == RowKind::Featured) {
        // The cast holds because the Featured case above created exactly this type; the two must
        // change together.
        auto& featured = *static_cast<FeaturedOfferStoreItem*>(item);
        GameObject& ribbon = Ribbon(slide, "Featured", "FEATURED", Hex(0xF0A21A));
        ribbon.SetActive(true);
        featured.text_percent_discount =
            &Caption(slide, "PercentDiscount", "", 34, Hex(0xE8443A), {0, 0.5f}, {430, -62}, {300, 48});
    }
    item->root = &root;
    // The three excluded kinds have wired their own texts in the switch. Running this for them
    // would point coinsAmount at the shared amount, which two of them have hidden.
    if (kind != RowKind::NoAds && kind != RowKind::GemSale && kind != RowKind::LowPriceStarter) {
        item->coinsAmount = &amount;
        // Only the gem row takes the gem pictures; the starter pack and the featured deal use the
        // coin series.
        item->coinLevelSprites = Sprites(kind == RowKind::Gems ? "gems" : "coins");
    }
    item->amountGroupLayout = &amountLayout;
    item->bonusAmount = &badgeText;
    item->bonusGroup = &badge;
    item->price = &priceText;
    // Left unset for the kinds whose picture was fixed in the switch, so their image is not handed
    // over as the one that goes with the level sprites.
    if (kind != RowKind::NoAds && kind != RowKind::GemSale && kind != RowKind::LowPriceStarter) item->coinsImg = &picture;
    item->mostPopular = &popular;
    item->bestValue = &best;
    item->noAdsIcon = &noAds.gameObject();
    item->networkedButton = &networked;
    item->buyButtonBaseImage = &buyFace;
    item->bonusRewardGroup = &points;
    item->bonusRewardText = &pointsText;
    // The no-ads case has already set this on its item.
    if (kind != RowKind::NoAds) item->noAdsForeverSprite = "UI/Store/no_ads_badge";
    item->amountGroupLayout_paddingLeft = 10;
    item->amountGroupLayout_spacing = -6;
}

// The store's own window queue, above the store: popups opened while it is up show here.
void BuildWindowManager(GameObject& root) {
    // The queue belongs to this component, and the lines below fill in its background, loader and
    // name. It has a camera and a canvas of its own, so popups do not depend on the store's
    // canvas.
    auto& manager = root.AddComponent<GameStoreWindowManager>();
    GameObject* cameraObject = GameObject::Create("Camera", &root);
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    // Clears depth but not colour, so the store stays visible behind a popup.
    camera.SetClearFlags(engine::CameraClearFlags::Depth);
    camera.SetDepth(kStoreWindowsCameraDepth);

    GameObject* canvasObject = GameObject::Create<engine::RectTransform>("Canvas", &root);
    auto& canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas.SetSortingLayerName(SortingLayers::kWindows);
    // Same sorting layer as the store's canvas, so the order alone decides: 140 lies above 60.
    canvas.SetSortingOrder(kStoreWindowsSortingOrder);
    auto& scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    // Matches the store canvas in resolution and in the equal weighting of width and height, so
    // popups and store scale alike on every screen shape.
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);

    // Has to be created before "Windows": siblings draw in order, and the background belongs
    // behind the popups.
    GameObject* background = GameObject::Create<engine::RectTransform>("Background", canvasObject);
    WidgetStyle::Stretch(*background);
    manager.queue().backgroundHandler = &KVWindowBackgroundHandler::Build(*background);
    GameObject* windows = GameObject::Create<engine::RectTransform>("Windows", canvasObject);
    WidgetStyle::Stretch(*windows);
    auto& loader = windows->AddComponent<PrefabsFromFolder>();
    loader.folder = MXRWindowQueue::kWindowFolder;
    // Loading the folder on awake would create every window in it at once; with this off they are
    // not made up front.
    loader.instantiateAllOnAwake = false;
    manager.queue().templateLoader = &loader;
    manager.queue().queueName = "queue_store";
}

WindowTransitionTween& SlidePart(GameObject& go, WindowTransitionTween::Direction direction) {
    // The list already has a group, which GameStoreUI also uses, so it is reused here; the top bar
    // has none and gets one. Adding a second group to the list would separate the tween from the
    // alpha the rest of the screen works with.
    auto* existing = go.GetComponent<engine::CanvasGroup>();
    auto& group = existing ? *existing : go.AddComponent<engine::CanvasGroup>();
    auto& part = go.AddComponent<WindowTransitionTween>();
    part.windowCanvasGroup = &group;
    part.enterDirection = direction;
    part.tweenBounce = false;
    part.moveOriginalPos = true;
    // Parts come in over 0.35 and leave a little faster, over 0.25. The list and the bar both take
    // these values from here, so they move together.
    part.easeInDuration = 0.35f;
    part.easeOutDuration = 0.25f;
    // Returned so that a caller can change one setting afterwards, as BuildScene does with the
    // list's fade.
    return part;
}

void BuildScene() {
    // One palette serves the whole scene build, so background and bar cannot end up with different
    // themes.
    const Palette palette = CurrentPalette();
    GameObject* screen = GameObject::Create<engine::RectTransform>("GameStoreUI");
    GameObject* cameraObject = GameObject::Create("StoreCamera", screen);
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    // Keeps the picture of the scene below until the store's own background covers it.
    camera.SetClearFlags(engine::CameraClearFlags::Depth);
    camera.SetDepth(kStoreCameraDepth);
    auto& canvas = screen->AddComponent<engine::Canvas>();
    canvas.SetSortingLayerName(SortingLayers::kWindows);
    canvas.SetSortingOrder(kStoreSortingOrder);
    auto& scaler = screen->AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);

    GameObject& background = Child(*screen, "Background");
    WidgetStyle::Stretch(background);
    auto& backImage = background.AddComponent<engine::Image>();
    auto& gradient = background.AddComponent<engine::Gradient>();
    // The bottom colour comes first, and the angle of 90 runs the gradient upwards from it.
    gradient.SetColors({palette.backgroundBottom, palette.backgroundTop});
    gradient.SetAngle(90);
    backImage.SetRaycastTarget(true);  // the scene below takes no taps

    // The list under the top bar.
    GameObject& list = Child(*screen, "List");
    auto& listRect = WidgetStyle::Stretch(list);
    // Lowers the list's top edge by the bar's height; on a canvas 1920 high this leaves 1670 for
    // the rows.
    listRect.SetOffsetMax({0, -kTopBarHeight});
    listRect.SetOffsetMin({0, 0});
    // Fully transparent, yet still a raycast target, so a drag that starts in a gap between rows
    // scrolls the list too.
    list.AddComponent<engine::Image>().SetColor(Color(1, 1, 1, 0));
    // Cuts off rows at the list's edges, so they do not show behind the top bar while scrolling.
    list.AddComponent<engine::RectMask2D>();
    auto& listGroup = list.AddComponent<engine::CanvasGroup>();
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Elastic);
    GameObject& content = Child(list, "Content");
    auto& contentRect = *content.GetComponent<engine::RectTransform>();
    // Anchored and pivoted at the top edge, so the content grows downwards as rows arrive and the
    // first row stays in place. The zero offsets give it the list's width and no height until the
    // fitter below sets one.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetOffsetMin({0, 0});
    contentRect.SetOffsetMax({0, 0});
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    column.SetChildControlWidth(false);
    // Height comes from the children's layout values, while width stays their own, so rows keep
    // their 1000 units and are centred.
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    column.SetPadding({0, 0, 20, 60});
    // Makes the content as tall as its children together. The scroll rect takes its range from
    // this height, so without the fitter there would be nothing to scroll.
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&contentRect);
    // The list's alpha belongs to the show routine: it only slides.
    SlidePart(list, WindowTransitionTween::Direction::Down).Fade = false;

    // The top bar: the heading, the back button and the three balances.
    GameObject& bar = Child(*screen, "TopBar");
    // Spans the full width and hangs from the top edge. It is created after the list, so it draws
    // over it.
    WidgetStyle::Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTopBarHeight});
    GameObject& barPanel = Child(bar, "Panel");
    WidgetStyle::Stretch(barPanel);
    // Takes raycasts so that a tap beside the buttons ends at the bar.
    WidgetStyle::ShapeImage(barPanel, "shape/white", palette.bar).SetRaycastTarget(true);
    GameObject& back = WidgetStyle::At(bar, "BackButton", {0, 1}, {95, -130}, {130, 130});
    engine::Image& backFace = WidgetStyle::ShapeImage(back, "shape/circle", Hex(0xF0A21A));
    engine::Button& backButton = WidgetStyle::TintButton(back, backFace);
    WidgetStyle::Label(back, "Arrow", "<", 80);
    Caption(bar, "Heading", "STORE", 60, Color::white(), {0.5f, 1}, {0, -50}, {400, 80});

    // Each balance view is centred in its slot once made.
    auto centreView = [](StatViewInstantiatior& view) {
        // The view itself stores this callback, so it captures a Ref and not a bare pointer, and
        // checks it before use. The stat view object is tested as well, because it may not exist.
        engine::Ref<StatViewInstantiatior> ref(&view);
        view.onCreated = [ref] {
            if (!ref || !ref->statViewObject) return;
            if (auto* rect = ref->statViewObject->GetComponent<engine::RectTransform>()) {
                rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rect->SetPivot({0.5f, 0.5f});
                rect->SetAnchoredPosition({0, 0});
            }
        };
        view.anchorOverride = Anchor::none;
        view.useNewAnchorsAndStatViews = true;
    };
    // `x` is measured from the bar's left edge. The slots are 260 wide and stand at 360, 640 and
    // 910, which leaves gaps of 20 and 10; a wider slot would need new positions.
    auto slot = [&](const std::string& name, float x) -> GameObject& {
        return WidgetStyle::At(bar, name, {0, 1}, {x, -155}, {260, 96});
    };
    auto& coins = slot("Coins", 360).AddComponent<GridCoinCollectAnimationInstantiator>();
    centreView(coins);
    auto& gems = slot("Gems", 640).AddComponent<GemsCollectAnimationInstantiator>();
    centreView(gems);
    auto& stars = slot("Stars", 910).AddComponent<GoldenCurrencyCollectAnimationInstantiator>();
    centreView(stars);
    SlidePart(bar, WindowTransitionTween::Direction::Up);

    // Added when its parts exist. The fields are filled after AddComponent returns, so code that
    // runs inside that call cannot rely on them yet.
    auto& ui = screen->AddComponent<GameStoreUI>();
    ui.button_back = &backButton;
    ui.coinsAnimControl = &coins;
    ui.gemAnimControl = &gems;
    ui.goldCurrencyAnimControl = &stars;
    ui.xfm_category_content = &content.transform();
    ui.scrollRect = &scroll;
    // The same group that the list's slide tween holds. That tween has its fade off, so the two do
    // not compete for the alpha.
    ui.listCanvasGroup = &listGroup;

    // Stands beside the screen as a root object and not under it, so switching the screen off or
    // moving it leaves the popups alone.
    BuildWindowManager(*GameObject::Create("GameStoreWindowManager"));
}

// Builders a title uses in place of the shared ones, by title folder and template name.
std::map<std::string, std::function<void(GameObject&)>>& TitleBuilders() {
    // Created on first use, so a title can add its builder during static initialisation, whatever
    // the order of the source files.
    static std::map<std::string, std::function<void(GameObject&)>> builders;
    return builders;
}

// Under every title's store folder, plain and per theme. Each title's
// template asks at build time whether the title brings its own builder.
void RegisterStoreTemplate(const std::string& name, const std::function<void(GameObject&)>& build) {
    // A theme gets its own template path only if it is listed here. With seven themes and the
    // plain folder, one name gives eight registrations per title.
    constexpr Themes kThemes[] = {Themes::Skeuomorphic, Themes::Neon, Themes::Photoreal, Themes::Linear,
                                  Themes::Flat,         Themes::Vov,  Themes::Corrowan};
    for (const Kavelin::GameNameEntry& title : Kavelin::GameNamesTable()) {
        // The None entry stands for no title and has no folder.
        if (title.value == Kavelin::GameNames::None) continue;
        // Must have the same form as the folder passed to UseTitleBuilder, closing slash included,
        // because folder plus name is the lookup key. The key
        // "game/<Title>/FeaturedOfferStoreItem" leaves out the "Prefabs" part that the template
        // path contains.
        const std::string titleFolder = "game/" + std::string(title.name) + "/";
        const std::string folder = titleFolder + "Prefabs/" + GameStoreUI::kFeatureFolder + "/";
        // Copies the key and the builder, since the closure outlives this call and `build` may
        // refer to a temporary. The map is searched when the template is built, so a title may set
        // its builder before or after this registration.
        auto chosen = [key = titleFolder + name, build](GameObject& go) {
            auto own = TitleBuilders().find(key);
            (own != TitleBuilders().end() ? own->second : build)(go);
        };
        engine::Templates::Register(folder + name, chosen);
        // The themed paths share the plain path's closure. The path does not tell the builder its
        // theme; BuildRow reads the current one instead.
        for (Themes theme : kThemes) engine::Templates::Register(folder + std::string(ThemeName(theme)) + "/" + name, chosen);
    }
}

}  // namespace

namespace StoreScreenTemplates {

// For a title that has set its own builder under the same name, that one still wins over `build`.
void RegisterInStoreFolder(const std::string& name, const std::function<void(GameObject&)>& build) {
    RegisterStoreTemplate(name, build);
}

void UseTitleBuilder(const std::string& titleFolder, const std::string& name,
                     const std::function<void(GameObject&)>& build) {
    // A second call for the same title and name replaces the first. This registers no template:
    // the builder is consulted only if the name also goes through RegisterStoreTemplate.
    TitleBuilders()[titleFolder + name] = build;
}

// An empty `makeItem` gives the plain item. The function should only add the component, because
// BuildRow connects the groups, texts and button to it afterwards and would overwrite those
// fields.
void BuildNoAdsRow(GameObject& go, const std::function<KVStoreItem_NoAds&(GameObject&)>& makeItem) {
    BuildRow(go, RowKind::NoAds, makeItem);
}

void Register() {
    engine::TypeRegistry::Register<GameStoreUI>("GameStoreUI");
    engine::TypeRegistry::Register<GameStoreCategory>("GameStoreCategory");
    engine::TypeRegistry::Register<GameStoreWindowManager>("GameStoreWindowManager");
    engine::TypeRegistry::Register<KVStoreItem>("KVStoreItem");
    engine::TypeRegistry::Register<KVStoreItem_gems>("KVStoreItem_gems");
    engine::TypeRegistry::Register<KVStoreItem_NoAds>("KVStoreItem_NoAds");
    engine::TypeRegistry::Register<KVStarterPackStoreItem>("KVStarterPackStoreItem");
    engine::TypeRegistry::Register<FeaturedOfferStoreItem>("FeaturedOfferStoreItem");
    engine::TypeRegistry::Register<KVStoreItem_GemSale>("KVStoreItem_GemSale");
    engine::TypeRegistry::Register<KVStoreItem_LowPricePointStarterPack>("KVStoreItem_LowPricePointStarterPack");

    // The category and the bonus display bring their own builders; the item rows go through
    // BuildRow and differ just in the kind passed.
    RegisterStoreTemplate(GameStoreUI::kCategoryTemplate, &GameStoreCategory::BuildTemplate);
    RegisterStoreTemplate(GameStoreUI::kCoinItemTemplate, [](GameObject& go) { BuildRow(go, RowKind::Coins); });
    RegisterStoreTemplate(GameStoreUI::kGemItemTemplate, [](GameObject& go) { BuildRow(go, RowKind::Gems); });
    RegisterStoreTemplate(GameStoreUI::kNoAdsTemplate, [](GameObject& go) { BuildRow(go, RowKind::NoAds); });
    RegisterStoreTemplate("KVStarterPackStoreItem", [](GameObject& go) { BuildRow(go, RowKind::StarterPack); });
    RegisterStoreTemplate("FeaturedOfferStoreItem", [](GameObject& go) { BuildRow(go, RowKind::Featured); });
    RegisterStoreTemplate(GameStoreUI::kGemSaleTemplate, [](GameObject& go) { BuildRow(go, RowKind::GemSale); });
    RegisterStoreTemplate(GameStoreUI::kLowPriceStarterTemplate,
                          [](GameObject& go) { BuildRow(go, RowKind::LowPriceStarter); });
    RegisterStoreTemplate(GameStoreUI::kBonusRewardsTemplate, &KVBonusRewardsStoreDisplay::BuildTemplate);
    // One builder makes both tickets, and the lambdas fix which type it gets.
    RegisterStoreTemplate(GameStoreUI::kGoldenTicketTemplate, [](GameObject& go) {
        GoldenTicketStoreItem::BuildTemplate(go, SubscriptionHandler::SubScriptionType::GOLDEN_TICKET);
    });
    RegisterStoreTemplate(GameStoreUI::kSilverTicketTemplate, [](GameObject& go) {
        GoldenTicketStoreItem::BuildTemplate(go, SubscriptionHandler::SubScriptionType::SILVER_TICKET);
    });

    // Only stores the builder. The objects are made when the scene is loaded, so the palette
    // follows the theme of that moment and not the one at start-up.
    engine::SceneManager::RegisterScene(GameStoreUI::kSceneName, [](engine::Scene&) { BuildScene(); });
}

}  // namespace StoreScreenTemplates
