/*
 * Offers the player a way on when a round ends in X's, paid with coins, gems or a rewarded video.
 * Each enable runs SetUp, which picks one payment kind from the economy's two retry prices, wires
 * the buttons for it and shows the matching look and balance. A tap then goes either straight to
 * the currency handler or through the button's connection check to the video handler, whose result
 * arrives later as a notification. A successful payment ends in RetryRound, while the other button
 * tells the gameplay controller to keep the X's; both then close the window. initdAsType and
 * currencyCost carry SetUp's choice to the handlers.
 */
#include "titles/answers/CVNDontGiveUpPopup.h"

#include <memory>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdWindowWidgets.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/KVFreeHintPopup.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/answers/CVNGameplayState.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

// Requires the running title's economy to be a CVNEcon that is already in place, as the result is
// dereferenced at once.
const CVNEcon& Econ() { return *App::GetGameSpecificEcon<CVNEcon>(); }

// Accepts an unset reference, so a template without one of the optional groups still sets up.
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A missing ad plugin counts as no video, so callers need only one test.
bool VideoReady() {
    ApplovinMaxPlugin* ads = ApplovinMaxPlugin::Instance();
    return ads && ads->IsVideoAvailable();
}

// Used when the balance is too low. The popup stays open behind this call, so the player can buy
// currency and tap play-on again.
void OpenStore() {
    if (KVStoreProxy* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true)) store->Init(true, {});
}

}  // namespace

// The handler registration binds the notification name to the method; a popup still has to add
// itself through Observe before it takes part.
void CVNDontGiveUpPopup::Register() {
    engine::TypeRegistry::Register<CVNDontGiveUpPopup>("CVNDontGiveUpPopup");
    NotificationCenter::RegisterHandler<CVNDontGiveUpPopup>(kVideoResponse, &CVNDontGiveUpPopup::OnVideoResponse);
    engine::Templates::Register(kTemplatePath, &CVNDontGiveUpPopup::BuildTemplate);
}

// The plural ending is a separate argument, left empty below 2: 1 gives "1 word", 3 gives "3
// words", and 0 gives "0 word".
std::string CVNDontGiveUpPopup::WordsLeftText(int wordsLeft) {
    return engine::Format(Localization::Localize("cvn_words_left", kWordsLeftText), wordsLeft, wordsLeft < 2 ? "" : "s");
}

// ---- life cycle ----

void CVNDontGiveUpPopup::OnEnable() {
    MXRWindow::OnEnable();
    SetUp();
}

// Leaves the notification centre before the base tears the window down, which also covers a popup
// destroyed without passing through Close.
void CVNDontGiveUpPopup::OnDestroy() {
    Observe(false);
    MXRWindow::OnDestroy();
}

// Play-on is disabled while a video attempt runs. Coming back to the app enables it again, whether
// or not a result has arrived.
void CVNDontGiveUpPopup::OnApplicationPause(bool paused) {
    if (!paused) SetPlayOnUsable(true);
}

// Polls every frame, but asks the ad plugin only while waitingForVideo_ is set, which SetUp does
// for the video look alone.
void CVNDontGiveUpPopup::Update() {
    // The video look leaves its waiting state as soon as a video is ready.
    if (waitingForVideo_ && VideoReady()) {
        waitingForVideo_ = false;
        if (playOnButton) playOnButton->WaitingStatus(false);
    }
}

// Safe to call repeatedly: observing_ stops a second registration or removal. Without a
// notification centre the flag stays as it was, so a later call tries again.
void CVNDontGiveUpPopup::Observe(bool on) {
    if (on == observing_) return;
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    if (!bus) return;
    if (on)
        bus->AddObserver(this, kVideoResponse);
    else
        bus->RemoveObserver(this, kVideoResponse);
    observing_ = on;
}

void CVNDontGiveUpPopup::SetPlayOnUsable(bool usable) {
    if (playOnButton) playOnButton->SetInteractable(usable);
}

// ---- set-up ----

void CVNDontGiveUpPopup::SetUp() {
    const CVNEcon& econ = Econ();
    const int coinPrice = econ.roundRetryCoinCost;
    const int gemPrice = econ.roundRetryGemCost;
    // The button callbacks outlive this call, so they hold a reference and test it before use
    // instead of capturing the bare pointer.
    engine::Ref<CVNDontGiveUpPopup> self(this);
    // Old listeners must go first. Otherwise a second enable would add another one, and a single
    // tap would run the payment handler twice.
    if (playOnButton) {
        playOnButton->onClick().RemoveAllListeners();
        playOnButton->OnConnectionClick = nullptr;
        playOnButton->WaitingStatus(false);
        playOnButton->SetInteractable(true);
    }
    waitingForVideo_ = false;
    videoUnderWay_ = false;
    // Drops the video subscription of an earlier offer; only the video branch below takes it up
    // again.
    Observe(false);

    // The key is written as soon as the first offer is set up, not when the player answers it, so
    // the explanation appears once even if the app is closed at this point.
    const bool firstUse = !CPlayerPrefs::HasKey(kFirstUseKey);
    if (firstUse) {
        CPlayerPrefs::SetBool(kFirstUseKey, true);
        CPlayerPrefs::Save();
    }
    SetShown(ftuxXsGroup, firstUse);
    for (const auto& pad : ftuxLayoutPadding) SetShown(pad, firstUse);

    if (descText) {
        // Stays 0 when there is no gameplay controller or no current round.
        int left = 0;
        if (CVNGameplayController* game = CVNGameplayController::Instance())
            if (const CVNPhaseState* round = game->CurrentPhase())
                left = static_cast<int>(round->HiddenAnswers().size());
        descText->SetText(firstUse ? Localization::Localize("cvn_dont_give_up_ftux", kFirstUseText) : WordsLeftText(left));
    }

    if (endRoundButton) {
        endRoundButton->onClick().RemoveAllListeners();
        endRoundButton->onClick().AddListener([self] {
            if (self) self->OnEndRoundPressed();
        });
    }

    // Shared by the coin and gem branches. It captures locals by reference because it runs only
    // inside SetUp, while the listener it adds keeps just its own copy of self.
    const auto payWithCurrency = [&](PopupType type, int cost, const std::string& sprite) {
        initdAsType = type;
        currencyCost = cost;
        if (currencyCostImage) currencyCostImage->SetSprite(sprite);
        if (playOnButton)
            playOnButton->onClick().AddListener([self] {
                if (self) self->OnPlayPressedCurrency();
            });
    };
    // Coins win over gems, and the video is used only when neither price is positive. With prices
    // 50 and 50 the offer costs 50 coins; with 0 and 50 it costs 50 gems; with 0 and 0 it asks for
    // a video.
    if (coinPrice > 0) {
        payWithCurrency(PopupType::coins, coinPrice, coinSprite);
        if (coinAnim) {
            coinAnim->gameObject().SetActive(true);
            coinAnim->Create();
        }
        if (gemAnim) gemAnim->gameObject().SetActive(false);
    } else if (gemPrice <= 0) {
        initdAsType = PopupType::ad;
        currencyCost = 0;
        if (playOnButton) {
            // A tap does not start the video directly. It asks the button to check the connection,
            // and the answer comes back through OnConnectionClick with a flag that decides between
            // the video and a message.
            engine::Ref<UGUINetworkedButton> button(playOnButton.get());
            playOnButton->onClick().AddListener([button] {
                if (button) button->CheckConnectivity();
            });
            playOnButton->OnConnectionClick = [self](bool connected) {
                if (self) self->OnPlayOnPressedAd(connected);
            };
        }
        // Subscribes before any video can be started, so its result finds this popup listening.
        Observe(true);
        // With no video loaded yet the button shows its waiting state, and Update lifts it once
        // one is ready.
        if (!VideoReady() && playOnButton) {
            playOnButton->WaitingStatus(true);
            waitingForVideo_ = true;
        }
        if (coinAnim) coinAnim->gameObject().SetActive(false);
        if (gemAnim) gemAnim->gameObject().SetActive(false);
    } else {
        payWithCurrency(PopupType::gems, gemPrice, gemSprite);
        if (gemAnim) {
            gemAnim->gameObject().SetActive(true);
            gemAnim->Create();
        }
        if (coinAnim) coinAnim->gameObject().SetActive(false);
    }

    // Read only now, since each of the three branches above has set initdAsType for this offer.
    const bool ad = initdAsType == PopupType::ad;
    SetShown(playOnAdGroup, ad);
    SetShown(playOnCostGroup, !ad);
    if (playOnCostText) playOnCostText->SetText(std::to_string(ad ? 0 : currencyCost));
}

// ---- paying ----

void CVNDontGiveUpPopup::OnPlayPressedCurrency() {
    Player* player = App::Player();
    if (!player) return;
    // A balance equal to the price is enough: with a price of 50, 50 credits pass and 49 open the
    // store.
    if (initdAsType == PopupType::coins && engine::Decimal(currencyCost) > player->credits) {
        OpenStore();
        return;
    }
    if (initdAsType == PopupType::gems && player->gems < currencyCost) {
        // The focus has to be set before the store opens, so that it is in place when the store is
        // initialised. The coin path leaves it alone.
        GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
        OpenStore();
        return;
    }
    if (initdAsType == PopupType::gems) {
        // Gems are taken by adding a negative amount, and the notification then tells the gem
        // displays to refresh.
        player->AddGems(-currencyCost, kSource, "");
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(this, "GemStatViewUpdate");
    } else if (initdAsType == PopupType::coins) {
        // The debit can still refuse after the balance test above. Going on without checking its
        // result would give the retry away.
        if (!CurrencyController::DebitBalance(engine::Decimal(currencyCost), kSource, nullptr, false)) {
            OpenStore();
            return;
        }
    } else {
        // A video offer must not get a free retry through this handler.
        return;
    }
    RetryRound();
}

void CVNDontGiveUpPopup::OnPlayOnPressedAd(bool connected) {
    // Blocks further taps while the attempt runs. Every failure below goes through ShowMessage,
    // which makes the button usable again.
    SetPlayOnUsable(false);
    const std::string tryAgain = Localization::Localize("try_again_later_upper", "TRY AGAIN LATER");
    const std::string unavailable = Localization::Localize("unavailable_upper", "UNAVAILABLE");
    const std::string noVideos = Localization::Localize("no_videos_explanation", "Sorry, no videos available at this time.");
    if (!connected) {
        ShowMessage(Localization::Localize("internet_required_upper", "INTERNET REQUIRED"),
                    Localization::Localize("connection_required_explanation",
                                           "Sorry, internet connection required.\n\nPlease make sure you are connected "
                                           "to the internet and try again!"),
                    tryAgain);
        return;
    }
    // Asked again here, as the video that was ready at set-up may be gone by the time of the tap.
    if (!VideoReady()) {
        ShowMessage(unavailable, noVideos, tryAgain);
        return;
    }
    AdsUIController* ads = AdsUIController::Instance();
    // Records whether a video really started. OnVideoResponse ignores results while this is false,
    // so videos shown by other screens do not pay for a retry.
    videoUnderWay_ = ads && ads->ShowIncentivizedVideo(AdEntryTag::rewarded_popup_button, false);
    if (!videoUnderWay_) ShowMessage(unavailable, noVideos, tryAgain);
}

void CVNDontGiveUpPopup::OnVideoResponse(const Notification& notification) {
    // Only the video this popup started pays here, and only once.
    if (!videoUnderWay_) return;
    videoUnderWay_ = false;
    if (VideoResultFlag(notification, "success")) {
        RetryRound();
        return;
    }
    ShowMessage(Localization::Localize("incomplete_upper", "INCOMPLETE"),
                Localization::Localize("kvfreehintpopup_message", "Sorry, you must complete video to receive coins."),
                Localization::Localize("ok_upper", "OKAY"));
}

void CVNDontGiveUpPopup::ShowMessage(const std::string& title, const std::string& message, const std::string& button) {
    engine::Ref<CVNDontGiveUpPopup> self(this);
    // Runs when the message closes, or at once when no message could be shown; without that second
    // case play-on would stay disabled.
    auto usable = [self] {
        if (self) self->SetPlayOnUsable(true);
    };
    KVMessagePopup* popup = MetaGameBehavior::Current().ShowUGUIFlyOut<KVMessagePopup>(false);
    if (!popup) {
        usable();
        return;
    }
    popup->SetupMessage(title, message, {true, false}, {button, "NULL"}, false, {[] { return true; }},
                        engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, usable, false);
}

// Reached only after a completed payment or video. The controller receives the payment kind as a
// number (ad 1, coins 2, gems 3), so renumbering PopupType changes what it is told.
void CVNDontGiveUpPopup::RetryRound() {
    CPlayerPrefs::SetInt(CVNEcon::kLifetimeRetrysKey, CPlayerPrefs::GetInt(CVNEcon::kLifetimeRetrysKey, 0) + 1);
    CPlayerPrefs::Save();
    if (CVNGameplayController* game = CVNGameplayController::Instance()) game->ClearAllXs(static_cast<int>(initdAsType));
    Close();
}

// Declining has to be reported too: the controller gets either this call or ClearAllXs from the
// popup's two outcomes.
void CVNDontGiveUpPopup::OnEndRoundPressed() {
    if (CVNGameplayController* game = CVNGameplayController::Instance()) game->DontClearAllXs();
    Close();
}

// Stops listening and forgets a running video first, so a late result cannot retry a round whose
// offer is already closed.
void CVNDontGiveUpPopup::Close() {
    Observe(false);
    videoUnderWay_ = false;
    MXRWindow::CloseWindow(&gameObject());
}

// ---- the template ----
// One card over the popups' veil: the banner, the first-use picture of three
// X's with its spacers, the description, the green play-on button (a video
// look or a price look) and END ROUND; the balance the price is paid from sits
// above the card.

namespace {

using WidgetStyle::Hex;

constexpr unsigned kBannerRed = 0xD2384B;
constexpr unsigned kEndRoundGrey = 0x8C84A8;
constexpr const char* kXSign = "game/Corvane/UI/x_sign";

// Sets minimum and preferred height alike, because the stack controls its children's heights
// without stretching them; the minimum keeps a row from being squeezed.
engine::LayoutElement& Tall(engine::GameObject& go, float height) {
    auto& element = go.AddComponent<engine::LayoutElement>();
    element.SetPreferredHeight(height);
    element.SetMinHeight(height);
    return element;
}

}  // namespace

// Builds the widgets once and hands them to the popup's fields. Prices, description and visible
// look are provisional here, since SetUp replaces them on enable.
void CVNDontGiveUpPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1060}, {0, -60}, Localization::Localize("cvn_dont_give_up_upper", "DON'T GIVE UP!"), Hex(kBannerRed),
        700);
    auto& popup = root.AddComponent<CVNDontGiveUpPopup>();

    // The body between the banner and the buttons stacks its shown rows in the middle.
    engine::GameObject& body = WidgetStyle::Child(card, "Body");
    // Stretched over the card and then reduced: 900 by 1060 less 80 and 480 leaves 820 by 580. All
    // four rows need 20 + 190 + 30 + 220 plus three gaps of 10, which is 490, so the first-use
    // layout fits.
    WidgetStyle::Place(body, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 120}, {-80, -480});
    auto& stack = body.AddComponent<engine::VerticalLayoutGroup>();
    stack.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    stack.SetSpacing(10);
    stack.SetChildControlWidth(true);
    stack.SetChildControlHeight(true);
    stack.SetChildForceExpandWidth(true);
    stack.SetChildForceExpandHeight(false);

    engine::GameObject& padTop = WidgetStyle::Child(body, "FtuxPadTop");
    Tall(padTop, 20);
    engine::GameObject& xs = WidgetStyle::Child(body, "ftuxXsGroup");
    Tall(xs, 190);
    for (int i = 0; i < 3; ++i) {
        // Offsets are -200, 0 and 200, so signs 180 wide stand 20 apart around the middle.
        engine::GameObject& sign = WidgetStyle::At(xs, "X" + std::to_string(i + 1), {0.5f, 0.5f},
                                                   {static_cast<float>(i - 1) * 200, 0}, {180, 180});
        engine::Image& image = WidgetStyle::ShapeImage(sign, kXSign, engine::Color::white());
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
    }
    engine::GameObject& padMid = WidgetStyle::Child(body, "FtuxPadMiddle");
    Tall(padMid, 30);
    engine::GameObject& descGo = WidgetStyle::Child(body, "descText");
    Tall(descGo, 220);
    engine::Text& desc = AdWindowWidgets::Body(descGo, "", 54);
    popup.descText = &desc;
    popup.ftuxXsGroup = &xs;
    // The spacers are hidden together with the X's on later offers, which lets the description
    // move to the middle of the body.
    popup.ftuxLayoutPadding = {&padTop, &padMid};

    // ---- play on ----
    engine::GameObject& playGo = WidgetStyle::Child(card, "playOnButton");
    WidgetStyle::Place(playGo, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 290}, {640, 160});
    engine::Image& face = WidgetStyle::PillImage(playGo, Hex(0x3FB56B), 160);
    auto& play = playGo.AddComponent<UGUINetworkedButton>();
    // The popup decides per variant what a tap does.
    play.behaveAsNormalButton = true;
    play.SetTargetGraphic(&face);
    popup.playOnButton = &play;

    // Both looks fill the same button and would overlap, so SetUp shows exactly one of them.
    engine::GameObject& adGroup = WidgetStyle::Child(playGo, "playOnAdGroup");
    WidgetStyle::Stretch(adGroup);
    engine::GameObject& video = WidgetStyle::At(adGroup, "VideoIcon", {0.5f, 0.5f}, {-190, 0}, {100, 100});
    WidgetStyle::ShapeImage(video, "shape/circle", engine::Color::white()).SetRaycastTarget(false);
    WidgetStyle::Label(video, "Play", "\u25B6", 50, Hex(0x2E9E5B));
    engine::GameObject& adWord = WidgetStyle::At(adGroup, "Caption", {0.5f, 0.5f}, {60, 0}, {360, 120});
    WidgetStyle::Label(adWord, "Text", Localization::Localize("play_on_upper", "PLAY ON"), 64);
    popup.playOnAdGroup = &adGroup;

    engine::GameObject& costGroup = WidgetStyle::Child(playGo, "playOnCostGroup");
    WidgetStyle::Stretch(costGroup);
    engine::GameObject& costWord = WidgetStyle::At(costGroup, "Caption", {0.5f, 0.5f}, {-110, 0}, {340, 120});
    WidgetStyle::Label(costWord, "Text", Localization::Localize("play_on_upper", "PLAY ON"), 64);
    engine::GameObject& pill = WidgetStyle::At(costGroup, "Price", {0.5f, 0.5f}, {170, 0}, {210, 104});
    WidgetStyle::PillImage(pill, Hex(0x2A8A4F), 104).SetRaycastTarget(false);
    engine::GameObject& iconGo = WidgetStyle::At(pill, "currencyCostImage", {0.5f, 0.5f}, {-58, 0}, {76, 76});
    engine::Image& icon = WidgetStyle::ShapeImage(iconGo, "shape/coin", engine::Color::white());
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    engine::GameObject& costGo = WidgetStyle::At(pill, "playOnCostText", {0.5f, 0.5f}, {30, 0}, {110, 90});
    popup.playOnCostText = &WidgetStyle::Label(costGo, "Text", "50", 54);
    popup.currencyCostImage = &icon;
    popup.playOnCostGroup = &costGroup;
    adGroup.SetActive(false);

    // ---- end round ----
    engine::Button& end = WidgetStyle::PopupButton(card, "endRoundButton", "Text",
                                                   Localization::Localize("end_round_upper", "END ROUND"), 110,
                                                   {520, 120}, 52);
    if (auto* endFace = end.gameObject().GetComponent<engine::Image>()) endFace->SetColor(Hex(kEndRoundGrey));
    popup.endRoundButton = &end;

    // ---- the balances, above the card ----
    engine::GameObject& coins = WidgetStyle::At(root, "coinAnim", {0.5f, 1}, {0, -240}, {320, 100});
    auto& coinView = coins.AddComponent<CoinCurrencyCollectAnimationInstantiator>();
    coinView.SetEnabledByDefault(false);
    coinView.anchorOverride = Anchor::none;
    coinView.useNewAnchorsAndStatViews = true;
    coins.SetActive(false);
    popup.coinAnim = &coinView;
    engine::GameObject& gems = WidgetStyle::At(root, "gemAnim", {0.5f, 1}, {0, -240}, {320, 100});
    auto& gemView = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemView.SetEnabledByDefault(false);
    gemView.anchorOverride = Anchor::none;
    gemView.useNewAnchorsAndStatViews = true;
    gems.SetActive(false);
    popup.gemAnim = &gemView;
}
