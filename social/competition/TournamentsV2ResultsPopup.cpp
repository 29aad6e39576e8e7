#include "social/competition/TournamentsV2ResultsPopup.h"

#include "core/app/Localization.h"
#include "core/util/Ordinal.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/ui/controls/Button.h"
#include "framework/popups/PlaceholderWindow.h"
#include "social/competition/TournamentInfo.h"
#include "social/competition/TournamentsEconomy.h"
#include "social/competition/TournamentsManager.h"

void TournamentsV2ResultsPopup::ShowResults(int coinReward, int gemReward, std::vector<GiftReward> giftRewards,
                                            std::shared_ptr<TournamentInfo> info) {
    coins = coinReward;
    gems = gemReward;
    gifts = std::move(giftRewards);
    tournament = std::move(info);
    auto* layout = GetComponent<PlaceholderWindow>();
    if (!layout || !tournament) return;
    std::string text = engine::Format(
        Localization::Localize("tournament_results_place", "You finished {0} in\n{1}"),
        Ordinal::GetOrdinalFormat(tournament->myRank),
        TournamentsEconomy::GetLocalizedTierNameForTierName(TournamentsEconomy::TierName(tournament->tierIndex)));
    std::string rewards;
    auto add = [&rewards](int amount, const std::string& one, const std::string& many) {
        if (amount <= 0) return;
        rewards += (rewards.empty() ? "" : "\n") + std::to_string(amount) + " " + (amount == 1 ? one : many);
    };
    add(coins, Localization::Localize("tournament_coin", "coin"), Localization::Localize("tournament_coins", "coins"));
    add(gems, Localization::Localize("tournament_gem", "gem"), Localization::Localize("tournament_gems", "gems"));
    const int cards = static_cast<int>(gifts.size());
    add(cards, Localization::Localize("tournament_card", "expert card"),
        Localization::Localize("tournament_cards", "expert cards"));
    text += "\n\n" + (rewards.empty() ? Localization::Localize("tournament_results_none", "No reward this time.")
                                      : Localization::Localize("tournament_results_rewards", "Rewards:") + "\n" + rewards);
    layout->SetMessage(text);
}

void TournamentsV2ResultsPopup::Collect() {
    if (TournamentsManager* manager = TournamentsManager::Instance()) manager->HandleTournamentResultsCollected();
    CloseWindow();
}

void TournamentsV2ResultsPopup::Register() {
    engine::TypeRegistry::Register<TournamentsV2ResultsPopup>("TournamentsV2ResultsPopup");
    PlaceholderWindow::RegisterTemplate(
        "TournamentsV2ResultsPopup", "TOURNAMENT RESULTS", "",
        [](engine::GameObject& root) -> MXRWindow& { return root.AddComponent<TournamentsV2ResultsPopup>(); },
        [](engine::GameObject& root, PlaceholderWindow& layout) {
            engine::Button& collect = layout.AddButton("CollectButton", "COLLECT");
            engine::Ref<TournamentsV2ResultsPopup> popup(root.GetComponent<TournamentsV2ResultsPopup>());
            collect.onClick().AddListener([popup] {
                if (popup) popup->Collect();
            });
        });
}
