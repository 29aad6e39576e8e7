#include "social/competition/KVLeaderboardPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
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
#include "events/framework/KavelinEventsController.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "events/framework/LeaderboardEventViews.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/Profile.h"

namespace {

LeaderboardEventHandler* Board() { return LeaderboardEventHandler::Instance(); }

void Wire(engine::Button* button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

}  // namespace

// ---- the leaderboard window ----

void KVLeaderboardPopup::Awake() {
    KVWindow::Awake();
    engine::Ref<KVLeaderboardPopup> self(this);
    Wire(closeButton.get(), [self] {
        if (self) self->CloseWindow();
    });
}

void KVLeaderboardPopup::OnEnable() {
    KVWindow::OnEnable();
    if (titleText) titleText->SetText(Localization::Localize("leaderboards_upper", "LEADERBOARDS"));
    Refresh();
    engine::Ref<KVLeaderboardPopup> self(this);
    InvokeRepeating(
        [self] {
            if (self) self->Refresh();
        },
        1, 1);
}

void KVLeaderboardPopup::Refresh() {
    LeaderboardEventHandler* board = Board();
    if (timeText) timeText->SetText(board ? board->GetRemainingTime() : std::string());
    if (rankText) rankText->SetText(board ? board->GetCurrentRankText() : std::string("-"));
    if (avatar && board) avatar->Setup(board->GetPlayerProfile());
}

void KVLeaderboardPopup::OnDisable() {
    CancelInvoke();
    KVWindow::OnDisable();
    if (LeaderboardEventHandler* board = Board()) board->OnMyEventPopupClosed();
}

// ---- the result ----

void KVLeaderboardCompletePopup::Awake() {
    KVWindow::Awake();
    engine::Ref<KVLeaderboardCompletePopup> self(this);
    Wire(collectButton.get(), [self] {
        if (self) self->OnClickCollect();
    });
    Wire(okButton.get(), [self] {
        if (self) self->CloseStep();
    });
    Wire(closeButton.get(), [self] {
        if (self) self->CloseStep();
    });
}

void KVLeaderboardCompletePopup::OnEnable() {
    KVWindow::OnEnable();
    closing_ = false;
    Refresh();
}

void KVLeaderboardCompletePopup::Refresh() {
    LeaderboardEventHandler* board = Board();
    const int reward = board ? board->GetCurrentReward() : 0;
    const int rank = board ? board->GetCurrentRank() : 0;
    const bool winner = reward > 0;
    if (winnerGroup) winnerGroup->SetActive(winner);
    if (otherGroup) otherGroup->SetActive(!winner);
    if (winnerRankText) winnerRankText->SetText(std::to_string(rank));
    if (winnerOrdinalText) winnerOrdinalText->SetText(Ordinal::AddOrdinal(rank));
    if (rewardText) rewardText->SetText(std::to_string(reward));
    const bool gems = LeaderboardEventHandler::EventRewardsGems();
    if (gemIcon) gemIcon->SetActive(gems);
    if (coinIcon) coinIcon->SetActive(!gems);
    if (otherRankText) {
        std::string text = board ? board->GetCurrentRankText() : std::string();
        if (text.find('+') == std::string::npos) text += "+";
        otherRankText->SetText(text);
    }
}

void KVLeaderboardCompletePopup::OnClickCollect() {
    LeaderboardEventHandler* board = Board();
    if (collectButton) collectButton->SetInteractable(false);
    if (board && !board->playerInfo.rewarded()) {
        const int reward = board->GetCurrentReward();
        if (::Player* player = App::Player(); player && reward > 0) {
            if (LeaderboardEventHandler::EventRewardsGems())
                player->AddGems(reward, LeaderboardEventHandler::kRewardSource, "");
            else
                player->AddCredits(engine::Decimal(reward), LeaderboardEventHandler::kRewardSource, "", nullptr, true);
        }
        if (KavelinEventsController* controller = KavelinEventsController::Instance()) controller->StopAllRoutines();
        board->playerInfo.setRewarded(true);
        board->UpdateProgressionToServer(0, true);
    }
    CloseStep();
}

void KVLeaderboardCompletePopup::CloseStep() {
    if (closing_) return;
    closing_ = true;
    if (LeaderboardEventHandler* board = Board()) {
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
    engine::GameObject& panel = PopupCard(root, {960, 1600}, {0, 0}, "LEADERBOARDS", Hex(0x2F8FD6), 640);
    auto& popup = root.AddComponent<KVLeaderboardPopup>();
    popup.titleText = panel.transform().Find("Banner/Title")->GetComponent<engine::Text>();
    const engine::Color ink = Hex(0x2A1F5C);

    engine::GameObject& time = At(panel, "TimeLeft", {0.5f, 1}, {0, -215}, {560, 70});
    PillImage(time, ink, 70).SetRaycastTarget(false);
    popup.timeText = &Label(time, "Text", "", 38);

    engine::GameObject& me = At(panel, "Me", {0.5f, 1}, {0, -330}, {820, 130});
    ShapeImage(me, "shape/rounded_panel/32", Hex(0xE9E3FA)).SetRaycastTarget(false);
    engine::GameObject& avatarGo = At(me, "Avatar", {0, 0.5f}, {80, 0}, {100, 100});
    AvatarSlotUGUI::BuildTemplate(avatarGo, 100);
    popup.avatar = avatarGo.GetComponent<AvatarSlotUGUI>();
    // Until a picture is set: a plain disc rather than an empty square.
    popup.avatar->avatarImage->SetSprite("shape/circle");
    popup.avatar->avatarImage->SetColor(Hex(0x5B46C8));
    engine::GameObject& caption = At(me, "Caption", {0.5f, 0.5f}, {-40, 0}, {340, 80});
    Label(caption, "Text", "YOUR RANK", 40, ink).SetRaycastTarget(false);
    engine::GameObject& rankGo = At(me, "Rank", {1, 0.5f}, {-110, 0}, {180, 100});
    popup.rankText = &Label(rankGo, "Text", "", 64, Hex(0x2F8FD6));

    auto Column = [&](const char* name, float y, float height) -> engine::GameObject& {
        engine::GameObject& list = At(panel, name, {0.5f, 1}, {0, y}, {840, height});
        list.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
        auto& layout = list.AddComponent<engine::VerticalLayoutGroup>();
        layout.SetSpacing(12);
        layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
        layout.SetChildControlWidth(false);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        return list;
    };
    engine::GameObject& members = Column("Members", -420, 640);
    auto& membersView = members.AddComponent<LeaderboardUIMembersView>();
    membersView.gridRootTransform = &members.transform();
    popup.membersView = &membersView;
    engine::GameObject& tiersTitle = At(panel, "PrizesTitle", {0.5f, 1}, {0, -1090}, {600, 60});
    Label(tiersTitle, "Text", "PRIZES", 44, ink).SetRaycastTarget(false);
    engine::GameObject& tiers = Column("Tiers", -1130, 420);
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

    engine::GameObject& winner = At(panel, "Winner", {0.5f, 0.5f}, {0, 40}, {820, 700});
    engine::GameObject& place = At(winner, "Place", {0.5f, 1}, {0, -80}, {700, 80});
    Label(place, "Text", "YOU FINISHED", 46, ink).SetRaycastTarget(false);
    engine::GameObject& rankGo = At(winner, "Rank", {0.5f, 1}, {-20, -220}, {220, 180});
    popup.winnerRankText = &Label(rankGo, "Text", "", 150, Hex(0x2F8FD6));
    engine::GameObject& ordinal = At(winner, "Ordinal", {0.5f, 1}, {120, -180}, {100, 70});
    popup.winnerOrdinalText = &Label(ordinal, "Text", "", 52, Hex(0x2F8FD6));
    engine::GameObject& reward = At(winner, "Reward", {0.5f, 1}, {0, -420}, {520, 140});
    PillImage(reward, Hex(0x2B2240), 140).SetRaycastTarget(false);
    engine::GameObject& gem = At(reward, "GemIcon", {0, 0.5f}, {90, 0}, {100, 100});
    ShapeImage(gem, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    popup.gemIcon = &gem;
    engine::GameObject& coin = At(reward, "CoinIcon", {0, 0.5f}, {90, 0}, {100, 100});
    ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    popup.coinIcon = &coin;
    engine::GameObject& amount = At(reward, "Amount", {0.5f, 0.5f}, {50, 0}, {320, 110});
    popup.rewardText = &Label(amount, "Text", "", 76, Hex(0xFFE27A));
    popup.winnerGroup = &winner;
    popup.collectButton = &PopupButton(panel, "CollectButton", "Caption", "COLLECT", 150, {520, 140}, 60);
    engine::GameObject& collectGo = popup.collectButton->gameObject();
    collectGo.transform().SetParent(&winner.transform(), true);

    engine::GameObject& other = At(panel, "Other", {0.5f, 0.5f}, {0, 40}, {820, 700});
    engine::GameObject& note = At(other, "Note", {0.5f, 1}, {0, -80}, {760, 160});
    Label(note, "Text", "The leaderboard is over.\nYou reached rank", 44, ink).SetRaycastTarget(false);
    engine::GameObject& otherRank = At(other, "Rank", {0.5f, 1}, {0, -320}, {400, 180});
    popup.otherRankText = &Label(otherRank, "Text", "", 130, Hex(0x2F8FD6));
    popup.okButton = &PopupButton(panel, "OkButton", "Caption", "OK", 150, {420, 140}, 60);
    popup.okButton->gameObject().transform().SetParent(&other.transform(), true);
    popup.otherGroup = &other;
    other.SetActive(false);

    popup.closeButton = &PopupCloseButton(panel);
}

void KVLeaderboardPopup::Register() {
    engine::TypeRegistry::Register<KVLeaderboardPopup>("KVLeaderboardPopup");
    engine::TypeRegistry::Register<KVLeaderboardCompletePopup>("KVLeaderboardCompletePopup");
    engine::Templates::Register(kTemplatePath, &KVLeaderboardPopup::BuildTemplate);
    engine::Templates::Register(KVLeaderboardCompletePopup::kTemplatePath, &KVLeaderboardCompletePopup::BuildTemplate);
}
