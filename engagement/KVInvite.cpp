/*
 * Builds and runs the two invite windows: KVInvite, and KVInviteV2 with tier chests, a friend-code
 * entry and a message section on top. SetStatus is the switch both work by: it hides the sections
 * and opens the one for the status, and the share buttons, the chest sequence and the answer to a
 * code lead back to it. KVInviteManager holds the counts and pays the rewards; the windows read an
 * amount first, have it paid, and then animate the balance up to its new value. Callbacks that may
 * outlive a window hold a Ref to it and test it before use.
 */
#include "engagement/KVInvite.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/Localization.h"
#include "core/persistence/CurrencyController.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/KVDailyBonusManager.h"
#include "engagement/KVInviteManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyStatView.h"

namespace {

// Returns a reference that is good in either case: without an economy it is a static set of
// default values, so callers need no null test and the windows show the default numbers.
const GameEcon& Econ() {
    static const GameEcon defaults;
    const GameEcon* econ = App::getGameEcon();
    return econ ? *econ : defaults;
}

// A missing configuration gives an empty name, which leaves a gap in the texts where the name
// would stand.
std::string GameName() {
    AppConfigs* configs = App::Configuration();
    return configs && configs->appConfig ? configs->appConfig->gameName : std::string();
}

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes. The text is changed byte by byte: "ab12c"
    // becomes "AB12C".
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// The chest pictures of scripts/content/make_invite_art.py: the closed and the open chest of each tier.
constexpr const char* kArtFolder = "UI/Invites/";
std::vector<std::string> ChestPictures(const char* tier) {
    // Closed first, open second. ChestSequence pairs these with chestImages by index, so both
    // lists must keep this order.
    return {std::string(kArtFolder) + "chest_" + tier + "_closed", std::string(kArtFolder) + "chest_" + tier + "_open"};
}

}  // namespace

// ---- KVInvite ----

void KVInvite::Awake() {
    MXRWindow::Awake();
    const GameEcon& econ = Econ();
    m_eachReward = econ.FInviterCoinsReward;
    // BuildSections leaves these labels empty; they are filled when the window wakes, from the
    // economy of that moment.
    if (m_eachRewordTxt) m_eachRewordTxt->SetText(std::to_string(econ.FInviterCoinsReward));
    if (m_text_info) m_text_info->SetText(engine::Format(Localization::Localize("invite_info", ""), GameName()));
    if (m_sentTextInfoTxt)
        m_sentTextInfoTxt->SetText(engine::Format(
            Localization::Localize("invite_sent_info",
                                   "Receive your reward when your friend downloads {0} from your link and plays {1} "
                                   "levels!"),
            GameName(), econ.FInviterLevelComplete));
}

void KVInvite::Start() {
    engine::Ref<KVInvite> self(this);
    // Takes a member pointer so one lambda serves all the buttons. A button the template did not
    // make is skipped, and the token is kept with the button for OnDestroy.
    auto wire = [&](const engine::Ref<engine::Button>& button, void (KVInvite::*handler)()) {
        if (!button) return;
        const int token = button->onClick().AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
        wired_.emplace_back(button.get(), token);
    };
    wire(m_emailBtn, &KVInvite::OnEmailButtonClicked);
    wire(m_textBtn, &KVInvite::OnTextButtonClicked);
    wire(m_moreBtn, &KVInvite::OnMoreButtonClicked);
    wire(m_sentOKBtn, &KVInvite::OnSentOKButtonClicked);
    wire(m_collectBtn, &KVInvite::OnCollectButtonClicked);
}

void KVInvite::OnDestroy() {
    // Takes back the listeners that Start added, before the base class is torn down. Listeners
    // added elsewhere are not in this list and rely on their Ref test.
    for (auto& [button, token] : wired_) {
        engine::Ref<engine::Button> live(button);
        if (live) live->onClick().RemoveListener(token);
    }
    wired_.clear();
    MXRWindow::OnDestroy();
}

void KVInvite::OnDisable() {
    // Stopped before anything else, so no timed step goes on in a hidden window while the next
    // popup comes up.
    StopSequences();
    // A window going with its scene hands nothing on.
    KVDailyBonusManager* bonus = gameObject().markedForDestroy() ? nullptr : KVDailyBonusManager::Instance();
    // The daily bonus follows the invite window when it is hidden. Both the manager must have a
    // bonus ready and the current game must support the popup.
    if (bonus && bonus->CheckAvailable() && MetaGameBehavior::Current().supportsDailyLoginRewardPopup())
        MetaGameBehavior::Current().ShowDailyBonusPopup(true);
    MXRWindow::OnDisable();
}

void KVInvite::HideBaseSections() {
    Show(m_inviteSection, false);
    Show(m_sentSection, false);
    Show(m_collectSection, false);
}

// This window has no section for ENTER or MESSAGE, so both fall back to the invite section and the
// card is not left empty. m_status is set last, so while a section opens it still holds the
// previous status.
void KVInvite::SetStatus(KVInviteStatus status) {
    HideBaseSections();
    switch (status) {
        case KVInviteStatus::INVITE:
        case KVInviteStatus::ENTER:
        case KVInviteStatus::MESSAGE: OpenAndInitInviteSection(); break;
        case KVInviteStatus::SENT: OpenAndInitSentInviteSection(); break;
        case KVInviteStatus::COLLECT: OpenAndInitCollectSection(); break;
    }
    m_status = status;
}

void KVInvite::OpenAndInitInviteSection() { Show(m_inviteSection, true); }

void KVInvite::OpenAndInitSentInviteSection() { Show(m_sentSection, true); }

void KVInvite::OpenAndInitCollectSection() {
    Show(m_collectSection, true);
    // Automatic updates are turned off so that the view does not jump to the new balance as soon
    // as the reward is paid; the flight moves it instead.
    if (coinsAnim && coinsAnim->StatView) coinsAnim->StatView->SetAutoUpdate(false);
    // OnCollectButtonClicked turns the button off, so it has to be turned on again each time the
    // section opens.
    if (m_collectBtn) m_collectBtn->SetInteractable(true);
    KVInviteManager* manager = KVInviteManager::Instance();
    if (m_collectCoinAmoutTxt) m_collectCoinAmoutTxt->SetText(std::to_string(manager ? manager->RewardCoinsCount() : 0));
}

// Runs after the delay that the share handlers set, so the invite is recorded as sent when the
// section appears and not at the tap. If the window is gone by then, nothing is recorded here.
void KVInvite::SetToSentStatus() {
    SetStatus(KVInviteStatus::SENT);
    KVInviteManager::SetInviteSent(true);
}

void KVInvite::OnEmailButtonClicked() {
    if (KVInviteManager* manager = KVInviteManager::Instance()) manager->SendEmail();
    engine::Ref<KVInvite> self(this);
    // The result of the share is not looked at: the sent section follows after kSentDelay whether
    // or not the player finished the message. The text, more and WhatsApp handlers that use this
    // delay work the same way.
    Invoke([self] { if (self) self->SetToSentStatus(); }, kSentDelay);
}

void KVInvite::OnTextButtonClicked() {
    if (KVInviteManager* manager = KVInviteManager::Instance()) manager->SendText();
    engine::Ref<KVInvite> self(this);
    Invoke([self] { if (self) self->SetToSentStatus(); }, kSentDelay);
}

void KVInvite::OnMoreButtonClicked() {
    if (KVInviteManager* manager = KVInviteManager::Instance()) manager->ShareMore();
    engine::Ref<KVInvite> self(this);
    Invoke([self] { if (self) self->SetToSentStatus(); }, kSentDelay);
}

void KVInvite::OnSentOKButtonClicked() { CloseWindow(); }

void KVInvite::Close() { CloseWindow(); }

void KVInvite::OnCollectButtonClicked() {
    // Off before the reward is paid, so a second tap during the flight cannot ask for it again.
    if (m_collectBtn) m_collectBtn->SetInteractable(false);
    KVInviteManager* manager = KVInviteManager::Instance();
    // Read before the reward is paid, so the flight uses the amount as it stood at the tap,
    // whatever paying does to the count.
    const int amount = manager ? manager->RewardCoinsCount() : 0;
    if (manager) manager->RewardInviteSuccessfull();
    if (!coinsAnim) return;
    engine::Ref<KVInvite> self(this);
    // Set before Play, so the end of the flight finds it; this is what closes the window after a
    // collect.
    coinsAnim->OnCompleteCallback = [self] {
        if (self) self->CloseWindow();
    };
    const engine::Decimal balance = CurrencyController::GetBalance();
    // The reward is already in the balance. With 300 coins paid and a balance of 2300, the view
    // counts from 2000 to 2300.
    coinsAnim->Play(balance - engine::Decimal(amount), balance, -1, -1, true);
}

void KVInvite::Register() {
    engine::TypeRegistry::Register<KVInvite>("KVInvite");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        namespace W = EngagementWidgets;
        engine::GameObject& card = WidgetStyle::PopupCard(
            root, {920, 1140}, {0, 0}, Localization::Localize("invite_friends_upper", "INVITE FRIENDS"),
            WidgetStyle::Hex(W::kBlue), 640);
        // The component comes before the sections, because BuildSections stores each widget it
        // makes in it.
        auto& window = root.AddComponent<KVInvite>();
        BuildSections(card, window, false);
    });
}

// The sections on the card. V1 stacks its three share buttons; V2 puts four in two rows
// under the tier progress.
void KVInvite::BuildSections(engine::GameObject& card, KVInvite& window, bool v2) {
    namespace W = EngagementWidgets;
    using WidgetStyle::Hex;
    const GameEcon& econ = Econ();
    // Heights below the banner: the V2 card keeps its top for the tier progress.
    const float each = v2 ? 375 : 50, amount = v2 ? 490 : 175, info = v2 ? 610 : 320;

    engine::GameObject& invite = W::Group(card, "InviteSection");
    window.m_inviteSection = &invite;
    W::Paragraph(invite, "EachTitle", Localization::Localize("invite_each_friend_upper", "FOR EVERY FRIEND WHO PLAYS"),
                 each, {820, 60}, 40, W::kBlue, true);
    window.m_eachRewordTxt = &W::CoinAmount(invite, "EachReward", "EachRewardText", amount);
    // The text stays empty here because each window fills it differently in its Awake: KVInvite
    // with the invite text, KVInviteV2 with the level condition.
    window.m_text_info =
        &W::Paragraph(invite, "InfoText", "", info, {820, v2 ? 80.0f : 110.0f}, v2 ? 36 : 42, v2 ? W::kMuted : W::kInk);
    if (!v2) {
        window.m_emailBtn = &W::Pill<engine::Button>(invite, "EmailButton", "E-MAIL", 470, {620, 120}, W::kBlue);
        window.m_textBtn = &W::Pill<engine::Button>(invite, "TextButton", "SMS", 610, {620, 120}, W::kGreen);
        window.m_moreBtn = &W::Pill<engine::Button>(invite, "MoreButton", "SHARE", 750, {620, 120}, 0x8A5CD6);
        // Made for the first window only; KVInviteV2 shows the same sentence in m_text_info.
        W::Paragraph(invite, "FinePrint",
                     engine::Format(Localization::Localize("inviter_v2_invitewin_fineprint",
                                                           "Friend must complete {0} levels for your reward"),
                                    econ.FInviterLevelComplete),
                     860, {800, 60}, 32, W::kMuted);
    }

    engine::GameObject& sent = W::Group(card, "SentSection");
    window.m_sentSection = &sent;
    engine::GameObject& tick = WidgetStyle::At(sent, "Tick", {0.5f, 1}, {0, -220}, {180, 180});
    WidgetStyle::ShapeImage(tick, "shape/circle", Hex(W::kGreen)).SetRaycastTarget(false);
    WidgetStyle::Label(tick, "Mark", "\u2713", 110);
    W::Paragraph(sent, "SentTitle", Localization::Localize("invite_sent_upper", "INVITE SENT!"), 380, {820, 80}, 60,
                 W::kBlue, true);
    window.m_sentTextInfoTxt = &W::Paragraph(sent, "SentText", "", 530, {800, 220}, 42);
    window.m_sentOKBtn = &W::Pill<engine::Button>(sent, "SentOKButton", Localization::Localize("ok_upper", "OK"),
                                                   v2 ? 800 : 780, {560, 130}, W::kGreen);
    // Only the invite section starts visible. The others wait for SetStatus, which shows one
    // section at a time.
    sent.SetActive(false);

    engine::GameObject& collect = W::Group(card, "CollectSection");
    window.m_collectSection = &collect;
    W::Paragraph(collect, "CollectTitle", Localization::Localize("invite_collect_upper", "YOUR FRIENDS ARE PLAYING!"),
                 200, {820, 80}, 52, W::kBlue, true);
    W::Paragraph(collect, "CollectText",
                 Localization::Localize("invite_collect_text", "Here are your coins for the friends who joined you:"),
                 320, {800, 130}, 42);
    window.m_collectCoinAmoutTxt = &W::CoinAmount(collect, "CollectAmount", "CollectAmountText", 480);
    window.m_collectBtn = &W::Pill<engine::Button>(collect, "CollectButton",
                                                    Localization::Localize("collect_upper", "COLLECT"), v2 ? 800 : 720,
                                                    {560, 130}, W::kGreen);
    collect.SetActive(false);

    engine::Button& close = WidgetStyle::PopupCloseButton(card);
    engine::Ref<KVInvite> self(&window);
    close.onClick().AddListener([self] {
        if (self) self->Close();
    });

    // The coin view the collected coins fly into.
    engine::GameObject& fly = WidgetStyle::Child(card.transform().parent()->gameObject(), "GridCoinCollectAnimationInstantiator");
    // Anchored to the top left corner of the card's parent, 20 to the right and 65 down. As it is
    // not part of a section, it stays in place when SetStatus switches them.
    WidgetStyle::Place(fly, {0, 1}, {0, 1}, {0.5f, 0.5f}, {20, -65}, {0, 0});
    // Off while the component is added, so SetEnabledByDefault has been applied by the time the
    // object is switched on.
    fly.SetActive(false);
    auto& coins = fly.AddComponent<GridCoinCollectAnimationInstantiator>();
    coins.SetEnabledByDefault(false);
    fly.SetActive(true);
    window.coinsAnim = &coins;
}

// ---- KVInviteV2 ----

void KVInviteV2::Awake() {
    // Calls MXRWindow::Awake and passes over KVInvite::Awake, since the same labels get other
    // texts here. Anything added to KVInvite::Awake that this window needs too must be added here
    // as well.
    MXRWindow::Awake();
    const GameEcon& econ = Econ();
    m_eachReward = econ.FInviterCoinsReward;
    if (m_eachRewordTxt) m_eachRewordTxt->SetText(std::to_string(econ.FInviterCoinsReward));
    if (m_text_info)
        m_text_info->SetText(engine::Format(
            Localization::Localize("inviter_v2_invitewin_fineprint", "Friend must complete {0} levels for your reward"),
            econ.FInviterLevelComplete));
    if (m_sentTextInfoTxt)
        m_sentTextInfoTxt->SetText(engine::Format(
            Localization::Localize("inviter_v2_sent_text",
                                   "Receive your reward when your friend downloads {0} from your link or enters your "
                                   "friend code and plays {1} levels!"),
            GameName(), econ.FInviterLevelComplete));
    // The resting place is noted before any shift. UpdateInputPos works from it each time, so the
    // offset for a focused field cannot add up.
    if (m_enterCodeSection) enterCodePosition = m_enterCodeSection->transform().localPosition();
    engine::Ref<KVInviteV2> self(this);
    // From here on come the controls that only this window has; the share buttons it has in common
    // with KVInvite are wired in KVInvite::Start.
    if (m_enterFriendCode)
        m_enterFriendCode->onClick().AddListener([self] {
            if (self) self->OnEnterInviteCodeClick();
        });
    if (m_whatsAppBtn)
        m_whatsAppBtn->onClick().AddListener([self] {
            if (self) self->OnWhatsAppClick();
        });
    if (m_enterCodeButton)
        m_enterCodeButton->onClick().AddListener([self] {
            if (self) self->OnEnterCodeButtonClicked();
        });
    if (m_enterCodeSection) {
        // The section follows the field's focus by polling: UpdateInputPos is handed to the
        // skipper as its work, and the skipper sits on the section it moves.
        auto& skipper = m_enterCodeSection->AddComponent<FrameSkipper>();
        skipper.framesToSkip = 5;
        skipper.updateLogic = [self] {
            if (self) self->UpdateInputPos();
        };
    }
    // The two events have separate jobs: the change event keeps the visible text in capitals while
    // the player types, and the end of the edit stores the code in InviteCode and decides whether
    // the button can be used.
    if (m_enterCodeInput) {
        m_enterCodeInput->onEndEdit().AddListener([self](const std::string& value) {
            if (self) self->OnCodeInputEndEdit(value);
        });
        m_enterCodeInput->onValueChanged().AddListener([self](const std::string& value) {
            if (self) self->OnCodeValueInputChanged(value);
        });
    }
}

void KVInviteV2::SetStatus(KVInviteStatus status) {
    // The helper hides the three sections shared with KVInvite; the two that exist only here must
    // be hidden as well, or they would stay up under the next one.
    HideBaseSections();
    Show(m_enterCodeSection, false);
    Show(m_MessageSection, false);
    switch (status) {
        case KVInviteStatus::INVITE: OpenAndInitInviteSection(); break;
        case KVInviteStatus::SENT: OpenAndInitSentInviteSection(); break;
        case KVInviteStatus::COLLECT: OpenAndInitCollectSection(); break;
        case KVInviteStatus::ENTER: OpenAndInitEnterSection(); break;
        case KVInviteStatus::MESSAGE: Show(m_MessageSection, true); break;
    }
    m_status = status;
}

// Redraws the whole tier progress from the manager and, if a reward is waiting, arms the chest
// sequence. ChestSequence ends by setting INVITE, which leads back here, so when several tiers
// have been reached their chests open one after another until no reward is left.
void KVInviteV2::OpenAndInitInviteSection() {
    // A redraw takes the chest back to its start.
    StopSequences();
    Show(m_inviteSection, true);
    Show(chestGO, false);
    const bool whatsApp = KVInviteManager::IsWhatsAppInstalled;
    // The WhatsApp and e-mail buttons are built at the same place on the card, so exactly one of
    // them is shown.
    if (m_whatsAppBtn) m_whatsAppBtn->gameObject().SetActive(whatsApp);
    if (m_emailBtn) m_emailBtn->gameObject().SetActive(!whatsApp);
    KVInviteManager* manager = KVInviteManager::Instance();
    if (!manager) return;
    const int collected = manager->InvitesCollected();
    const int target = manager->NextTargetTierInvites();
    if (m_invitesProggression)
        m_invitesProggression->SetValueWithoutNotify(static_cast<float>(collected) /
                                                     static_cast<float>(std::max(1, Econ().FInviter_GO_I)));
    if (m_textRewardChest)
        m_textRewardChest->SetText(engine::Format(
            Localization::Localize("inviter_v2_invitewin_progress", "Invite {0} more people to open the next Reward Chest"),
            std::max(0, target - collected)));
    const int tier = static_cast<int>(manager->NextTier());
    // The index is the tier: 0 bronze, 1 silver, 2 gold. Chests below the next tier are hidden,
    // and the counter stands under the next one alone. With silver next, bronze is gone, silver
    // and gold remain, and the counter is under silver.
    for (size_t i = 0; i < progressChestGO.size(); ++i) Show(progressChestGO[i], static_cast<int>(i) >= tier);
    for (size_t i = 0; i < progressChestText.size(); ++i) {
        if (!progressChestText[i]) continue;
        progressChestText[i]->gameObject().SetActive(static_cast<int>(i) == tier);
        if (static_cast<int>(i) == tier) progressChestText[i]->SetText(engine::Format("{0}/{1}", collected, target));
    }
    // The sequence starts with the window's next frame: a window opened behind others waits until it shows.
    if (manager->TierRewardAvailable()) chestRunning_ = chestPending_ = true;
}

void KVInviteV2::Update() {
    if (!chestPending_) return;
    // Cleared before the start, so one arming starts one sequence even though Update runs again
    // every frame.
    chestPending_ = false;
    chestRoutine_ = StartRoutine(ChestSequence());
    // chestRunning_ was set when the sequence was armed, so it must be taken back if no routine
    // started.
    if (!chestRoutine_) chestRunning_ = false;
}

// Grows the chest out of the progress bar, opens it, has the tier's reward paid and redraws the
// section. The payment comes after the opening: a sequence stopped before that has collected
// nothing, so the next redraw can arm it again if the reward is still available.
engine::Routine KVInviteV2::ChestSequence() {
    KVInviteManager* manager = KVInviteManager::Instance();
    if (!manager || !chestGO) {
        // Both marks are cleared on this early way out too, so no ended routine is left for
        // StopSequences to stop.
        chestRunning_ = false;
        chestRoutine_ = {};
        co_return;
    }
    const int tier = static_cast<int>(manager->NextTier());
    const std::vector<std::string>& pictures =
        tier == 0 ? bronzeChestTextures : tier == 1 ? silverChestTextures : goldChestTextures;
    // Stops at the shorter of the two lists, so a missing picture leaves its image as it was.
    for (size_t i = 0; i < chestImages.size() && i < pictures.size(); ++i)
        if (chestImages[i]) chestImages[i]->SetTexture(engine::render::SpriteCache::Default().Get(pictures[i])->texture);
    engine::Transform& chest = chestGO->transform();
    if (static_cast<size_t>(tier) < progressChestGO.size() && progressChestGO[tier]) {
        // The big chest starts at the world position of the small one, which is hidden at the same
        // moment, so the small chest seems to grow into the big one.
        chest.SetPosition(progressChestGO[tier]->transform().position());
        progressChestGO[tier]->SetActive(false);
    }
    chestGO->SetActive(true);
    Show(closedChest, true);
    Show(openedChest, false);
    chest.SetLocalScale({CHEST_SCALE_0, CHEST_SCALE_0, 0});
    engine::tween::Scale(chest, engine::Vector3{1, 1, 1}, CHEST_SCALE_DURATION);
    // Moves to local zero, which is the position of the holder in the middle of the card. Scale
    // and move run side by side for the same time, so the one wait below covers both.
    engine::tween::LocalMove(chest, engine::Vector3{0, 0, 0}, CHEST_SCALE_DURATION);
    co_await engine::Seconds{CHEST_SCALE_DURATION};

    Show(closedChest, false);
    Show(openedChest, true);
    co_await engine::Seconds{1.0};

    // Fetched again, because the manager may have gone during the waits above.
    manager = KVInviteManager::Instance();
    if (manager) {
        // Read before collecting: afterwards the next tier can be another one with a different
        // reward.
        const int reward = manager->NextTargetTierReward();
        manager->CollectNextTierReward();
        if (chestCoinAnim) {
            const engine::Decimal balance = CurrencyController::GetBalance();
            chestCoinAnim->Play(static_cast<int>((balance - engine::Decimal(reward)).ToDouble()), balance, -1, -1);
        }
    }
    co_await engine::Seconds{CHEST_SCALE_DELAY};
    // Both marks are cleared before SetStatus. It leads to OpenAndInitInviteSection and
    // StopSequences, which would otherwise stop the very routine that is running here.
    chestRunning_ = false;
    chestRoutine_ = {};
    SetStatus(KVInviteStatus::INVITE);
}

void KVInviteV2::StopSequences() {
    // Covers a running sequence and one that is armed but not started; clearing chestPending_
    // keeps Update from starting it after the stop.
    if (chestRoutine_) StopRoutine(chestRoutine_);
    chestRoutine_ = {};
    chestRunning_ = chestPending_ = false;
}

void KVInviteV2::OpenAndInitEnterSection() {
    // The stored code and the visible text are cleared together, so an earlier code cannot be sent
    // from an empty field.
    InviteCode.clear();
    if (m_enterCodeInput) m_enterCodeInput->SetTextWithoutNotify("");
    Show(m_enterCodeSection, true);
}

void KVInviteV2::OnCodeValueInputChanged(const std::string& value) {
    // Set without notifying, because a normal change would raise this same event again. Capitals
    // appear as the player types: "abc" shows as "ABC".
    if (!value.empty() && m_enterCodeInput) m_enterCodeInput->SetTextWithoutNotify(Upper(value));
}

void KVInviteV2::OnCodeInputEndEdit(const std::string& value) {
    // Off first, so an empty entry leaves the button off. InviteCode is replaced only by a
    // non-empty entry.
    if (m_enterCodeButton) m_enterCodeButton->SetInteractable(false);
    if (value.empty()) return;
    if (m_enterCodeButton) m_enterCodeButton->SetInteractable(true);
    InviteCode = Upper(value);
}

void KVInviteV2::UpdateInputPos() {
    // Nothing is moved while the section is hidden.
    if (!m_enterCodeSection || !m_enterCodeSection->activeSelf()) return;
    engine::Vector3 position = enterCodePosition;
    // With focus the section sits at its resting place plus m_inputOffset; without focus the same
    // calculation returns it to the resting place.
    if (m_enterCodeInput && m_enterCodeInput->isFocused()) {
        position.x += m_inputOffset.x;
        position.y += m_inputOffset.y;
        position.z += m_inputOffset.z;
    }
    m_enterCodeSection->transform().SetLocalPosition(position);
}

void KVInviteV2::OnEnterCodeButtonClicked() {
    // The button being on does not prove there is a code: an answer turns it on again, and opening
    // the section clears InviteCode.
    if (InviteCode.empty()) return;
    // Off while the request is under way, so the code is not sent twice; OnEnterCodeResponse turns
    // it on again.
    if (m_enterCodeButton) m_enterCodeButton->SetInteractable(false);
    if (KVInviteManager::isInvited()) {
        // A player already invited gets the answer here without a request. The word is the one
        // that OnEnterCodeResponse looks for.
        OnEnterCodeResponse("exist");
        return;
    }
    KVInviteManager* manager = KVInviteManager::Instance();
    if (!manager) return;
    engine::Ref<KVInviteV2> self(this);
    manager->SentInviteCode(Upper(InviteCode), [self](const std::string& answer) {
        if (self) self->OnEnterCodeResponse(answer);
    });
}

// Sorts the answer by the words in it. "success" is looked for first and wins over "exist"; text
// with neither, an empty answer included, is shown as an invalid code.
void KVInviteV2::OnEnterCodeResponse(const std::string& answer) {
    if (m_enterCodeButton) m_enterCodeButton->SetInteractable(true);
    SetStatus(KVInviteStatus::MESSAGE);
    const int levels = Econ().FInviterLevelComplete;
    // The success title is switched through its parent, the group the template makes for it, while
    // the error title is switched by itself.
    engine::GameObject* titleParent =
        m_MessageTitleText ? &m_MessageTitleText->transform().parent()->gameObject() : nullptr;
    if (answer.find("success") != std::string::npos) {
        // Both branches must set the error title's visibility, because the message button reads it
        // to choose the next section. Left on from an earlier refusal, it would send the player
        // back to the code entry after a success.
        if (m_ErrorTitleText) m_ErrorTitleText->gameObject().SetActive(false);
        if (titleParent) titleParent->SetActive(true);
        Show(m_MessageCloseButton, true);
        if (m_MessageTitleText) m_MessageTitleText->SetText(Localization::Localize("congrats_upper", "CONGRATULATIONS!"));
        if (m_MessageSectionText)
            m_MessageSectionText->SetText(engine::Format(
                Localization::Localize("inviter_v2_valid_text",
                                       "Your friend will be credited for your install after you complete {0} levels!"),
                levels));
        if (m_MessageSectionButton)
            if (auto* label = m_MessageSectionButton->GetComponentInChildren<engine::Text>())
                label->SetText(Localization::Localize("continue_upper", ""));
        return;
    }
    if (m_ErrorTitleText) m_ErrorTitleText->gameObject().SetActive(true);
    if (titleParent) titleParent->SetActive(false);
    Show(m_MessageCloseButton, false);
    const bool exists = answer.find("exist") != std::string::npos;
    if (m_ErrorTitleText)
        m_ErrorTitleText->SetText(exists ? Localization::Localize("inviter_v2_already_entered", "ALREADY ENTERED")
                                         : Localization::Localize("inviter_v2_invalid_title", "INVALID CODE"));
    if (m_MessageSectionText)
        m_MessageSectionText->SetText(
            exists ? Localization::Localize("inviter_v2_duplicate_code_text",
                                            "A valid friend code has already been entered. Only one friend code can be "
                                            "entered.")
                   : Localization::Localize("inviter_v2_invalid_text",
                                            "Seems like the friend code you entered is invalid. Please check and try "
                                            "again."));
    if (m_MessageSectionButton)
        if (auto* label = m_MessageSectionButton->GetComponentInChildren<engine::Text>())
            label->SetText(Localization::Localize("ok_upper", ""));
}

// Copies to the clipboard and stays on the invite section; unlike KVInvite's version it does not
// go on to the sent section.
void KVInviteV2::OnMoreButtonClicked() {
    if (KVInviteManager* manager = KVInviteManager::Instance()) manager->CopyToClipboard();
}

void KVInviteV2::OnWhatsAppClick() {
    if (KVInviteManager* manager = KVInviteManager::Instance()) manager->SendWhatsApp();
    engine::Ref<KVInviteV2> self(this);
    Invoke([self] { if (self) self->SetToSentStatus(); }, kSentDelay);
}

void KVInviteV2::Register() {
    engine::TypeRegistry::Register<KVInviteV2>("KVInviteV2");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        namespace W = EngagementWidgets;
        using WidgetStyle::Hex;
        const GameEcon& econ = Econ();
        engine::GameObject& card = WidgetStyle::PopupCard(
            root, {960, 1180}, {0, 0}, Localization::Localize("invite_friends_upper", "INVITE FRIENDS"),
            Hex(W::kBlue), 640);
        auto& window = root.AddComponent<KVInviteV2>();
        // Must come first: it makes the invite section that the next line dereferences and the
        // rest of the progress widgets are put into.
        BuildSections(card, window, true);
        engine::GameObject& invite = *window.m_inviteSection;

        // The tier progress: the text, the bar and the three small chests on it.
        window.m_textRewardChest = &W::Paragraph(invite, "RewardChestText", "", 50, {840, 100}, 40, W::kInk, true);
        engine::GameObject& bar = WidgetStyle::At(invite, "Progression", {0.5f, 1}, {0, -250}, {760, 40});
        {
            WidgetStyle::PillImage(bar, Hex(0xD9D4EE), 40).SetRaycastTarget(false);
            engine::GameObject& area = WidgetStyle::Child(bar, "FillArea");
            // Stretched over the bar with a size of -10, the area is 5 smaller on each side: 750
            // by 30 within the 760 by 40 bar, which fits the fill's 30-high pill.
            WidgetStyle::Place(area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
            engine::GameObject& fill = WidgetStyle::Child(area, "Fill");
            auto& fillRect = WidgetStyle::Place(fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            WidgetStyle::PillImage(fill, Hex(W::kGreen), 30).SetRaycastTarget(false);
            auto& slider = bar.AddComponent<engine::Slider>();
            slider.SetFillRect(&fillRect);
            slider.SetMinValue(0);
            slider.SetMaxValue(1);
            // The slider only displays progress, so the player cannot drag it.
            slider.SetInteractable(false);
            slider.SetValueWithoutNotify(0);
            window.m_invitesProggression = &slider;
        }
        const char* tiers[] = {"bronze", "silver", "gold"};
        const int counts[] = {econ.FInviter_BR_I, econ.FInviter_SI_I, econ.FInviter_GO_I};
        for (int i = 0; i < 3; ++i) {
            // Places each chest along the bar by its share of the gold count, as the bar itself is
            // filled. With 5 invites of 20 the share is 0.25 and x is -380 + 760 * 0.25 = -190. A
            // gold count of zero puts every chest at the right end. The later clamp to 370 keeps
            // the end chests slightly inside: gold at 380 moves to 370.
            const float share = econ.FInviter_GO_I > 0 ? static_cast<float>(counts[i]) / econ.FInviter_GO_I : 1.0f;
            const float x = -380 + 760 * std::clamp(share, 0.0f, 1.0f);
            engine::GameObject& small = WidgetStyle::At(invite, std::string("ProgressChest_") + tiers[i], {0.5f, 1},
                                                        {std::clamp(x, -370.0f, 370.0f), -180}, {120, 120});
            auto& picture = small.AddComponent<engine::RawImage>();
            picture.SetTexture(
                engine::render::SpriteCache::Default().Get(std::string(kArtFolder) + "chest_" + tiers[i] + "_small")->texture);
            picture.SetRaycastTarget(false);
            // Added in the order bronze, silver, gold, so the index in this list and in
            // progressChestText equals the tier number used by the redraw and the chest sequence.
            window.progressChestGO.push_back(&small);
            engine::Text& text = W::Paragraph(invite, std::string("ProgressCounter_") + tiers[i], "", 305, {160, 50}, 34,
                                              W::kInk, true);
            // Shifts the counter sideways so that it stands under its own chest.
            text.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
                {std::clamp(x, -370.0f, 370.0f), -305});
            window.progressChestText.push_back(&text);
        }

        // Four share buttons in two rows.
        window.m_emailBtn = &W::Pill<engine::Button>(invite, "EmailButton", "E-MAIL", 730, {400, 120}, W::kBlue, -215);
        window.m_whatsAppBtn =
            &W::Pill<engine::Button>(invite, "WhatsAppButton", "WHATSAPP", 730, {400, 120}, 0x25B35A, -215);
        window.m_textBtn = &W::Pill<engine::Button>(invite, "TextButton", "SMS", 730, {400, 120}, W::kGreen, 215);
        window.m_moreBtn = &W::Pill<engine::Button>(invite, "MoreButton", "SHARE", 870, {400, 120}, 0x8A5CD6, -215);
        window.m_enterFriendCode =
            &W::Pill<engine::Button>(invite, "EnterCodeButton", "ENTER CODE", 870, {400, 120}, 0xE08A2E, 215);

        // The chest that opens over the card, with its coins.
        engine::GameObject& holder = WidgetStyle::At(card, "ChestHolder", {0.5f, 1}, {0, -600}, {0, 0});
        // Sits at the centre of a holder without size, so local zero is the chest's final place,
        // where ChestSequence moves it.
        engine::GameObject& chest = WidgetStyle::At(holder, "Chest", {0.5f, 0.5f}, {0, 0}, {440, 440});
        engine::GameObject& glow = WidgetStyle::At(chest, "Glow", {0.5f, 0.5f}, {0, 0}, {440, 440});
        WidgetStyle::ShapeImage(glow, "shape/circle", Hex(0xFFF2B3)).SetRaycastTarget(false);
        engine::GameObject& closed = WidgetStyle::At(chest, "ClosedChest", {0.5f, 0.5f}, {0, 0}, {360, 360});
        engine::GameObject& opened = WidgetStyle::At(chest, "OpenedChest", {0.5f, 0.5f}, {0, 0}, {360, 360});
        auto& closedPicture = closed.AddComponent<engine::RawImage>();
        auto& openPicture = opened.AddComponent<engine::RawImage>();
        closedPicture.SetRaycastTarget(false);
        openPicture.SetRaycastTarget(false);
        // Closed first, open second, the same order as the picture lists.
        window.chestImages = {&closedPicture, &openPicture};
        window.bronzeChestTextures = ChestPictures("bronze");
        window.silverChestTextures = ChestPictures("silver");
        window.goldChestTextures = ChestPictures("gold");
        window.chestGO = &chest;
        window.closedChest = &closed;
        window.openedChest = &opened;
        opened.SetActive(false);
        chest.SetActive(false);
        engine::GameObject& coinsGo = WidgetStyle::At(root, "ChestCoinAnim", {0, 1}, {20, -65}, {0, 0});
        auto& coins = coinsGo.AddComponent<CoinCurrencyCollectAnimationInstantiator>();
        coins.anchorOverride = Anchor::none;
        coins.enabledByDefault = false;
        // The coins start from the big chest, wherever it stands at that time.
        coins.particlesStartPos = &chest.transform();
        window.chestCoinAnim = &coins;

        // The friend-code entry.
        engine::GameObject& enter = W::Group(card, "EnterCodeSection");
        window.m_enterCodeSection = &enter;
        W::Paragraph(enter, "EnterTitle", Localization::Localize("inviter_v2_enter_code_upper", "ENTER FRIEND CODE"), 200,
                     {820, 80}, 56, W::kBlue, true);
        W::Paragraph(enter, "EnterText",
                     Localization::Localize("inviter_v2_enter_code_text", "Type the code your friend shared with you."),
                     320, {800, 110}, 42);
        engine::InputField& field = W::Field(enter, "CodeInput", "ABC12", 500, 560);
        field.SetCharacterLimit(13);
        window.m_enterCodeInput = &field;
        window.m_enterCodeButton =
            &W::Pill<engine::Button>(enter, "EnterButton", "ENTER", 680, {480, 130}, W::kGreen);
        // Off until a finished edit brings a code.
        window.m_enterCodeButton->SetInteractable(false);
        engine::Button& back = W::Pill<engine::Button>(enter, "BackButton", "BACK", 840, {360, 100}, W::kMuted);
        engine::Ref<KVInviteV2> self(&window);
        back.onClick().AddListener([self] {
            if (self) self->ShowInvite();
        });
        enter.SetActive(false);

        // The answer to a typed code.
        engine::GameObject& message = W::Group(card, "MessageSection");
        window.m_MessageSection = &message;
        // The success title gets a group of its own, because OnEnterCodeResponse switches the
        // parent of the label.
        engine::GameObject& titleGroup = WidgetStyle::At(message, "MessageTitle", {0.5f, 1}, {0, -220}, {840, 90});
        window.m_MessageTitleText = &WidgetStyle::Label(titleGroup, "Text", "", 60, Hex(W::kGreen));
        window.m_ErrorTitleText = &W::Paragraph(message, "ErrorTitle", "", 220, {840, 90}, 60, W::kRed, true);
        window.m_MessageSectionText = &W::Paragraph(message, "MessageText", "", 420, {800, 240}, 42);
        engine::Button& ok = W::Pill<engine::Button>(message, "MessageButton", "", 680, {480, 130}, W::kGreen);
        window.m_MessageSectionButton = &ok;
        // After a refusal the player may try another code; after a success the invite section follows.
        ok.onClick().AddListener([self] {
            if (!self) return;
            // The visible error title serves as the record of a refusal, so there is no separate
            // flag to keep in step.
            const bool refused = self->m_ErrorTitleText && self->m_ErrorTitleText->gameObject().activeSelf();
            self->SetStatus(refused ? KVInviteStatus::ENTER : KVInviteStatus::INVITE);
        });
        engine::Button& closeMessage = W::Pill<engine::Button>(message, "MessageCloseButton", "CLOSE", 840, {360, 100},
                                                               W::kMuted);
        closeMessage.onClick().AddListener([self] {
            if (self) self->Close();
        });
        // Kept as an object and not as a button, because it is only shown and hidden.
        window.m_MessageCloseButton = &closeMessage.gameObject();
        message.SetActive(false);
    });
}
