/*
 * Runs the end of a quiz, from the result to the payment for the next one. OnEnable picks a layout
 * from the quiz state: the failure layout, the chest with its card game, or the result after the
 * reward. In the card game, StartMinigame deals the cards, MultiplierPicked books the choice, and
 * animateReveal shows the gains and leads to the result layout. The next button collects a due
 * reward first; otherwise it charges the entry and starts the following quiz after a short delay.
 * The level stored in lastLevelCompleteAnimShownAt decides whether a layout is animated or shown
 * finished. Much of this runs in routines with waits, so references are often tested again after a
 * wait.
 */
#include "trivia/progression/ZBLLevelComplete.h"

#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/KVHowToPlayPopup.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/PluginExtension.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/UUI_EventsController.h"
#include "engagement/LowBalanceCoinGiftHandler.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Unicode.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/flashsale/NewUserFlashSaleEventHandler.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "offers/zblpiggybank/ZBLPiggyBankButton.h"
#include "services/AdsUIController.h"
#include "services/KVAdsControlPopup.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/TournamentLevelCompleteButton.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "store/currency/GemsParticles.h"
#include "store/currency/GoldenApplesParticles.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "trivia/progression/ZBLLevelCompleteEventDisplay.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLPickerGameButton.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

constexpr int kCards = 3;
constexpr float kCardSpacing = 300;
constexpr float kFailurePortraitY = -220;

template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
    // A widget missing from the template is skipped, so the layout code can switch widgets without
    // testing each one. The branch accepts both plain objects and components.
    if (!c) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        c->SetActive(active);
    else
        c->gameObject().SetActive(active);
}
template <class T>
bool Active(const engine::Ref<T>& c) {
    if (!c) return false;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return c->activeSelf();
    else
        return c->gameObject().activeSelf();
}

// Fading works through a canvas group, which is added on first use, so the template need not
// provide one.
engine::CanvasGroup& AlphaGroup(engine::GameObject& go) { return go.GetOrAddComponent<engine::CanvasGroup>(); }
template <class T>
engine::CanvasGroup* AlphaGroupOf(const engine::Ref<T>& c) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return &AlphaGroup(*c);
    else
        return &AlphaGroup(c->gameObject());
}
template <class T>
void FadeTo(const engine::Ref<T>& c, float alpha, float duration) {
    // Starts the fade and returns at once. A routine that needs the result must wait for the
    // duration itself, as StartMinigame does with its 0.2 seconds.
    if (engine::CanvasGroup* group = AlphaGroupOf(c)) engine::tween::Fade(*group, alpha, duration);
}
template <class T>
void AlphaNow(const engine::Ref<T>& c, float alpha) {
    if (engine::CanvasGroup* group = AlphaGroupOf(c)) group->SetAlpha(alpha);
}

engine::RectTransform* RectOf(engine::GameObject& go) { return go.GetComponent<engine::RectTransform>(); }

// The player's rank in the running tournament.
template <class Info>
int RankOf(const Info& info) {
    // Chosen at compile time: whichever of the two field names the tournament type has is the one
    // read.
    if constexpr (requires { info.myRank; })
        return info.myRank;
    else
        return info.rank;
}

// Must be true before CurrentRank is called, which follows the instance and its tournament info
// without testing either.
bool TournamentShown() {
    if (!MetaGameBehavior::Current().supportsTournaments() || !TournamentsManager::IsEnabled) return false;
    TournamentsManager* tournaments = TournamentsManager::Instance();
    return tournaments && tournaments->currentTournamentInfo;
}

int CurrentRank() { return RankOf(*TournamentsManager::Instance()->currentTournamentInfo); }

bool PortraitProgressShown() {
    if (!MetaGameBehavior::Current().supportsPortraitCollection()) return false;
    OMBPortraitCollectionController* portraits = OMBPortraitCollectionController::Instance();
    return portraits && portraits->IsEnabled() && portraits->currentProgress();
}

int Level() { return MetaGameBehavior::Current().PlayerLevel(); }

long long Coins() {
    Player* player = App::Player();
    return player ? player->credits.ToLong() : 0;
}
int Gems() {
    Player* player = App::Player();
    return player ? player->gems : 0;
}
int Stars() {
    Player* player = App::Player();
    return player ? player->stars() : 0;
}

void PlayGameSound(const char* id) {
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGameSpecificSound(id, 0);
}

void LowBalanceGift() {
    if (LowBalanceCoinGiftHandler* gift = LowBalanceCoinGiftHandler::Instance()) gift->OnLevelComplete();
}

void SetChapterProgress(const engine::Ref<engine::Text>& text, const engine::Ref<engine::Image>& bar, int count) {
    const int length = ZBLLevelComplete::chapterLength();
    if (text) text->SetText(fmt::format("{0} / {1}", count, length));
    // A count of 3 in a chapter of 10 fills 0.3 of the bar. With no positive length the bar is
    // shown full, which avoids a division by zero.
    if (bar) bar->SetFillAmount(length > 0 ? static_cast<float>(count) / static_cast<float>(length) : 1.0f);
}

}  // namespace

void ZBLLevelComplete::Register() {
    engine::TypeRegistry::Register<ZBLLevelComplete>("ZBLLevelComplete");
    engine::Templates::Register(kTemplatePath, &ZBLLevelComplete::BuildTemplate);
    ZBLPickerGameButton::Register();
}

ZBLLevelComplete::ZBLLevelComplete() = default;

ZBLMainController* ZBLLevelComplete::Controller() { return ZBLMainController::Instance(); }

ZBLQuizProgress* ZBLLevelComplete::CurrentQuiz() {
    ZBLMainController* controller = Controller();
    // The pointer is borrowed from the controller's current game. It is null without a controller
    // or a running game, so callers test it and fetch it anew instead of keeping it.
    return controller && controller->currentGame ? controller->currentGame.get() : nullptr;
}

// ---- rules ----

int ZBLLevelComplete::chapterLength() { return ZBLDataParser::Econ().levelsPerChapter(); }

bool ZBLLevelComplete::CompletedChapterCycle() {
    const int length = chapterLength();
    // The level is the one to be played next, so with a length of 10 the cycle is complete at 11
    // and 21. Level 1 also passes, as 0 % 10 is 0, and callers have to exclude it.
    return length > 0 && (Level() - 1) % length == 0;
}

bool ZBLLevelComplete::ChapterRewardAvailable() {
    const int level = Level();
    // Missions replace the chapter reward altogether, and level 1 has no finished chapter behind
    // it.
    if (MissionsAvailable() || level == 1) return false;
    // The stored level marks the reward as collected, so reopening the window at level 11 does not
    // offer it twice. With nothing stored, -1 matches no reached level.
    return CompletedChapterCycle() && CPlayerPrefs::GetInt(lastChapterCollectedKey, -1) != level;
}

bool ZBLLevelComplete::MissionsAvailable() { return ZBLMissionsManager::Instance() != nullptr; }

bool ZBLLevelComplete::MissionsUnlocked() {
    ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
    // The comparison is strict: with an unlock level of 5, missions open at level 6.
    return missions && missions->UnlockLevel() < Level();
}

bool ZBLLevelComplete::MissionRewardAvailable() const {
    ZBLQuizProgress* quiz = CurrentQuiz();
    ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
    // Requires a won quiz as well as a completed mission, so the failure layout does not offer the
    // mission reward.
    return quiz && quiz->successfullyCompletedQuiz && missions && missions->IsCompleted();
}

int ZBLLevelComplete::FailureChapterCount() {
    const int length = chapterLength();
    if (length <= 0) return 0;
    const int level = Level();
    // With a length of 10, level 14 gives 3 and level 1 gives 0. Level 11 gives 10 rather than 0,
    // so a player who fails right after a chapter sees it full.
    if (level != 1 && (level - 1) % length == 0) return length;
    return (level - 1) % length;
}

int ZBLLevelComplete::PostRewardChapterCount() {
    const int length = chapterLength();
    if (length <= 0) return 0;
    const int level = Level();
    // Unlike the failure count, this depends on the reward: with a length of 10, level 11 gives 10
    // while the reward is waiting and 0 once it has been collected.
    if (level != 1 && CompletedChapterCycle() && ChapterRewardAvailable()) return length;
    return (level - 1) % length;
}

std::string ZBLLevelComplete::StarMultiplierCaption() {
    const std::vector<int>& tiers = ZBLDataParser::Econ().variableMultipliers;
    const int index = ZBLMainController::currentMultiplier();
    // The multiplier is an index into the tiers, not a value: with tiers 1, 2 and 5, index 2 gives
    // 5X. An index outside the list falls back to 1.
    const int tier = index >= 0 && index < static_cast<int>(tiers.size()) ? tiers[static_cast<size_t>(index)] : 1;
    return fmt::format("{0}X {1}", tier, Localization::Localize("golden_apples_upper", "STARS"));
}

bool ZBLLevelComplete::StarMultiplierCaptionShown() {
    return GameEcon::IsEnabledAndLevelMet(Level(), ZBLDataParser::Econ().variableEntryUnlock);
}

std::string ZBLLevelComplete::EntryCostText() {
    const int cost = ZBLDataParser::Econ().dynamicQuizEntryCost();
    return cost == 0 ? Localization::Localize("free_upper", "FREE") : std::to_string(cost);
}

std::string ZBLLevelComplete::FailureCostText() {
    ZBLEcon& econ = ZBLDataParser::Econ();
    // Below the starting level the text is free whatever the cost, which agrees with the zero
    // charge in NextQuizButtonClicked. At higher levels a cost of 0 would read as 0, but
    // SetupLevelFailureState hides the label in that case.
    if (Level() < econ.costStartLevel) return Localization::Localize("free_upper", "FREE");
    return std::to_string(econ.dynamicQuizEntryCost());
}

void ZBLLevelComplete::SetCaptionParentShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (!text) return;
    // The caption's parent is switched, so whatever else is grouped under it, such as an icon or a
    // background, goes with the text.
    if (engine::Transform* parent = text->transform().parent()) parent->gameObject().SetActive(shown);
}

// ---- shown ----

void ZBLLevelComplete::OnEnable() {
    MXRWindow::OnEnable();
    // Cleared on each opening and set again when the chosen layout has finished, including its
    // animation.
    settled_ = false;
    // Both result groups start hidden, so a reopened window does not flash the layout of the
    // previous quiz before the new one is set up.
    SetActive(levelFailureGroup, false);
    SetActive(levelSuccessGroup, false);
    WireButtons();
    SetActive(homeButton, false);
    SetActive(howToPlayButton, false);
    ShowStatViews(false);

    ZBLQuizProgress* quiz = CurrentQuiz();
    if (!quiz) {
        // Opened outside a quiz: nothing to show or pay.
        engine::Log::Error("ZBLLevelComplete: no quiz to show");
        return;
    }
    // Three cases: a lost quiz gets the failure layout, a won one with its chest already collected
    // goes straight to the result, and a won one with the chest still closed starts the card game.
    // The middle case covers coming back from the store, so the chest cannot be opened twice.
    if (!quiz->successfullyCompletedQuiz)
        SetupLevelFailureState();
    else if (quiz->hasCollectedChest)
        StartRoutine(SetupPostMinigameState(false));
    else
        SetupPreGameState();
    if (ZBLMainController::entryType == ZBLMainControllerEntry::promoCategory)
        if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance()) promo->UpdateHotSwap();
}

void ZBLLevelComplete::WireButtons() {
    engine::Ref<ZBLLevelComplete> self(this);
    auto wire = [&self](const engine::Ref<engine::Button>& button, void (ZBLLevelComplete::*slot)()) {
        if (!button) return;
        // OnEnable runs on every opening, so the old listeners are removed first; otherwise one
        // click would open the store several times.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([self, slot] {
            if (self) ((*self).*slot)();
        });
    };
    wire(storeButton, &ZBLLevelComplete::StoreButtonClicked);
    wire(gemStoreButton, &ZBLLevelComplete::GemStoreButtonClicked);
    // A virtual slot: a title's override runs.
    wire(homeButton, &ZBLLevelComplete::HomeButtonClicked);
    wire(howToPlayButton, &ZBLLevelComplete::HowToPlayButtonClicked);
}

void ZBLLevelComplete::ShowStatViews(bool show) {
    for (const auto& view : statViews) SetActive(view, show);
}

// ---- pre-reward layout and the card game ----

void ZBLLevelComplete::SetupPreGameState() {
    ZBLQuizProgress* quiz = CurrentQuiz();
    if (levelCompleteEventDisplay) {
        // The event display is initialised before its main buttons are revealed.
        levelCompleteEventDisplay->InitDisplay();
        levelCompleteEventDisplay->RevealMainEventButtons();
    }
    SetActive(levelCompleteBanner, true);
    if (closedChestImage) setChestSprite(*closedChestImage, true);
    SetActive(openChestImage, false);
    if (quiz) {
        // These are the amounts before the card is drawn; animateReveal later counts the same two
        // labels up to the final rewards.
        if (pregameCointext) pregameCointext->Set(engine::Decimal(quiz->GetQuizBaseReward()));
        // The tier the quiz was entered at, not the one picked since.
        const std::vector<int>& tiers = ZBLDataParser::Econ().variableMultipliers;
        const int index = quiz->starMultiplierIndex;
        // An index outside the tiers counts as 1. With a tier of 3 and a base star reward of 20,
        // the label shows 60.
        const int tier = index >= 0 && index < static_cast<int>(tiers.size()) ? tiers[static_cast<size_t>(index)] : 1;
        if (pregameStarText) pregameStarText->Set(engine::Decimal(tier * quiz->GetQuizBaseStarReward()));
    }
    if (pregameOpenButton) {
        engine::Ref<ZBLLevelComplete> self(this);
        pregameOpenButton->onClick().RemoveAllListeners();
        pregameOpenButton->onClick().AddListener([self] {
            if (self) self->StartRoutine(self->StartMinigame());
        });
        // StartMinigame disables this button when it begins, so it has to be enabled again for the
        // next quiz.
        pregameOpenButton->SetInteractable(true);
    }
    SetActive(levelSuccessGroup, true);
    SetActive(chestGroup, true);
    SetActive(minigameBackdrop, false);
    SetActive(minigameOpenText, false);
    // The top bar stays transparent during the card game and is faded in by
    // SetupPostMinigameState.
    if (topBarBackground) topBarBackground->SetAlpha(0);
}

void ZBLLevelComplete::setChestSprite(engine::Image& image, bool closed) {
    ZBLQuizProgress* quiz = CurrentQuiz();
    // Without a quiz there is no chest type to go by, so the image keeps the picture it has.
    if (!quiz) return;
    switch (quiz->myChest) {
        case ChestType::Wooden: image.SetSprite(closed ? WoodChestIcon : WoodChestOpen); break;
        case ChestType::Silver: image.SetSprite(closed ? SilverChestIcon : SilverChestOpen); break;
        case ChestType::Golden: image.SetSprite(closed ? GoldenChestIcon : GoldenChestOpen); break;
    }
}

std::vector<int> ZBLLevelComplete::DealMultipliers(std::vector<int> list) {
    // An empty list, such as for a chest type with no entry in the economy data, still yields one
    // card worth 1, so the player can go on.
    if (list.empty()) return {1};
    // The list arrives by value, so shuffling does not disturb the economy data. The cut comes
    // after the shuffle, which gives each entry a chance to be dealt; from five entries, three at
    // random remain, and shorter lists are dealt in full.
    PluginExtension::Shuffle(list);
    if (list.size() > kCards) list.resize(kCards);
    return list;
}

engine::Routine ZBLLevelComplete::StartMinigame() {
    // The opening below fades this image to transparent, so its colour is restored first or the
    // open chest would be invisible the next time.
    if (openChestImage) openChestImage->SetColor(engine::Color::white());
    ShowStatViews(false);
    // Disabled before the first wait, so a second tap cannot start another deal.
    if (pregameOpenButton) pregameOpenButton->SetInteractable(false);
    FadeTo(preminigameTapContinueObject, 0, 0.2f);
    // As long as the fade above, so the hint has disappeared before it is switched off.
    co_await engine::Seconds{0.2f};

    SetActive(preminigameTapContinueObject, false);
    if (closedChestImage)
        if (engine::RectTransform* rect = RectOf(closedChestImage->gameObject()))
            engine::tween::ShakeAnchorPos(*rect, 0.3f, 100, 10, 90, false, true);
    co_await engine::Seconds{0.15f};

    if (closedChestImage) engine::tween::Scale(closedChestImage->transform(), 1.2f, 0.15f);
    co_await engine::Seconds{0.15f};

    SetActive(closedChestImage, false);
    if (openChestImage) {
        setChestSprite(*openChestImage, false);
        // The open picture is set and shown before its fade starts, so the chest appears to open
        // and then dissolve while the cards arrive.
        openChestImage->gameObject().SetActive(true);
        engine::tween::Fade(*openChestImage, 0, 0.5f);
        // The fading image lies in the area of the cards, so it must not take their taps.
        openChestImage->SetRaycastTarget(false);
    }
    PlayGameSound("ZBLChestOpen");
    SetActive(preminigameRewardGroup, true);

    // The deal: the chest's list shuffled, its first three as the cards.
    std::vector<int> list;
    if (ZBLQuizProgress* quiz = CurrentQuiz()) {
        auto& lists = ZBLDataParser::Econ().chestRewardMultis();
        if (auto it = lists.find(quiz->myChest); it != lists.end()) list = it->second;
    }
    const std::vector<int> values = DealMultipliers(std::move(list));
    // Marks the cards with their values for testing; this takes both a company device and the
    // stored setting.
    const bool valueHack = CompanyDevices::Instance()->CompanyDevice() &&
                           CPlayerPrefs::GetBool(ZBLPickerGameButton::kValueHackKey, false);
    std::vector<std::pair<engine::Ref<ZBLPickerGameButton>, int>> dealt;
    if (minigameButtonTemplate && chestRewardMultiParent) {
        engine::Ref<ZBLLevelComplete> self(this);
        for (size_t i = 0; i < values.size(); ++i) {
            const int m = values[i];
            ZBLPickerGameButton* card =
                engine::Instantiate(minigameButtonTemplate.get(), &chestRewardMultiParent->transform());
            if (!card) continue;
            card->gameObject().SetName("Card " + std::to_string(m));
            // Centres the row around zero: three cards stand at -300, 0 and 300, two at -150 and
            // 150, and a single one at 0.
            const float x = (static_cast<float>(i) - static_cast<float>(values.size() - 1) / 2.0f) * kCardSpacing;
            if (engine::RectTransform* rect = RectOf(card->gameObject())) rect->SetAnchoredPosition({x, 0});
            card->gameObject().SetActive(true);
            engine::Ref<ZBLPickerGameButton> cardRef(card);
            // The card's value and reference are captured by copy, because the loop variables are
            // gone by the time it is tapped.
            card->onClickAction = [self, m, cardRef] {
                if (self) self->MultiplierPicked(m, cardRef);
            };
            // Pictures are stored from value 1 upwards, so value 3 uses index 2. A value with no
            // picture in the list passes an empty name instead of reading past the end.
            card->SetSpecificSprite(m >= 1 && static_cast<size_t>(m) <= cardSpecificSprites.size()
                                        ? cardSpecificSprites[static_cast<size_t>(m - 1)]
                                        : std::string());
            dealt.emplace_back(cardRef, m);
            if (valueHack) card->AddValueHack(m);
        }
    }
    co_await engine::EndOfFrame{};

    for (const auto& [card, m] : dealt) {
        // The routine has waited since the card was created and waits again between cards, so each
        // card is tested before use.
        if (!card) continue;
        // The picture is first placed on the closed chest and then sent home, so the cards seem to
        // fly out of it one after another.
        if (closedChestImage) card->SetImageLocation(closedChestImage->transform());
        gameButtons.emplace_back(card, m);
        co_await engine::Seconds{0.1f};
        if (card) card->TweenImageHome(0.15f);
    }

    if (minigameOpenText) {
        minigameOpenText->SetText(engine::ToUpper(Localization::Localize("pick_a_card_exc", "PICK A CARD!")));
        engine::CanvasGroup& group = AlphaGroup(minigameOpenText->gameObject());
        // Made transparent before it is activated, so the text fades in without showing for a
        // frame at full strength.
        group.SetAlpha(0);
        minigameOpenText->gameObject().SetActive(true);
        engine::tween::Fade(group, 1, 0.2f);
    }
    co_await engine::NextFrame{};
}

void ZBLLevelComplete::MultiplierPicked(int multi, engine::Ref<ZBLPickerGameButton> selectedButton) {
    // First: no second card can be picked.
    for (const auto& [card, m] : gameButtons)
        if (card)
            if (engine::Button* button = card->myButton()) button->SetInteractable(false);
    ZBLQuizProgress* quiz = CurrentQuiz();
    ZBLMainController* controller = Controller();
    // A quiz whose chest has been collected is turned away here, so the reward is not booked a
    // second time.
    if (!quiz || !controller || quiz->hasCollectedChest) return;
    quiz->selectedMulitplier = multi;
    // The rank has to be read before the reward is booked, since the result layout compares it
    // with the rank afterwards to show a climb.
    if (TournamentShown()) playerRankBeforeMultiplier = CurrentRank();
    // Booking comes before the reveal because animateReveal reads the final coin and star rewards
    // from the quiz.
    controller->RewardMultiPicked(multi);
    StartRoutine(animateReveal(selectedButton, false));
}

void ZBLLevelComplete::Fly(CurrencyParticles* effect, engine::GameObject* origin, engine::Transform* destination,
                           int count, bool animate) {
    // No effect, no destination or nothing to fly means no particles. Most callers pass a tenth of
    // the amount, rounded down, so 45 stars send 4 particles and fewer than 10 send none.
    if (!effect || !destination || count <= 0) return;
    effect->gameObject().SetActive(true);
    if (origin) {
        // The effect is moved to the origin before playing, so the same particle system can serve
        // several starting points.
        effect->transform().SetPosition(origin->transform().position());
        effect->SetOrigin(*origin);
    }
    effect->PlayParticles(destination->position(), count, animate);
}

engine::Routine ZBLLevelComplete::animateReveal(engine::Ref<ZBLPickerGameButton> selected, bool /*rerollAvailable*/) {
    ZBLQuizProgress* quiz = CurrentQuiz();
    // The rewards are copied before the first wait, so the rest of the routine no longer depends
    // on the quiz object.
    const int coinReward = quiz ? quiz->finalCoinReward : 0;
    const int starReward = quiz ? quiz->finalStarReward : 0;
    if (selected) selected->RevealMe(true);
    FadeTo(minigameOpenText, 0, 0.2f);
    co_await engine::Seconds{0.5f};

    SetActive(minigameOpenText, false);
    // The loop waits between cards, so it runs over a copy; a change to gameButtons meanwhile
    // cannot invalidate it.
    const auto cards = gameButtons;
    for (const auto& [card, m] : cards) {
        // The chosen card was turned at the start; the others follow at intervals of 0.1 seconds
        // and show what else could have been drawn.
        if (card && card.get() != selected.get()) card->RevealMe(false);
        co_await engine::Seconds{0.1f};
    }

    if (selected) {
        const engine::Vector3 scale = selected->transform().localScale();
        // The punch is relative to the card's own scale, so cards of any size swell by the same
        // proportion.
        engine::tween::PunchScale(selected->transform(), scale * 0.4f, 0.25f, 2, 0.3f);
    }
    if (pregameCointext) pregameCointext->CountUp(engine::Decimal(coinReward), 0.5f);
    if (pregameStarText) pregameStarText->CountUp(engine::Decimal(starReward), 0.5f);
    co_await engine::Seconds{0.4f};

    if (coinStatView) {
        coinStatView->gameObject().SetActive(true);
        coinStatView->SetAutoUpdate(true);
        // The player's balance already includes the reward. With 500 coins after a gain of 120,
        // the view starts at 380 and can then rise as the coins land.
        coinStatView->SetBalanceNow(engine::Decimal(Coins() - coinReward));
    }
    if (gemStatView) {
        gemStatView->SetBalanceNow(engine::Decimal(Gems()));
        gemStatView->gameObject().SetActive(true);
        gemStatView->SetAutoUpdate(false);
    }
    if (coinParticleSystem && pregameCointext) coinParticleSystem->SetOrigin(pregameCointext->gameObject());
    co_await engine::NextFrame{};

    Fly(coinParticleSystem.get(), pregameCointext ? &pregameCointext->gameObject() : nullptr,
        coinStatView && coinStatView->text ? &coinStatView->text->transform() : nullptr, coinReward / 10, true);
    co_await engine::Seconds{1.5f};

    FadeTo(pregameCointext, 0, 0.2f);
    co_await engine::Seconds{0.15f};

    FadeTo(chestRewardMultiParent, 0, 0.2f);
    if (pregameStarText)
        if (engine::RectTransform* rect = RectOf(pregameStarText->gameObject()))
            engine::tween::AnchorPosY(*rect, -15, 0.2f);
    // The star total also begins below the booked value and is counted up once the stars have been
    // sent.
    if (postMinigameStarCount) postMinigameStarCount->Set(engine::Decimal(Stars() - starReward));
    // The portrait bar and the tournament button are held back here; the result layout brings each
    // in with its own star flight.
    SetActive(portraitProgressBar, false);
    SetActive(tournamenetButton, false);
    if (postMinigameStarGroup) {
        postMinigameStarGroup->SetActive(true);
        // Activated and made transparent in the same step, so the group does not show at full
        // strength before it fades in.
        AlphaNow(postMinigameStarGroup, 0);
        FadeTo(postMinigameStarGroup, 1, 0.2f);
    }
    co_await engine::Seconds{0.15f};

    if (starParticleSystem && pregameStarText) starParticleSystem->SetOrigin(pregameStarText->gameObject());
    co_await engine::NextFrame{};

    Fly(starParticleSystem.get(), pregameStarText ? &pregameStarText->gameObject() : nullptr,
        postMinigameStarCount ? &postMinigameStarCount->transform() : nullptr, starReward / 10, true);
    // The star total counts up as the stars arrive.
    if (postMinigameStarCount) postMinigameStarCount->CountUp(engine::Decimal(Stars()), 1.0f);
    co_await engine::Seconds{1.0f};
    co_await engine::Seconds{0.2f};
    // The result layout is started as a routine of its own, after the star count has had its
    // second to run.
    StartRoutine(SetupPostMinigameState(true));
}

// ---- post-reward layout ----

engine::Routine ZBLLevelComplete::SetupPostMinigameState(bool /*fromPreGameState*/) {
    const int level = Level();
    FadeTo(topBarBackground, 1, 0.2f);
    SetActive(preminigameTapContinueObject, false);
    SetActive(chestRewardMultiParent, false);
    SetActive(pregameCointext, false);
    SetActive(chestGroup, false);
    if (postMinigameStarCount) {
        // A count that is still running is stopped first, so it cannot overwrite the exact total
        // set on the next line.
        postMinigameStarCount->HaltImmediate();
        postMinigameStarCount->Set(engine::Decimal(Stars()));
    }
    SetActive(postMinigameStarGroup, true);
    AlphaNow(postMinigameStarGroup, 1);
    co_await engine::NextFrame{};

    SetActive(levelSuccessGroup, true);
    if (postMinigameNextButton) postMinigameNextButton->SetInteractable(true);
    // The long sequence plays once for a level; coming back from the store at the same level shows
    // the finished layout at once.
    const bool animate = lastLevelCompleteAnimShownAt != level;
    co_await engine::NextFrame{};

    ShowStatViews(true);
    if (gemStatView) {
        gemStatView->SetAutoUpdate(true);
        gemStatView->UpdateBalance(true);
    }
    const bool rewardDue = MissionRewardAvailable() || ChapterRewardAvailable();
    // While a reward is due, both ways out are hidden so that the player collects it first.
    // ShowNextButtonCost brings them back.
    SetActive(homeButton, !rewardDue);
    SetActive(howToPlayButton, !rewardDue);
    if (animate) {
        // The button stays disabled through the animation and is released by OnRewardAnimFinished.
        if (postMinigameNextButton) postMinigameNextButton->SetInteractable(false);
        // Recorded at the start and not at the end, so a window closed in the middle of the
        // animation does not replay it when reopened.
        lastLevelCompleteAnimShownAt = level;
        PlayGameSound("ZBLQuizCompleteCollect");
    }
    if (postMinigameStarMultiText) postMinigameStarMultiText->SetText(StarMultiplierCaption());

    // With missions the whole lower panel belongs to UpdateMissionUI; the chapter texts are filled
    // in only without them.
    if (MissionsAvailable()) {
        UpdateMissionUI();
    } else {
        if (ChapterRewardAvailable()) {
            // A due chapter reward turns the next button into a collect button, so its multiplier
            // and cost captions are hidden.
            SetCaptionParentShown(postMinigameStarMultiText, false);
            SetCaptionParentShown(postMinigameTryAgainCost, false);
            if (postMinigameNextGameText)
                postMinigameNextGameText->SetText(Localization::Localize("collect_reward_upper", "COLLECT REWARD"));
        }
        if (postMinigameTryAgainCost) postMinigameTryAgainCost->SetText(EntryCostText());
        SetChapterProgress(postMinigameChapterProgressText, postMinigameChapterProgressBar, PostRewardChapterCount());
    }

    // This branch puts each part straight into the state that the animated branch reaches step by
    // step; a part added to one is needed in the other too.
    if (!animate) {
        // The stars earned have flown by now.
        AlphaNow(pregameStarText, 0);
        SetActive(progressBarParent, !MissionsAvailable() || MissionsUnlocked());
        SetActive(missionsParent, MissionsUnlocked());
        if (portraitProgressBar && PortraitProgressShown()) {
            portraitProgressBar->gameObject().SetActive(true);
            portraitProgressBar->Init(false);
        }
        SetActive(postMinigameNextButton, true);
        if (postMinigameNextButtonParent) postMinigameNextButtonParent->SetLocalScale({1, 1, 1});
        if (topBarBackground) topBarBackground->SetAlpha(1);
        LowBalanceGift();
    } else {
        // Event features are told first, then the sequence waits until the flyout queue is empty,
        // so the progress panel does not slide in behind their windows.
        if (KavelinEventsController* events = KavelinEventsController::Instance())
            events->OnLevelCompleteRewardAnimFinished();
        co_await engine::NextFrame{};
        while (MXRWindow::GetActiveAndQueuedWindowCountForQueue(JNXWindowQueueController::kFlyoutQueue) > 0)
            co_await engine::FixedStep{};
        co_await engine::NextFrame{};

        ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
        // Missions exist but are still locked: there is no panel to show, so the next button moves
        // to the height of 340.
        if (missions && !MissionsUnlocked()) {
            SetActive(missionsParent, false);
            if (postMinigameNextButtonParent) {
                engine::Vector2 p = postMinigameNextButtonParent->anchoredPosition();
                postMinigameNextButtonParent->SetAnchoredPosition({p.x, 340});
            }
            // Progress made while locked is marked as seen, so the bar does not replay it later.
            missions->PrevProgress = missions->missionProgress;
        } else {
            engine::Ref<engine::GameObject> group = missions ? missionsParent : progressBarParent;
            if (group) {
                engine::RectTransform* rect = RectOf(*group);
                // The panel's own position is remembered, the panel is put at -300 and then slid
                // back, so the layout in the template decides where it ends.
                const engine::Vector2 home = rect ? rect->anchoredPosition() : engine::Vector2{};
                if (rect) rect->SetAnchoredPosition({home.x, -300});
                co_await engine::NextFrame{};
                // The panel may have been destroyed during the one-frame wait, so it is tested
                // again.
                if (group) {
                    group->SetActive(true);
                    if (rect) engine::tween::AnchorPosY(*rect, home.y, 0.15f);
                }
            }
            // Fetched again, because waits have passed since the pointer was taken.
            missions = ZBLMissionsManager::Instance();
            if (missions) {
                // UpdateMissionUI filled the bar to the previous progress, so here it grows to the
                // current one. Both values are then made equal, and the growth plays once.
                if (missions->PrevProgress < missions->missionProgress && postMinigameMissionProgressBar)
                    engine::tween::FillAmount(*postMinigameMissionProgressBar, missions->BarProgress(), 0.6f)
                        .SetDelay(0.2f);
                missions->PrevProgress = missions->missionProgress;
            }
        }

        ZBLQuizProgress* quiz = CurrentQuiz();
        const int starParticles = quiz ? quiz->finalStarReward / 10 : 0;
        if (portraitProgressBar && PortraitProgressShown()) {
            // Hidden by alpha but active, which gives the bar a frame before the stars fly to it
            // and it fades in.
            AlphaNow(portraitProgressBar, 0);
            portraitProgressBar->gameObject().SetActive(true);
            co_await engine::NextFrame{};
            if (portraitProgressBar) {
                Fly(starParticleSystem.get(), postMinigameStarCount ? &postMinigameStarCount->gameObject() : nullptr,
                    &portraitProgressBar->transform(), starParticles, true);
                FadeTo(portraitProgressBar, 1, 0.2f);
                portraitProgressBar->Init(true);
            }
            co_await engine::Seconds{2.0f};
        }

        if (TournamentShown() && tournamenetButton) {
            AlphaNow(tournamenetButton, 0);
            tournamenetButton->gameObject().SetActive(true);
            // The button first shows the rank from before the reward, so that the climb further
            // down has a starting point.
            tournamenetButton->UpdateRankText(playerRankBeforeMultiplier);
            co_await engine::NextFrame{};
            if (tournamenetButton) {
                Fly(starParticleSystem.get(), postMinigameStarCount ? &postMinigameStarCount->gameObject() : nullptr,
                    &tournamenetButton->transform(), starParticles, true);
                FadeTo(tournamenetButton, 1, 0.2f);
            }
            co_await engine::Seconds{1.0f};
            if (tournamenetButton) tournamenetButton->DoButtonPulse();
            co_await engine::Seconds{0.5f};
            if (tournamenetButton && TournamentShown()) {
                const int rank = CurrentRank();
                // A smaller number is a better rank: going from 12 to 9 is animated, while an
                // unchanged or worse rank is not.
                if (rank < playerRankBeforeMultiplier) tournamenetButton->AnimateRankUp(playerRankBeforeMultiplier, rank);
            }
        }

        FadeTo(pregameStarText, 0, 0.2f);
        co_await engine::Seconds{0.2f};

        if (MetaGameBehavior::Current().supportsPortraitCollection())
            while (portraitProgressBar && portraitProgressBar->waitingForUnlock) co_await engine::FixedStep{};

        // Shrunk to nothing before the button is activated, so it grows into view instead of
        // appearing at full size first.
        if (postMinigameNextButtonParent) postMinigameNextButtonParent->SetLocalScale({0, 0, 0});
        SetActive(postMinigameNextButton, true);
        if (postMinigameNextButtonParent) engine::tween::Scale(*postMinigameNextButtonParent, 1.0f, 0.2f);
        StartRoutine(OnRewardAnimFinished(0));
    }

    if (postMinigameNextButton) {
        engine::Ref<ZBLLevelComplete> self(this);
        // The layout can be set up repeatedly on the same window, so the earlier listener is
        // removed; two of them would handle one tap twice.
        postMinigameNextButton->onClick().RemoveAllListeners();
        postMinigameNextButton->onClick().AddListener([self] {
            if (self) self->NextQuizButtonClicked();
        });
    }
    SetActive(preminigameRewardGroup, true);
    // Reached by both branches, after the animation where there was one.
    settled_ = true;
}

engine::Routine ZBLLevelComplete::OnRewardAnimFinished(float delay) {
    // With a delay of 0 the wait is skipped, and the button is released straight away.
    if (delay > 0) co_await engine::Seconds{delay};
    if (postMinigameNextButton) postMinigameNextButton->SetInteractable(true);
    LowBalanceGift();
}

void ZBLLevelComplete::UpdateMissionUI() {
    ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
    if (!missions) return;
    const MissionDefinition* mission = missions->CurrentMission();
    const bool gem = missions->IsGemReward();
    // A due reward replaces the cost and multiplier captions with the reward amount; in all other
    // cases the button leads to the next level.
    if (MissionRewardAvailable() && mission) {
        SetCaptionParentShown(postMinigameStarMultiText, false);
        SetCaptionParentShown(postMinigameTryAgainCost, false);
        SetCaptionParentShown(postMissionRewardText, true);
        if (postMinigameNextGameText) postMinigameNextGameText->SetText(Localization::Localize("reward_upper", "REWARD"));
        if (postMissionRewardText)
            postMissionRewardText->SetText(std::to_string(gem ? mission->gemReward : mission->coinsReward));
        if (postMiniRewardCurrencyIcon) postMiniRewardCurrencyIcon->SetSprite(gem ? gemSprite : coinSprite);
    } else {
        if (postMinigameNextGameText)
            postMinigameNextGameText->SetText(Localization::Localize("next_level_upper", "NEXT LEVEL"));
        SetCaptionParentShown(postMinigameTryAgainCost, true);
        SetCaptionParentShown(postMissionRewardText, false);
        // The other captions on this path are set unconditionally, but the multiplier also depends
        // on the level at which variable entry unlocks.
        SetCaptionParentShown(postMinigameStarMultiText, StarMultiplierCaptionShown());
        if (postMinigameTryAgainCost) postMinigameTryAgainCost->SetText(EntryCostText());
        if (postMiniRewardCurrencyIcon) postMiniRewardCurrencyIcon->SetSprite(coinSprite);
    }
    if (MissionsUnlocked() && mission) {
        if (postMiniMissionDescText) postMiniMissionDescText->SetText(missions->GetMissionText());
        if (postMinigameMissionProgressText)
            postMinigameMissionProgressText->SetText(
                fmt::format("{0} / {1}", missions->missionProgress, mission->goal));
        // Text and bar differ on purpose: with a previous progress of 2, a current one of 3 and a
        // goal of 5, the text reads 3 / 5 while the bar stands at 0.4 until it is animated. A goal
        // of 0 gives a full bar.
        if (postMinigameMissionProgressBar)
            postMinigameMissionProgressBar->SetFillAmount(
                mission->goal > 0 ? static_cast<float>(missions->PrevProgress) / static_cast<float>(mission->goal)
                                  : 1.0f);
        if (postMiniMissionReward) postMiniMissionReward->SetSprite(gem ? gemSprite : coinSprite);
        missions->missionShown = true;
    }
}

engine::Routine ZBLLevelComplete::MissionRewardAnimation(int amountReward, bool isGemReward) {
    CurrencyStatView* view = isGemReward ? gemStatView.get() : coinStatView.get();
    CurrencyParticles* effect =
        isGemReward ? static_cast<CurrencyParticles*>(gp.get()) : static_cast<CurrencyParticles*>(coinParticleSystem.get());
    // For coins, the reward was collected before this routine began, so the view starts at the
    // balance less the amount and rises with the flight.
    if (view) {
        view->gameObject().SetActive(true);
        view->SetAutoUpdate(true);
        view->SetBalanceNow(isGemReward ? engine::Decimal(Gems()) : engine::Decimal(Coins() - amountReward));
    }
    if (effect && postMiniRewardCurrencyIcon) effect->SetOrigin(postMiniRewardCurrencyIcon->gameObject());
    co_await engine::NextFrame{};
    Fly(effect, postMiniRewardCurrencyIcon ? &postMiniRewardCurrencyIcon->gameObject() : nullptr,
        view && view->text ? &view->text->transform() : nullptr, amountReward, true);
    co_await engine::Seconds{1.5f};
    // Refreshed after the flight, so the collected reward stays on screen as the origin of the
    // particles until they have left.
    UpdateMissionUI();
}

// ---- failure layout ----

void ZBLLevelComplete::SetupLevelFailureState() {
    const int level = Level();
    ShowStatViews(true);
    SetActive(homeButton, true);
    SetActive(howToPlayButton, true);
    if (MetaGameBehavior::Current().supportsPortraitCollection() && portraitProgressBar && levelFailureStarCount) {
        // The bar is shared with the success layout, so for a failure it is moved under the star
        // total and hidden until AnimateLevelFailure shows it.
        portraitProgressBar->transform().SetParent(&levelFailureStarCount->transform(), false);
        // Below the star total, where the stars earned were.
        if (engine::RectTransform* rect = RectOf(portraitProgressBar->gameObject()))
            rect->SetAnchoredPosition({0, kFailurePortraitY});
        portraitProgressBar->gameObject().SetActive(false);
    }
    const int cost = ZBLDataParser::Econ().dynamicQuizEntryCost();
    if (failureTryAgainCost) {
        failureTryAgainCost->SetText(FailureCostText());
        // The cost label and the free sign exclude each other: a cost of 0 shows the sign, any
        // other cost the label.
        failureTryAgainCost->gameObject().SetActive(cost != 0);
    }
    SetActive(failureFreeCostGO, cost == 0);
    ZBLQuizProgress* quiz = CurrentQuiz();
    const int starReward = quiz ? quiz->finalStarReward : 0;
    if (failurePointRewardText) failurePointRewardText->SetText(std::to_string(starReward));
    SetChapterProgress(failureLevelProgressText, failureLevelProgressBar, FailureChapterCount());
    if (failureStarMultiplierText) failureStarMultiplierText->SetText(StarMultiplierCaption());
    SetCaptionParentShown(failureStarMultiplierText, StarMultiplierCaptionShown());

    // The animation for this level has been shown already, so the end state is set directly,
    // without the label of stars earned.
    if (lastLevelCompleteAnimShownAt == level) {
        SetActive(levelFailureProgressBar, !MissionsAvailable());
        SetActive(tryAgainButton, true);
        if (tryAgainButtonParent) tryAgainButtonParent->SetLocalScale({1, 1, 1});
        SetActive(levelFailureStarCount, true);
        AlphaNow(levelFailureStarCount, 1);
        SetActive(failurePointRewardText, false);
        if (failureStarTotal) failureStarTotal->Set(engine::Decimal(Stars()));
        LowBalanceGift();
        settled_ = true;
    } else {
        // Marked before the routine starts, so opening the window again during the animation leads
        // to the finished layout.
        lastLevelCompleteAnimShownAt = level;
        StartRoutine(AnimateLevelFailure());
    }
    if (tryAgainButton) {
        engine::Ref<ZBLLevelComplete> self(this);
        tryAgainButton->onClick().RemoveAllListeners();
        tryAgainButton->onClick().AddListener([self] {
            if (self) self->NextQuizButtonClicked();
        });
        tryAgainButton->SetInteractable(true);
    }
    // Shown last, after the texts and bars have been filled, so that old values are not seen.
    SetActive(levelFailureGroup, true);
}

engine::Routine ZBLLevelComplete::AnimateLevelFailure() {
    ZBLQuizProgress* quiz = CurrentQuiz();
    const int starReward = quiz ? quiz->finalStarReward : 0;
    SetActive(tryAgainButton, false);
    SetActive(levelFailureProgressBar, false);
    AlphaNow(levelFailureStarCount, 0);
    co_await engine::NextFrame{};

    // The stars are already in the player's total, so the label begins without them: a total of
    // 130 with 30 just earned starts at 100.
    if (failureStarTotal) failureStarTotal->Set(engine::Decimal(Stars() - starReward));
    SetActive(levelFailureStarCount, true);
    co_await engine::NextFrame{};

    FadeTo(levelFailureStarCount, 1, 0.2f);
    co_await engine::Seconds{0.15f};

    if (starParticleSystem && failurePointRewardText) starParticleSystem->SetOrigin(failurePointRewardText->gameObject());
    co_await engine::NextFrame{};

    Fly(starParticleSystem.get(), failurePointRewardText ? &failurePointRewardText->gameObject() : nullptr,
        levelFailureStarCount ? &levelFailureStarCount->transform() : nullptr, starReward / 10, true);
    co_await engine::Seconds{1.0f};

    // Counted up a second after the stars set off, so the total changes as they arrive.
    if (failureStarTotal) failureStarTotal->CountUp(engine::Decimal(Stars()), 0.2f);
    FadeTo(failurePointRewardText, 0, 0.2f);
    if (portraitProgressBar && PortraitProgressShown()) {
        AlphaNow(portraitProgressBar, 0);
        portraitProgressBar->gameObject().SetActive(true);
        co_await engine::NextFrame{};
        if (portraitProgressBar) {
            FadeTo(portraitProgressBar, 1, 0.2f);
            portraitProgressBar->Init(true);
        }
        co_await engine::Seconds{0.2f};
    }

    SetActive(failurePointRewardText, false);
    co_await engine::Seconds{1.0f};

    // The chapter bar is left out when missions are in use. Otherwise it slides up from -300 to
    // the position it has in the template.
    if (!MissionsAvailable() && levelFailureProgressBar) {
        engine::RectTransform* rect = RectOf(*levelFailureProgressBar);
        const engine::Vector2 home = rect ? rect->anchoredPosition() : engine::Vector2{};
        if (rect) rect->SetAnchoredPosition({home.x, -300});
        co_await engine::NextFrame{};
        if (levelFailureProgressBar) {
            levelFailureProgressBar->SetActive(true);
            if (rect) engine::tween::AnchorPosY(*rect, home.y, 0.15f);
        }
        co_await engine::Seconds{0.2f};
    }

    if (tryAgainButtonParent) tryAgainButtonParent->SetLocalScale({0, 0, 0});
    SetActive(tryAgainButton, true);
    if (tryAgainButtonParent) engine::tween::Scale(*tryAgainButtonParent, 1.0f, 0.2f);
    // Posted after the total has been counted up, so listeners react once the new value is on
    // screen.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, "OnStarsUpdated");
    LowBalanceGift();
    settled_ = true;
}

// ---- next quiz, rewards ----

void ZBLLevelComplete::ShowNextButtonCost() {
    if (postMinigameNextGameText)
        postMinigameNextGameText->SetText(Localization::Localize("next_level_upper", "NEXT LEVEL"));
    // Switches the captions from the reward back to the entry cost and restores the two buttons
    // hidden while a reward was due.
    SetCaptionParentShown(postMissionRewardText, false);
    SetCaptionParentShown(postMinigameTryAgainCost, true);
    if (postMinigameTryAgainCost) postMinigameTryAgainCost->SetText(EntryCostText());
    SetCaptionParentShown(postMinigameStarMultiText, StarMultiplierCaptionShown());
    SetActive(homeButton, true);
    SetActive(howToPlayButton, true);
}

void ZBLLevelComplete::NextQuizButtonClicked() {
    // Serves the success and the failure layout alike. Once a payment is running, further taps are
    // ignored, so the entry is not charged twice.
    if (paying_) return;
    ZBLQuizProgress* quiz = CurrentQuiz();
    const bool won = quiz && quiz->successfullyCompletedQuiz;
    const bool chapterReward = ChapterRewardAvailable();
    const bool missionReward = won && MissionRewardAvailable();
    if (chapterReward || missionReward) {
        if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
            audio->sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::ChapterComplete, true, 1, 1);
        // Done before the reward is collected, so the button already offers the next level when
        // the player returns to it.
        ShowNextButtonCost();
        // The two rewards do not compete: a chapter reward exists only while there is no missions
        // manager, and a mission reward needs one.
        if (chapterReward) {
            OpenChapterReward();
            return;
        }
        ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
        const MissionDefinition* current = missions ? missions->CurrentMission() : nullptr;
        if (!current) return;
        // Copied by value because CollectReward runs before the amounts are read and may change
        // the current mission. The currency is read before the call for the same reason.
        const MissionDefinition mission = *current;
        const bool gem = missions->IsGemReward();
        missions->CollectReward();
        StartRoutine(MissionRewardAnimation(gem ? mission.gemReward : mission.coinsReward, gem));
        return;
    }

    ZBLMainController* controller = Controller();
    // Tested before any charge, so a player with no questions left goes to the lobby without
    // paying.
    if (controller && controller->IsOutOfQuestions()) {
        controller->ShowOutOfQuestionsPopup(true);
        Close(true, true);
        return;
    }
    ZBLEcon& econ = ZBLDataParser::Econ();
    const int level = MetaGameBehavior::Current().PlayerLevel();
    const int entryCost = econ.dynamicQuizEntryCost();
    // A player who cannot pay is sent to the store, uncharged. With 40 coins and a cost of 50 this
    // applies from the starting level on; below it the quiz costs nothing and the balance does not
    // matter. The callback brings this window back afterwards.
    if (CurrencyController::GetBalance() < engine::Decimal(entryCost) && level >= econ.costStartLevel) {
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::level_complete_ooc;
        if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
            store->Init(true, &ZBLLevelComplete::ReopenLevelComplete);
        CloseWindow();
        return;
    }
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::CoinDeposit, true, 1, 1);
    const int charge = level < econ.costStartLevel ? 0 : entryCost;
    CurrencyController::DebitBalance(engine::Decimal(charge), kEntrySource, nullptr, true);
    // The credit is recorded for entries that were really paid, so a free quiz does not leave one.
    if (charge > 0 && MetaGameBehavior::Current().SupportsGameEntryCredits() && econ.entryCreditsEnabled)
        if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave()) save->SetGameplayCredit(true);
    // Each layout has its own cost label, and the coins fly to the one that is on screen.
    const engine::Ref<engine::Text>& costText = won ? postMinigameTryAgainCost : failureTryAgainCost;
    if (coinParticleSystem && coinStatView && costText) {
        engine::Transform& icon = coinStatView->AppleIcon();
        coinParticleSystem->transform().SetPosition(icon.position());
        // A charge of 50 sends 5 coins from the balance icon to the label; a free entry sends
        // none.
        Fly(coinParticleSystem.get(), &icon.gameObject(), &costText->transform(), charge / 10, false);
    }
    if (postMinigameNextButton) postMinigameNextButton->SetInteractable(false);
    if (tryAgainButton) tryAgainButton->SetInteractable(false);
    // Inputs are blocked for the whole delay. Each path from here has to enable them again:
    // WaitForCoinAnimation in the normal case, OnDisable if the window goes first.
    UUI_EventsController::DisableInputs();
    paying_ = true;
    StartRoutine(WaitForCoinAnimation());
}

engine::Routine ZBLLevelComplete::WaitForCoinAnimation() {
    co_await engine::Seconds{kNextQuizDelay};
    // Inputs are released and the flag is cleared before anything else, so the offers and the ad
    // can be used, and OnDisable does not release the inputs a second time.
    UUI_EventsController::EnableInputs();
    paying_ = false;
    TryShowFomoOnComplete();
    TryShowFlashSaleOnComplete();
    if (AdsUIController* ads = AdsUIController::Instance()) ads->ShowInterstitial(InterstitialContext::OnLevelComplete);
    // Taken before closing: the window goes with its close.
    std::function<void()> next = playNextLevelAction;
    ZBLMainController* controller = Controller();
    CloseWindow();
    ZBLPiggyBankButton::CanShowPiggyBankButton = true;
    // Reset because a failed quiz leaves the level unchanged; without it, failing level 14 twice
    // would skip the second animation.
    lastLevelCompleteAnimShownAt = -1;
    // An action set by the owner replaces the normal start, so the controller is not initialised
    // as well.
    if (next)
        next();
    else if (controller)
        controller->Init(std::nullopt, false, true);
}

void ZBLLevelComplete::OnDisable() {
    // The window was closed in the middle of a payment, so the routine may not get to release the
    // inputs; without this they would stay blocked.
    if (paying_) {
        paying_ = false;
        UUI_EventsController::EnableInputs();
    }
    MXRWindow::OnDisable();
}

// ---- leaving ----

void ZBLLevelComplete::ReopenLevelComplete() { MetaGameBehavior::Current().ShowUGUIMonolith<ZBLLevelComplete>(false); }

void ZBLLevelComplete::Close(bool showAd, bool load) {
    if (showAd) {
        TryShowFomoOnComplete();
        TryShowFlashSaleOnComplete();
        if (AdsUIController* ads = AdsUIController::Instance())
            ads->ShowInterstitial(InterstitialContext::OnLevelComplete);
    }
    if (load) MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    // A plain Close(false, false) keeps the marker, so coming back at the same level does not
    // replay the animation. Leaving for good clears it.
    if (showAd || load) lastLevelCompleteAnimShownAt = -1;
    CloseWindow();
}

void ZBLLevelComplete::TryShowFomoOnComplete() {
    FOMOPackEventHandler* fomo = FOMOPackEventHandler::Instance();
    // The conditions are tested in order, so the popup is tried only when the offer is available
    // for this level, and the level is recorded only if the popup appeared.
    if (fomo && fomo->AvailableShow() && fomo->CanLevelShow() && fomo->TryShowPopup(false)) fomo->SetShowedLevel();
}

void ZBLLevelComplete::TryShowFlashSaleOnComplete() {
    NewUserFlashSaleEventHandler* sale = NewUserFlashSaleEventHandler::Instance();
    if (sale && !sale->EventCompleted()) sale->OnMenuLoaded();
}

void ZBLLevelComplete::StoreButtonClicked() {
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Game_Store;
    // If the store could not be created, the callback is skipped, but this window closes all the
    // same.
    if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
        store->Init(false, &ZBLLevelComplete::ReopenLevelComplete);
    CloseWindow();
}

void ZBLLevelComplete::GemStoreButtonClicked() {
    // The category is chosen before the store opens, so that the store can start on gems.
    GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    StoreButtonClicked();
}

void ZBLLevelComplete::NoAdButtonClicked() {
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVAdsControlPopup>(false))
        popup->Action_OnClose = &ZBLLevelComplete::ReopenLevelComplete;
    CloseWindow();
}

void ZBLLevelComplete::HomeButtonClicked() {
    // The menu takes over from this window, and its close action leads back here unless the player
    // went home.
    if (auto* menu = MetaGameBehavior::Current().ShowUGUIMonolith<KVFeatureMenu>(false))
        menu->OnNonHomeCloseAction = &ZBLLevelComplete::ReopenLevelComplete;
    CloseWindow();
}

// Opened as a flyout on top; unlike the other buttons, this one leaves the window open and needs
// no way back.
void ZBLLevelComplete::HowToPlayButtonClicked() { MetaGameBehavior::Current().ShowUGUIFlyOut<KVHowToPlayPopup>(false); }
