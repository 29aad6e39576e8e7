/*
 * Drives two windows of the leaderboard event and builds their widget trees in code. Both read
 * their state from the shared event handler when they are enabled, and both cope with a missing
 * handler. The info window fills its texts once, then keeps only the countdown fresh through a
 * frame skipper and switches two lists with one toggle. The end window picks a winning or losing
 * section by the reward. A winning tap credits the prize, marks it rewarded and saves before an
 * animation plays, and the end of that animation closes the window.
 */
#include "social/competition/KVLeaderboardPopup.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/FrameSkipper.h"
#include "core/util/Ordinal.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/NumberAbbreviation.h"
#include "events/framework/KavelinEventsController.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "events/framework/LeaderboardEventViews.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/Profile.h"

namespace {

// Fetched anew in each method rather than stored, and tested for null at the point of use.
LeaderboardEventHandler* Board() { return LeaderboardEventHandler::Instance(); }

// A button that was not set is skipped, so the Awake methods can wire their callbacks without a
// check of their own.
void Wire(engine::Button* button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

// The main and the premium trivia titles.
bool TriviaMainTitle() {
    const Kavelin::GameNames game = App::Game();
    return game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark;
}

// The tab pictures are packaged with the main title.
constexpr const char* kTabs = "game/Zorbalee/UI/Leaderboard/";

}  // namespace

// ---- the event's info popup ----

std::string KVLeaderboardPopup::EndsLabel() {
    std::string text = TriviaMainTitle() ? Localization::Localize("leaderboards_ends_upper", "LEADERBOARDS ENDS")
                                         : Localization::Localize("leaderboard_ends_upper", "LEADERBOARD ENDS");
    // A translation may bring its own colon, so one is added only when the text holds none:
    // "LEADERBOARD ENDS" becomes "LEADERBOARD ENDS:", and a text that already has a colon stays as
    // it is.
    if (text.find(':') == std::string::npos) text += ":";
    return text;
}

void KVLeaderboardPopup::Awake() {
    KVWindow::Awake();
    // The callbacks live on after Awake returns, so they hold a Ref and test it before touching
    // the window instead of capturing the bare pointer.
    engine::Ref<KVLeaderboardPopup> self(this);
    Wire(closeButton.get(), [self] {
        if (self) self->CloseWindow();
    });
    // The template leaves this field unset, so the component is added here; one that is already
    // set is kept.
    if (!frameSkipper) frameSkipper = &gameObject().AddComponent<FrameSkipper>();
    if (prizes)
        prizes->onValueChanged().AddListener([self](bool on) {
            if (self) self->ShowPrizes(on);
        });
}

void KVLeaderboardPopup::OnEnable() {
    KVWindow::OnEnable();
    if (titleText) titleText->SetText(Localization::Localize("leaderboards_upper", "LEADERBOARDS"));
    if (leaderboardEndsText) leaderboardEndsText->SetText(EndsLabel());
    FillPlayerInfo();
    // Called once directly so that the countdown is filled before the frame skipper first runs it.
    UpdateRemainingTime();
    // The rank is on screen now, so the rank-up flag is cleared. It lives on the shared handler,
    // not on this window.
    if (LeaderboardEventHandler* board = Board()) board->playerInfo.notifyRankup = false;
    // The hook has to be set on each enable, because OnDisable clears it.
    if (frameSkipper) {
        engine::Ref<KVLeaderboardPopup> self(this);
        frameSkipper->updateLogic = [self] {
            if (self) self->UpdateRemainingTime();
        };
    }
    // The toggle's listener runs on changes only, so the lists are matched to its present state by
    // hand. Without this the first opening would show both lists at once, since the template
    // switches neither of them off.
    ShowPrizes(prizes && prizes->isOn());
}

// Without a handler the texts keep what they had. Each widget is checked on its own, so one that
// is absent does not stop the others from being filled.
void KVLeaderboardPopup::FillPlayerInfo() {
    LeaderboardEventHandler* board = Board();
    if (!board) return;
    if (rank) rank->SetText(board->GetCurrentRankText());
    const int points = board->playerInfo.getApples();
    // The trivia titles print the whole number with group separators, so 1234567 reads 1,234,567.
    // The other titles pass it through the abbreviating formatter.
    if (apples)
        apples->SetText(TriviaMainTitle() ? engine::Decimal(points).ToString("#,##0")
                                          : NumberAbbreviation::GetNumber(engine::Decimal(points)));
    if (avatar) avatar->Setup(board->GetPlayerProfile());
    if (playerName) {
        // The index counts from 1 while the list counts from 0, so index 3 reads element 2. The
        // player's own record supplies the name when the index is 0, above kListedNameIndex or
        // past the end of the list: with 40 entries, index 41 falls back to it.
        const int index = board->playerInfo.rankIndex;
        const int listed = static_cast<int>(board->rankedPlayerInfo.size());
        const bool fromList = index >= 1 && index <= kListedNameIndex && index <= listed;
        playerName->SetText(fromList ? board->rankedPlayerInfo[index - 1].getName() : board->playerInfo.getName());
    }
}

void KVLeaderboardPopup::UpdateRemainingTime() {
    LeaderboardEventHandler* board = Board();
    if (board && remainingTime) remainingTime->SetText(board->GetRemainingTime());
}

// Keeps one of the two lists visible and the other hidden. The prizes tab lights itself through
// its toggle graphic, but the leaders tab is a plain picture, so its sprite has to be swapped
// here.
void KVLeaderboardPopup::ShowPrizes(bool on) {
    // The leaders tab greys out while the prizes show.
    if (leaders) leaders->SetSprite(on ? tab_disable_create : tab_enabled);
    if (membersView) membersView->gameObject().SetActive(!on);
    if (tiersView) tiersView->gameObject().SetActive(on);
}

void KVLeaderboardPopup::OnDisable() {
    // The hook goes before the base class is disabled, so no countdown update runs for a hidden
    // window.
    if (frameSkipper) frameSkipper->updateLogic = nullptr;
    KVWindow::OnDisable();
    // Tied to the disable rather than to the close button, so the handler hears of the closing
    // whichever way the window goes away.
    if (LeaderboardEventHandler* board = Board()) board->OnMyEventPopupClosed();
}

// ---- the event's end popup ----

void KVLeaderboardCompletePopup::Awake() {
    KVWindow::Awake();
    // Nothing of the result shows until Refresh has chosen a section and filled its texts.
    if (rank_group) rank_group->SetEnabled(false);
    if (winner_section) winner_section->SetActive(false);
    if (loser_section) loser_section->SetActive(false);
    engine::Ref<KVLeaderboardCompletePopup> self(this);
    Wire(continue_button.get(), [self] {
        if (self) self->ClosePopup();
    });
    // Both payout animations end in the same closing path as the continue button.
    auto finished = [self] {
        if (self) self->ClosePopup();
    };
    if (coinAnim) coinAnim->OnCompleteCallback = finished;
    if (gemAnim) gemAnim->OnCompleteCallback = finished;
}

void KVLeaderboardCompletePopup::OnEnable() {
    KVWindow::OnEnable();
    // Lets ClosePopup work again when the same window object is shown once more.
    closing_ = false;
    Refresh();
}

// Copies rank and reward from the handler first. The later steps, including the credit and the
// animation's start value, use these copies, so the amount shown is the amount paid.
void KVLeaderboardCompletePopup::Refresh() {
    LeaderboardEventHandler* board = Board();
    playerRank = board ? board->playerInfo.getRank() : 0;
    playerReward = board ? board->GetCurrentReward() : 0;
    // The reward alone decides the section, not the rank. Without a handler both values are 0,
    // which leads to the losing section.
    const bool winner = playerReward != 0;
    if (!winner) {
        // The losing section shows the rank as a lower bound: rank 250 reads "250+".
        if (loser_rank) loser_rank->SetText(std::to_string(playerRank) + "+");
        if (winner_section) winner_section->SetActive(false);
        if (loser_section) loser_section->SetActive(true);
        return;
    }
    if (winner_rank) winner_rank->SetText(std::to_string(playerRank));
    if (winner_rank_suffix) winner_rank_suffix->SetText(Ordinal::AddOrdinal(playerRank));
    if (winner_reward) winner_reward->SetText(std::to_string(playerReward));
    // Asked once and captured by value in the tap callback, so the icon on show and the currency
    // paid cannot differ.
    const bool gems = LeaderboardEventHandler::EventRewardsGems();
    if (gemIcon) gemIcon->SetActive(gems);
    if (coinIcon) coinIcon->SetActive(!gems);
    if (collect_button) {
        // Refresh runs on each enable. Without the removal, a second opening would leave two
        // listeners on the button.
        collect_button->onClick().RemoveAllListeners();
        engine::Ref<KVLeaderboardCompletePopup> self(this);
        collect_button->onClick().AddListener([self, gems] {
            if (!self) return;
            if (gems)
                self->PlayGemAnim();
            else
                self->PlayCoinAnim();
        });
        collect_button->SetInteractable(true);
    }
    // Switched on after the rank and suffix texts are set; the losing branch returns earlier and
    // leaves it off.
    if (rank_group) rank_group->SetEnabled(true);
    if (loser_section) loser_section->SetActive(false);
    if (winner_section) winner_section->SetActive(true);
}

// Does the whole payment as one step without waits: lock the button, check, add the currency, set
// the flags, save, report. It does not close the window; on false or on a missing animation the
// callers decide that.
bool KVLeaderboardCompletePopup::Credit(bool gems) {
    // The binding goes first: a second tap pays nothing.
    if (collect_button) {
        collect_button->onClick().RemoveAllListeners();
        collect_button->SetInteractable(false);
    }
    LeaderboardEventHandler* board = Board();
    ::Player* player = App::Player();
    // collected_ covers a payment by this window object, while rewarded() covers one recorded on
    // the handler's player info. A missing handler or player also refuses, before anything has
    // been changed on either.
    if (collected_ || !board || !player || board->playerInfo.rewarded()) return false;
    collected_ = true;
    if (gems)
        player->AddGems(playerReward, LeaderboardEventHandler::kRewardSource, "");
    else
        player->AddCredits(engine::Decimal(playerReward), LeaderboardEventHandler::kRewardSource, "", nullptr, true);
    // Collected in the same step as the credit, so a quit during the payout
    // animation cannot pay the prize again at the next start.
    board->playerInfo.setRewarded(true);
    // The save has to follow both the credit and the flag. Placed earlier, it would run while the
    // prize still counted as unpaid.
    PrefsSerializationManager::SavePlayerPrefs();
    if (KavelinEventsController* controller = KavelinEventsController::Instance()) controller->StopAllRoutines();
    board->UpdateProgressionToServer(0, true);
    return true;
}

void KVLeaderboardCompletePopup::PlayGemAnim() {
    // A refusal has two outcomes. If collected_ is set, this window has paid and the running
    // animation will close it. If not, nothing was paid here and no animation will follow, so the
    // window closes at once.
    if (!Credit(true)) {
        // Paid before (or under way): nothing more to play.
        if (!collected_) ClosePopup();
        return;
    }
    ::Player* player = App::Player();
    if (gemAnim && player) {
        gemAnim->gameObject().SetActive(true);
        // Create runs only once per animation object, so a repeated play reuses what is there.
        if (!gemAnim->created()) gemAnim->Create();
        // The prize is already in the balance, so the start value is worked back from it: with 120
        // gems after a prize of 20, the count runs from 100 to 120.
        gemAnim->Play(player->gems - playerReward, engine::Decimal(player->gems));
        return;
    }
    // With no animation there is no completion callback, so the window has to close itself here.
    ClosePopup();
}

// The coin twin of PlayGemAnim, with the same rule for a refused credit.
void KVLeaderboardCompletePopup::PlayCoinAnim() {
    if (!Credit(false)) {
        if (!collected_) ClosePopup();
        return;
    }
    ::Player* player = App::Player();
    if (coinAnim && player) {
        coinAnim->gameObject().SetActive(true);
        if (!coinAnim->created()) coinAnim->Create();
        // The reward is an int and credits are used as a Decimal here, so it is converted before
        // the subtraction. A balance of 5000 after a prize of 500 counts up from 4500.
        coinAnim->Play(player->credits - engine::Decimal(playerReward), player->credits);
        return;
    }
    ClosePopup();
}

void KVLeaderboardCompletePopup::ClosePopup() {
    // The continue button and the animation callbacks can both arrive here; the flag lets the
    // first one through and drops the rest until the next enable.
    if (closing_) return;
    closing_ = true;
    if (LeaderboardEventHandler* board = Board()) {
        // On the winning path Credit has set this already. On the losing path no credit runs, so
        // this call is what marks the event as dealt with.
        board->playerInfo.setRewarded(true);
        PrefsSerializationManager::SavePlayerPrefs();
        board->UpdateProgress(nullptr);
    }
    CloseWindow();
}

void KVLeaderboardCompletePopup::OnDisable() {
    KVWindow::OnDisable();
    if (LeaderboardEventHandler* board = Board()) board->OnMyEventPopupClosed();
}

// ---- templates ----

void KVLeaderboardPopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    engine::GameObject& panel = PopupCard(root, {960, 1640}, {0, 0}, "LEADERBOARDS", Hex(0x2F8FD6), 640);
    auto& popup = root.AddComponent<KVLeaderboardPopup>();
    // Looks up by path a child that PopupCard has made. The result is used unchecked, so the path
    // must match the names PopupCard gives.
    popup.titleText = panel.transform().Find("Banner/Title")->GetComponent<engine::Text>();
    const engine::Color ink = Hex(0x2A1F5C);

    // "LEADERBOARDS ENDS:" and the time left.
    engine::GameObject& ends = At(panel, "Ends", {0.5f, 1}, {0, -210}, {820, 80});
    PillImage(ends, ink, 80).SetRaycastTarget(false);
    engine::GameObject& endsLabel = At(ends, "Label", {0, 0.5f}, {230, 0}, {420, 60});
    popup.leaderboardEndsText = &Label(endsLabel, "Text", "", 36, Hex(0xC9C2F0));
    engine::GameObject& time = At(ends, "TimeLeft", {1, 0.5f}, {-190, 0}, {340, 60});
    popup.remainingTime = &Label(time, "Text", "", 40);

    // The player: picture, name, points and rank.
    engine::GameObject& me = At(panel, "Me", {0.5f, 1}, {0, -340}, {820, 140});
    ShapeImage(me, "shape/rounded_panel/32", Hex(0xE9E3FA)).SetRaycastTarget(false);
    engine::GameObject& avatarGo = At(me, "Avatar", {0, 0.5f}, {80, 0}, {110, 110});
    AvatarSlotUGUI::BuildTemplate(avatarGo, 110);
    popup.avatar = avatarGo.GetComponent<AvatarSlotUGUI>();
    // Until a picture is set: a plain disc rather than an empty square.
    popup.avatar->avatarImage->SetSprite("shape/circle");
    popup.avatar->avatarImage->SetColor(Hex(0x5B46C8));
    engine::GameObject& nameGo = At(me, "Name", {0, 0.5f}, {345, 22}, {380, 60});
    popup.playerName = &Label(nameGo, "Text", "", 40, ink);
    popup.playerName->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::GameObject& star = At(me, "Star", {0, 0.5f}, {175, -30}, {44, 44});
    ShapeImage(star, "shape/star", Hex(0xF5C542)).SetRaycastTarget(false);
    engine::GameObject& applesGo = At(me, "Apples", {0, 0.5f}, {365, -30}, {320, 50});
    popup.apples = &Label(applesGo, "Text", "", 36, Hex(0x2F8FD6));
    popup.apples->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::GameObject& caption = At(me, "Caption", {1, 0.5f}, {-110, 38}, {180, 40});
    Label(caption, "Text", "RANK", 30, ink).SetRaycastTarget(false);
    engine::GameObject& rankGo = At(me, "Rank", {1, 0.5f}, {-110, -18}, {190, 80});
    popup.rank = &Label(rankGo, "Text", "", 60, Hex(0x2F8FD6));

    // The tabs: the leaders and the prizes.
    engine::GameObject& tabs = At(panel, "Tabs", {0.5f, 1}, {0, -490}, {860, 104});
    engine::GameObject& leadersGo = At(tabs, "Leaders", {0.5f, 0.5f}, {-215, 0}, {420, 104});
    // The paths are kept on the popup because ShowPrizes swaps between them at run time.
    popup.tab_enabled = std::string(kTabs) + "tab_enabled";
    popup.tab_disable_create = std::string(kTabs) + "tab_disable_create";
    popup.leaders = &leadersGo.AddComponent<engine::Image>();
    popup.leaders->SetSprite(popup.tab_enabled);
    // The leaders tab takes no taps of its own; the player gets back to the leaders by switching
    // the prizes toggle off.
    popup.leaders->SetRaycastTarget(false);
    Label(leadersGo, "Caption", "LEADERS", 42).SetRaycastTarget(false);
    engine::GameObject& prizesGo = At(tabs, "Prizes", {0.5f, 0.5f}, {215, 0}, {420, 104});
    engine::Image& prizesBack = PillImage(prizesGo, Hex(0xB9B3D6), 104);
    engine::GameObject& prizesOn = At(prizesGo, "On", {0.5f, 0.5f}, {0, 0}, {420, 104});
    engine::Image& prizesLit = PillImage(prizesOn, Hex(0x2F8FD6), 104);
    prizesLit.SetRaycastTarget(false);
    Label(prizesGo, "Caption", "PRIZES", 42).SetRaycastTarget(false);
    popup.prizes = &prizesGo.AddComponent<engine::Toggle>();
    popup.prizes->SetTargetGraphic(&prizesBack);
    popup.prizes->SetGraphic(&prizesLit);
    // Starts off, in step with the enabled sprite given to the leaders tab above.
    popup.prizes->SetIsOnWithoutNotify(false);

    auto Column = [&](const char* name, float y, float height) -> engine::GameObject& {
        engine::GameObject& list = At(panel, name, {0.5f, 1}, {0, y}, {840, height});
        // The pivot at the top makes y the upper edge, so the column grows downwards. From -570
        // with a height of 1000 it ends at -1570, which is 70 above the lower edge of the 1640
        // high card.
        list.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
        auto& layout = list.AddComponent<engine::VerticalLayoutGroup>();
        layout.SetSpacing(12);
        layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
        // The layout only stacks and centres the rows; their own width and height are kept.
        layout.SetChildControlWidth(false);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        return list;
    };
    engine::GameObject& members = Column("Members", -570, 1000);
    auto& membersView = members.AddComponent<LeaderboardUIMembersView>();
    membersView.gridRootTransform = &members.transform();
    popup.membersView = &membersView;
    // Takes the same place as the members column, which works because ShowPrizes shows just one of
    // them.
    engine::GameObject& tiers = Column("Tiers", -570, 1000);
    auto& tiersView = tiers.AddComponent<LeaderboardTierGridView>();
    tiersView.gridRootTransform = &tiers.transform();
    popup.tiersView = &tiersView;

    popup.closeButton = &PopupCloseButton(panel);
}

void KVLeaderboardCompletePopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    engine::GameObject& panel = PopupCard(root, {900, 1100}, {0, 0}, "LEADERBOARD", Hex(0x2F8FD6), 620);
    auto& popup = root.AddComponent<KVLeaderboardCompletePopup>();
    const engine::Color ink = Hex(0x2A1F5C);

    // The winner and loser sections share position and size, so only one may be active at a time;
    // Refresh sees to that.
    engine::GameObject& winner = At(panel, "Winner", {0.5f, 0.5f}, {0, 40}, {820, 700});
    engine::GameObject& place = At(winner, "Place", {0.5f, 1}, {0, -80}, {700, 80});
    Label(place, "Text", "YOU FINISHED", 46, ink).SetRaycastTarget(false);
    // The rank and its suffix side by side.
    engine::GameObject& rankGroup = At(winner, "RankGroup", {0.5f, 1}, {0, -220}, {400, 180});
    // The group centres the number and its suffix as a pair, in the order they are added: 220 and
    // 100 wide within a width of 400.
    auto& row = rankGroup.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    popup.rank_group = &row;
    engine::GameObject& rankGo = At(rankGroup, "Rank", {0.5f, 0.5f}, {0, 0}, {220, 180});
    popup.winner_rank = &Label(rankGo, "Text", "", 150, Hex(0x2F8FD6));
    engine::GameObject& ordinal = At(rankGroup, "Suffix", {0.5f, 0.5f}, {0, 0}, {100, 180});
    popup.winner_rank_suffix = &Label(ordinal, "Text", "", 52, Hex(0x2F8FD6));
    popup.winner_rank_suffix->SetAlignment(engine::TextAnchor::UpperLeft);
    engine::GameObject& reward = At(winner, "Reward", {0.5f, 1}, {0, -420}, {520, 140});
    PillImage(reward, Hex(0x2B2240), 140).SetRaycastTarget(false);
    engine::GameObject& gem = At(reward, "GemIcon", {0, 0.5f}, {90, 0}, {100, 100});
    ShapeImage(gem, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    popup.gemIcon = &gem;
    // Lies exactly where the gem icon lies; Refresh activates one of the two.
    engine::GameObject& coin = At(reward, "CoinIcon", {0, 0.5f}, {90, 0}, {100, 100});
    ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    popup.coinIcon = &coin;
    engine::GameObject& amount = At(reward, "Amount", {0.5f, 0.5f}, {50, 0}, {320, 110});
    popup.winner_reward = &Label(amount, "Text", "", 76, Hex(0xFFE27A));
    popup.winner_section = &winner;
    popup.collect_button = &PopupButton(panel, "CollectButton", "Caption", "COLLECT", 150, {520, 140}, 60);
    // The button is built on the card and then moved under the winner section, so it appears and
    // disappears with that section.
    popup.collect_button->gameObject().transform().SetParent(&winner.transform(), true);

    engine::GameObject& loser = At(panel, "Loser", {0.5f, 0.5f}, {0, 40}, {820, 700});
    engine::GameObject& note = At(loser, "Note", {0.5f, 1}, {0, -80}, {760, 160});
    Label(note, "Text", "The leaderboard is over.\nYou reached rank", 44, ink).SetRaycastTarget(false);
    // Completes the sentence of the note above it, so the two have to be read and changed
    // together.
    engine::GameObject& loserRank = At(loser, "Rank", {0.5f, 1}, {0, -320}, {400, 180});
    popup.loser_rank = &Label(loserRank, "Text", "", 130, Hex(0x2F8FD6));
    popup.continue_button = &PopupButton(panel, "ContinueButton", "Caption", "CONTINUE", 150, {460, 140}, 60);
    popup.continue_button->gameObject().transform().SetParent(&loser.transform(), true);
    popup.loser_section = &loser;

    // The payouts' balance views, over the card's top edge where the player sees them fill.
    engine::GameObject& coinAnim = At(root, "GridCoinCollectAnimationInstantiator", {0.5f, 1}, {0, -130}, {300, 96});
    // The object is inactive while the component is added and its fields are set, and is switched
    // on afterwards.
    coinAnim.SetActive(false);
    auto& coinControl = coinAnim.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinControl.SetEnabledByDefault(false);
    coinControl.anchorOverride = Anchor::none;
    coinControl.useNewAnchorsAndStatViews = true;
    coinAnim.SetActive(true);
    popup.coinAnim = &coinControl;
    engine::GameObject& gemAnim = At(root, "GemsCollectAnimationInstantiator", {0.5f, 1}, {0, -130}, {300, 96});
    // Stays inactive, unlike the coin object; PlayGemAnim switches it on before it creates and
    // plays the animation.
    gemAnim.SetActive(false);
    auto& gemControl = gemAnim.AddComponent<GemsCollectAnimationInstantiator>();
    gemControl.anchorOverride = Anchor::none;
    gemControl.useNewAnchorsAndStatViews = true;
    popup.gemAnim = &gemControl;
}

// Registers the types and templates of both windows, so one call is enough for the pair. The bare
// kTemplatePath is this class's own; the end popup's needs its class name in front.
void KVLeaderboardPopup::Register() {
    engine::TypeRegistry::Register<KVLeaderboardPopup>("KVLeaderboardPopup");
    engine::TypeRegistry::Register<KVLeaderboardCompletePopup>("KVLeaderboardCompletePopup");
    engine::Templates::Register(kTemplatePath, &KVLeaderboardPopup::BuildTemplate);
    engine::Templates::Register(KVLeaderboardCompletePopup::kTemplatePath, &KVLeaderboardCompletePopup::BuildTemplate);
}
