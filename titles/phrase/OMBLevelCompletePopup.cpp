/*
 * Runs the screen after a won level: a chest opens into cards, the picked card's multiplier sets
 * the payout, and a final stage shows balances, chapter progress and the way onward. Begin picks
 * the opening stage from the current level's state and itself has a level without cards paid. The
 * timed steps are routines of this window: StartMinigame deals the cards, MultiplierPicked pays
 * through the gameplay controller, and animateReveal plays the payout and then sets up the final
 * stage. Payment comes before its animation, so the balances are first shown reduced by the
 * payout.
 */
#include "titles/phrase/OMBLevelCompletePopup.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/Localization.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/MetricSystem.h"
#include "core/util/PluginExtension.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/UUI_EventsController.h"
#include "core/util/WidgetStyle.h"
#include "engagement/KVGiftRewardPopup.h"
#include "engagement/LowBalanceCoinGiftHandler.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GiftRewardSource.h"
#include "services/AdsUIController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/PortraitCollectionProgressBar.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/results/OMBMultiplierChestManager.h"
#include "titles/phrase/results/OMBPickerGameButton.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"

namespace {

constexpr const char* kDisplayCardValueKey = "DisplayCardValue";
// The multipliers the first won level's other cards show.
constexpr int kTutorialOtherFaces[] = {4, 7};

// Both forms accept a missing target, so the stages can run on a window that lacks some of its
// widgets.
void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
template <class T>
void Show(const engine::Ref<T>& c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

void PlayGameSound(const char* id) {
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGameSpecificSound(id, false, 1.0f);
}

void PlayGeneral(KVAudioDefinition::GeneralClip clip) {
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGeneralSound(clip, true, 1, 1);
}

// Old listeners are removed first because the setup steps run again on a reopened window; adding
// alone would make one tap act several times.
void Rebind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(action));
}

long long Coins() {
    Player* player = App::Player();
    return player ? static_cast<long long>(player->credits.ToDouble()) : 0;
}

int Stars() {
    Player* player = App::Player();
    return player ? player->stars() : 0;
}

// The particles from `origin` to `destination`; none for an empty payout.
void Fly(CurrencyParticles* effect, const engine::Transform* origin, const engine::Transform* destination, int count,
         bool animate) {
    if (!effect || !destination || count <= 0) return;
    effect->gameObject().SetActive(true);
    // Without an origin the effect plays from wherever it already stands.
    if (origin) {
        effect->transform().SetPosition(origin->position());
        effect->SetOrigin(origin->gameObject());
    }
    effect->PlayParticles(destination->position(), count, animate);
}

}  // namespace

// ---- computed ----

int OMBLevelCompletePopup::playerLevel() { return MetaGameBehavior::Current().PlayerLevel() - 1; }

// The fallback is a static, so the returned reference stays valid when the app has no econ of this
// type.
const OMBEcon& OMBLevelCompletePopup::econ() {
    static const OMBEcon defaults;
    const OMBEcon* own = App::GetGameSpecificEcon<OMBEcon>();
    return own ? *own : defaults;
}

int OMBLevelCompletePopup::chapterLength() { return econ().levelsPerChapter; }

// A borrowed pointer that may be null; the controller's shared pointer owns the state. The
// routines look it up after their waits and do not hold it across one, so a replaced state does no
// harm.
OMBGameplayState* OMBLevelCompletePopup::currentGame() {
    OMBGameplayController* controller = OMBGameplayController::Instance();
    return controller ? controller->currentGame.get() : nullptr;
}

// The default of -1 stands for no chapter reward collected yet.
int OMBLevelCompletePopup::lastChapterCollected() { return CPlayerPrefs::GetInt(lastChapterCollectedKey, -1); }

bool OMBLevelCompletePopup::ChapterRewardAvailable() const {
    // Chapters below one level long pay no chapter rewards.
    const int length = chapterLength();
    if (length < 1) return false;
    // playerLevel() is one below the player's current level, which has already risen for the win.
    // With chapters of 5, a player now at level 11 gives 10, and 10 % 5 is 0, so the reward is due
    // until 10 is stored as the last one collected.
    return playerLevel() % length == 0 && lastChapterCollected() != playerLevel();
}

// ---- stages ----

void OMBLevelCompletePopup::Start() {
    MXRWindow::Start();
    Begin();
}

// On the first opening started() is still false here and Start makes the call to Begin, so the
// setup does not run twice.
void OMBLevelCompletePopup::OnEnable() {
    MXRWindow::OnEnable();
    // A popup reopened after the store starts over at its final stage.
    if (started()) Begin();
}

void OMBLevelCompletePopup::Begin() {
    // The star label's parent and place are recorded on the first run alone. animateReveal later
    // hangs the label on the progress bar, and recording again after that would take the bar for
    // its home.
    if (!begun_ && minigameStarText) {
        starTextHome_ = minigameStarText->transform().parent();
        if (auto* rect = minigameStarText->gameObject().GetComponent<engine::RectTransform>()) {
            starTextAnchor_ = rect->anchorMin();
            starTextPosition_ = rect->anchoredPosition();
        }
    }
    Show(levelSuccessGroup, false);
    Show(postMinigameGroup.get(), false);
    Show(homeButton, false);
    // The listeners hold a reference that they test before use, so a tap that arrives once the
    // window is gone does nothing.
    engine::Ref<OMBLevelCompletePopup> self(this);
    Rebind(storeButton, [self] {
        if (self) self->StoreButtonClicked();
    });
    Rebind(gemStoreButton, [self] {
        if (self) self->GemStoreButtonClicked();
    });
    Rebind(homeButton, [self] {
        if (self) self->HomeButtonClicked();
    });
    for (const auto& view : statViews) Show(view.get(), false);

    OMBGameplayState* game = currentGame();
    OMBMultiplierChestManager* chest = OMBMultiplierChestManager::Instance();
    const bool chestLost = !chest || chest->GetCurrentChestType() == OMBChestType::None;
    // For example, 3 tokens with a silver chest lead to the cards, while 0 tokens or no chest lead
    // to a payout at multiplier 1 and straight on to the final stage. A level whose chest was
    // already collected also goes to the final stage but skips the payment below. Without a game
    // nothing is paid.
    const bool noCards = !game || game->tokensRemaining < 1 || game->hasCollectedChest || chestLost;
    // Paid before the final stage lays out, so it shows the new balances.
    if (game && !game->hasCollectedChest && (game->tokensRemaining <= 0 || chestLost)) {
        // A won level without a card to pick pays its tokens once, as one.
        if (OMBGameplayController* controller = OMBGameplayController::Instance()) {
            controller->RewardMultiPicked(1);
            controller->TrackLevelComplete(true);
        }
    }
    if (noCards)
        SetupPostMinigameState();
    else
        SetupPreGameState();
    begun_ = true;
}

void OMBLevelCompletePopup::setChestSprite(engine::Image* image, bool closed) const {
    OMBMultiplierChestManager* chest = OMBMultiplierChestManager::Instance();
    if (!image || !chest) return;
    const std::string* sprite = nullptr;
    switch (chest->GetCurrentChestType()) {
        case OMBChestType::Wooden: sprite = closed ? &WoodChestIcon : &WoodChestOpen; break;
        case OMBChestType::Silver: sprite = closed ? &SilverChestIcon : &SilverChestOpen; break;
        case OMBChestType::Golden: sprite = closed ? &GoldenChestIcon : &GoldenChestOpen; break;
        case OMBChestType::Diamond: sprite = closed ? &DiamondChestIcon : &DiamondChestOpen; break;
        // Without a chest type the image keeps the sprite it has.
        default: return;
    }
    image->SetSprite(*sprite);
}

// Undoes what StartMinigame and animateReveal did to the window: it removes the cards, resets the
// chest's scale and position and takes the star label home.
void OMBLevelCompletePopup::ClearCards() {
    // A window kept for the next level starts without the last level's cards.
    for (const auto& card : gameButtons)
        if (card) engine::Destroy(&card->gameObject());
    gameButtons.clear();
    // Catches cards that were created but had not yet been added to gameButtons, as when the
    // dealing was cut short. Counting down keeps the remaining indexes valid if a child leaves the
    // list at once.
    if (chestRewardMultiParent)
        for (int i = chestRewardMultiParent->childCount(); i-- > 0;)
            engine::Destroy(&chestRewardMultiParent->GetChild(i)->gameObject());
    // The chest was left enlarged by StartMinigame. Its tween is stopped before the reset, since a
    // running one would go on writing the scale.
    if (closedChestImage) {
        engine::Tweens::Kill(&closedChestImage->transform(), false);
        closedChestImage->transform().SetLocalScale({1, 1, 1});
        if (auto* rect = closedChestImage->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, 0});
    }
    // Still on the progress bar from the last reveal, the label needs its recorded anchor and
    // position back as well as its parent, because the bar placement set its own.
    if (minigameStarText && starTextHome_ && minigameStarText->transform().parent() != starTextHome_.get()) {
        minigameStarText->transform().SetParent(starTextHome_.get(), false);
        if (auto* rect = minigameStarText->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchorMin(starTextAnchor_);
            rect->SetAnchorMax(starTextAnchor_);
            rect->SetAnchoredPosition(starTextPosition_);
        }
    }
}

// Brings back the visibility, opacity and button state that the later steps change, so the same
// window can run the chest stage again.
void OMBLevelCompletePopup::SetupPreGameState() {
    ClearCards();
    OMBGameplayState* game = currentGame();
    Show(levelCompleteBanner.get(), true);
    setChestSprite(closedChestImage.get(), true);
    Show(closedChestImage, true);
    Show(openChestImage, false);
    if (pregameCointext) {
        pregameCointext->SetText(std::to_string(game ? game->GetTotalCoinReward() : 0));
        Show(pregameCointext, false);
    }
    if (pregameStarText) {
        pregameStarText->SetText(std::to_string(game ? game->GetTotalStarReward() : 0));
        Show(pregameStarText, false);
    }
    engine::Ref<OMBLevelCompletePopup> self(this);
    Rebind(pregameOpenButton, [self] {
        if (self) self->StartRoutine(self->StartMinigame());
    });
    if (pregameOpenButton) pregameOpenButton->SetInteractable(true);
    if (preminigameTapContinueObject) {
        Show(preminigameTapContinueObject, true);
        preminigameTapContinueObject->SetAlpha(1);
    }
    if (engine::CanvasGroup* group = levelSuccessGroup.get()) {
        // Made transparent right away, before the delayed fade, or the group would stand fully
        // visible for the 0.3 seconds of the delay.
        group->gameObject().SetActive(true);
        group->SetAlpha(0);
        engine::tween::Fade(*group, 1, 0.5f).SetDelay(0.3f);
    }
    Show(minigameBackdrop.get(), false);
    Show(minigameCoinText, false);
    Show(minigameStarText, false);
    if (tapToPick) {
        Show(tapToPick, false);
        tapToPick->SetAlpha(1);
    }
}

engine::Routine OMBLevelCompletePopup::StartMinigame() {
    // Locked before the first wait, so a second tap during the opening cannot deal a second set of
    // cards.
    if (pregameOpenButton) pregameOpenButton->SetInteractable(false);
    if (preminigameTapContinueObject) engine::tween::Fade(*preminigameTapContinueObject, 0, 0.2f);
    co_await engine::Seconds{0.2f};

    Show(preminigameTapContinueObject, false);
    if (closedChestImage)
        if (auto* rect = closedChestImage->gameObject().GetComponent<engine::RectTransform>())
            engine::tween::ShakeAnchorPos(*rect, 0.3f, 100, 10, 90, false, true);
    // Half of the 0.3 second shake. The chest then grows for the other 0.15 seconds, so shake and
    // growth end together just as the open chest replaces the closed one.
    co_await engine::Seconds{0.15f};

    if (closedChestImage) engine::tween::Scale(closedChestImage->transform(), 1.2f, 0.15f);
    co_await engine::Seconds{0.15f};

    Show(closedChestImage, false);
    setChestSprite(openChestImage.get(), false);
    Show(openChestImage, true);
    PlayGameSound(kChestOpenSound);

    OMBMultiplierChestManager* chest = OMBMultiplierChestManager::Instance();
    // A local copy, so shuffling leaves the econ's own list in order. Without a chest manager the
    // wooden chest's multipliers are dealt.
    std::vector<int> multipliers = econ().GetChestRewardMultiplier(chest ? chest->GetCurrentChestType() : OMBChestType::Wooden);
    PluginExtension::Shuffle(multipliers);
    if (chestRewardMultiParent)
        if (auto* rect = chestRewardMultiParent->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, 27});
    Show(minigameBackdrop.get(), true);
    Show(tapToPick, true);

    // The card values are printed on the cards for testing, which takes both a company device and
    // the stored switch.
    const bool showValues = CompanyDevices::Instance() && CompanyDevices::Instance()->CompanyDevice() &&
                            CPlayerPrefs::GetBool(kDisplayCardValueKey, false);
    std::vector<engine::Ref<OMBPickerGameButton>> made;
    engine::Ref<OMBLevelCompletePopup> self(this);
    for (int v : multipliers) {
        engine::GameObject* go =
            chestRewardMultiParent ? engine::Templates::Instantiate(cardTemplate, chestRewardMultiParent.get()) : nullptr;
        OMBPickerGameButton* card = go ? go->GetComponent<OMBPickerGameButton>() : nullptr;
        // A card that could not be made is skipped, so fewer cards than multipliers may appear.
        if (!card) continue;
        go->SetName("Card " + std::to_string(v));
        engine::Ref<OMBPickerGameButton> ref(card);
        // The value travels with the card's own click action, so the shuffled order alone decides
        // where each multiplier lies and no lookup is needed at the pick.
        card->onClickAction = [self, v, ref] {
            if (self && ref) self->MultiplierPicked(v, ref.get());
        };
        // The sprites are listed from multiplier 1, so value v uses index v - 1: a 4 takes index
        // 3. A value outside the list gets an empty sprite name.
        card->SetSpecificSprite(v >= 1 && v <= static_cast<int>(cardSpecificSprites.size())
                                    ? cardSpecificSprites[static_cast<size_t>(v - 1)]
                                    : std::string());
        if (showValues) {
            engine::GameObject& hack = WidgetStyle::At(*go, "multiHack", {0.5f, 0.5f}, {0, 0}, {200, 200});
            engine::Text& text = WidgetStyle::Label(hack, "Text", std::to_string(v), 999);
            text.SetFont("Arial.ttf");
            text.SetResizeTextForBestFit(true);
            text.SetResizeTextMaxSize(999);
            auto& outline = hack.AddComponent<engine::Outline>();
            outline.SetEffectDistance({4, 4});
        }
        made.push_back(ref);
    }
    co_await engine::EndOfFrame{};

    for (const auto& card : made) {
        if (!card) continue;
        if (closedChestImage) card->SetImageLocation(closedChestImage->transform());
        gameButtons.push_back(card);
        co_await engine::Seconds{0.1f};
        // Tested again because the card may have been destroyed during the wait.
        if (card) card->TweenImageHome(0.15f);
    }

    OMBGameplayState* game = currentGame();
    if (minigameCoinText) minigameCoinText->Set(engine::Decimal(game ? game->GetTotalCoinReward() : 0));
    if (minigameStarText) minigameStarText->Set(engine::Decimal(game ? game->GetTotalStarReward() : 0));
    co_await engine::NextFrame{};
    Show(minigameCoinText, true);
    co_await engine::NextFrame{};
    Show(minigameStarText, true);
}

void OMBLevelCompletePopup::MultiplierPicked(int multi, OMBPickerGameButton* selectedButton) {
    OMBGameplayController* controller = OMBGameplayController::Instance();
    if (!controller || !selectedButton) return;
    if (controller->IsTokenFeatureTutorial()) {
        // In the tutorial the picked card's own value is dropped for the econ's fixed multiplier,
        // whichever card was tapped. The faces are changed before the reveal, so the picked card
        // shows what is paid.
        multi = econ().keyboardTutorialRewardMultiplier;
        const auto face = [this](int k) {
            return k >= 1 && k <= static_cast<int>(cardSpecificSprites.size()) ? cardSpecificSprites[static_cast<size_t>(k - 1)]
                                                                               : std::string();
        };
        selectedButton->SetSpecificSprite(face(multi));
        size_t other = 0;
        for (const auto& card : gameButtons) {
            if (!card || card.get() == selectedButton) continue;
            // The index is held at the last entry: the first other card shows 4, the second 7, and
            // any further ones 7 again.
            const int k = kTutorialOtherFaces[std::min(other, std::size(kTutorialOtherFaces) - 1)];
            card->SetSpecificSprite(face(k));
            ++other;
        }
    }
    // The level is paid and tracked first and its save deleted afterwards, and the animation
    // starts last. Closing the window during the reveal therefore does not cost the player the
    // reward.
    controller->RewardMultiPicked(multi);
    controller->TrackLevelComplete(true);
    controller->UpdateGameSave(nullptr);
    for (const auto& card : gameButtons)
        if (card)
            if (engine::Button* button = card->myButton()) button->SetInteractable(false);
    StartRoutine(animateReveal(engine::Ref<OMBPickerGameButton>(selectedButton)));
}

// Takes the reference by value, so the routine keeps its own copy across the waits. The card can
// vanish during any of them, hence the repeated tests.
engine::Routine OMBLevelCompletePopup::animateReveal(engine::Ref<OMBPickerGameButton> selected) {
    if (selected) selected->RevealMe(true);
    if (tapToPick) engine::tween::Fade(*tapToPick, 0, 0.3f);
    co_await engine::Seconds{0.5f};
    // Goes by index and reads the size anew on each pass, because gameButtons may change while the
    // loop waits; the iterators of a range loop could then be invalid.
    for (size_t i = 0; i < gameButtons.size(); ++i) {
        if (gameButtons[i] && gameButtons[i] != selected) gameButtons[i]->RevealMe(false);
        co_await engine::Seconds{0.1f};
    }
    co_await engine::Seconds{0.1f};

    if (minigameCoinText) minigameCoinText->disableAfterTween = false;
    if (minigameStarText) minigameStarText->disableAfterTween = false;
    if (selected) {
        const engine::Vector3 scale = selected->transform().localScale();
        engine::tween::PunchScale(selected->transform(), scale * 1.002f, 0.3f, 0, 0);
    }
    co_await engine::Seconds{0.25f};

    OMBGameplayState* game = currentGame();
    // Coins are the tokens left times the multiplier: 6 tokens at multiplier 4 give 24. Event
    // stars are added unmultiplied, so 2 stars and 1 event star at multiplier 4 give 9.
    const int coins = game ? game->GetTotalCoinReward() : 0;
    const int stars = game ? game->GetTotalStarReward() : 0;
    if (minigameCoinText) minigameCoinText->CountUp(engine::Decimal(coins), 0.8f);
    if (minigameStarText) minigameStarText->CountUp(engine::Decimal(stars), 0.8f);
    co_await engine::Seconds{1.0f};

    if (coinStatView) {
        Show(coinStatView, true);
        coinStatView->SetAutoUpdate(false);
        // The payout is already in the player's balance, so the view is set back by it first: 124
        // coins after a payout of 24 start at 100, and the flying coins lead up to the new total.
        coinStatView->SetBalanceNow(engine::Decimal(Coins() - coins));
        coinStatView->SetAutoUpdate(true);
    }
    co_await engine::NextFrame{};
    // With nothing to fly, or no effect to fly it, the view is updated directly instead.
    if (coinStatView && coinParticle && coins > 0)
        Fly(coinParticle.get(), minigameCoinText ? &minigameCoinText->transform() : nullptr,
            &coinStatView->AppleIcon(), coins, true);
    else if (coinStatView)
        coinStatView->UpdateBalance(false);
    co_await engine::Seconds{0.3f};
    co_await engine::Seconds{0.1f};

    if (starStatView) {
        Show(starStatView, true);
        starStatView->SetAutoUpdate(false);
        // Set back by the payout in the same way as the coins.
        starStatView->SetBalanceNow(engine::Decimal(Stars() - stars));
        starStatView->SetAutoUpdate(true);
        if (goldParticle && stars > 0)
            Fly(goldParticle.get(), minigameStarText ? &minigameStarText->transform() : nullptr,
                &starStatView->AppleIcon(), stars, true);
        else
            starStatView->UpdateBalance(false);
    }
    co_await engine::Seconds{0.3f};
    co_await engine::Seconds{2.3f};

    if (levelSuccessGroup) engine::tween::Fade(*levelSuccessGroup, 0, 0.3f);
    co_await engine::Seconds{0.3f};
    Show(levelSuccessGroup, false);
    co_await engine::NextFrame{};

    SetupPostMinigameState();
    // Moved after the final stage is set up, so the bar it hangs on has been laid out by then.
    // ClearCards takes it back before the next chest stage.
    if (minigameStarText && progressBarImage) {
        minigameStarText->transform().SetParent(&progressBarImage->transform(), false);
        if (auto* rect = minigameStarText->gameObject().GetComponent<engine::RectTransform>()) {
            // Over the bar's right end: the stars this level added.
            rect->SetAnchorMin({1, 0.5f});
            rect->SetAnchorMax({1, 0.5f});
            rect->SetAnchoredPosition({-170, 95});
        }
        Show(minigameStarText, true);
    }
}

// Uses the player's current level, not playerLevel(), which is one lower: the button names the
// level to be played next, so 11 after level 10 was won.
std::string OMBLevelCompletePopup::LevelButtonText() const {
    return engine::Format("{0} {1}", Localization::Localize("level_upper", "LEVEL"),
                          MetricSystem::Abbreviate(engine::Decimal(MetaGameBehavior::Current().PlayerLevel()), 2, false,
                                                   false, engine::Decimal(10000), false, false));
}

// Reached from Begin when there are no cards to pick, and from animateReveal once the payout has
// played.
void OMBLevelCompletePopup::SetupPostMinigameState() {
    for (const auto& view : statViews) Show(view.get(), true);
    Show(starStatView, false);
    const bool chapter = ChapterRewardAvailable();
    // While a chapter reward is waiting the home button stays hidden; collecting the reward in
    // NextQuizButtonClicked brings it back.
    Show(homeButton, !chapter);
    const int level = playerLevel();
    // The level of the last animation is remembered, so a window reopened for the same level, as
    // after a visit to the store, shows its balances at once and does not play the animation
    // again.
    const bool animate = lastLevelCompletAnimShownAt != level;
    if (portraitProgressBar) portraitProgressBar->Init(animate);
    if (!animate) {
        if (starStatView) starStatView->SetBalanceNow(engine::Decimal(Stars()));
        if (coinStatView) coinStatView->SetBalanceNow(engine::Decimal(Coins()));
        if (LowBalanceCoinGiftHandler* gift = LowBalanceCoinGiftHandler::Instance()) gift->OnLevelComplete();
    } else {
        lastLevelCompletAnimShownAt = level;
        PlayGameSound(kCollectSound);
        // Locked until OnRewardAnimFinished unlocks it. An active portrait event holds it for 3
        // seconds; otherwise the delay is 0 and the routine goes on without waiting.
        if (nextQuizButton) nextQuizButton->SetInteractable(false);
        OMBPortraitCollectionController* portraits = OMBPortraitCollectionController::Instance();
        const float delay = portraits && portraits->IsEnabled() && portraits->isEventActive() ? 3.0f : 0.0f;
        StartRoutine(OnRewardAnimFinished(delay));
    }
    if (nextQuizCostText) nextQuizCostText->SetText(std::to_string(econ().levelEntryFee));
    if (chapter) {
        if (nextGameButtonText) nextGameButtonText->SetText(Localization::Localize("collect_reward_upper", "COLLECT REWARD"));
        Show(nextQuizCostHolder.get(), false);
    } else {
        if (nextGameButtonText) nextGameButtonText->SetText(LevelButtonText());
        Show(nextQuizCostHolder.get(), true);
    }
    // With chapters of 5, level 7 fills the bar to 0.4 and reads 2/5. At level 10 the remainder is
    // 0, so a waiting reward is shown as a full bar and 5/5 instead of an empty one. A length
    // below 1 hides the bar and skips the divisions by it.
    const int length = chapterLength();
    if (progressBarImage) {
        if (engine::GameObject* bar = progressBarImage->gameObject().parent()) bar->SetActive(length >= 1);
        if (length >= 1) progressBarImage->SetFillAmount(chapter ? 1.0f : static_cast<float>(level % length) / length);
    }
    if (chapterProgressBarText && length >= 1)
        chapterProgressBarText->SetText(engine::Format("{0}/{1} {2}", chapter ? length : level % length, length,
                                                       Localization::Localize("levels_upper", "Levels")));
    engine::Ref<OMBLevelCompletePopup> self(this);
    Rebind(nextQuizButton, [self] {
        if (self) self->NextQuizButtonClicked();
    });
    Show(postMinigameGroup.get(), true);
}

// Passes on the end of the animation, unlocks the next button and gives the low balance gift its
// turn, which the path without animation does at once.
engine::Routine OMBLevelCompletePopup::OnRewardAnimFinished(float delay) {
    if (delay > 0) co_await engine::Seconds{delay};
    if (KavelinEventsController* events = KavelinEventsController::Instance()) events->OnLevelCompleteRewardAnimFinished();
    if (nextQuizButton) nextQuizButton->SetInteractable(true);
    if (LowBalanceCoinGiftHandler* gift = LowBalanceCoinGiftHandler::Instance()) gift->OnLevelComplete();
}

// ---- buttons ----

void OMBLevelCompletePopup::NextQuizButtonClicked() {
    // Ignores taps while the entry fee is paid and the next level is about to load, so the fee is
    // not taken twice.
    if (waitingForNextLevel_) return;
    // With a reward waiting, this tap collects it and stays on the screen. The button is
    // relabelled as the level button, and the next tap goes on to the entry fee.
    if (ChapterRewardAvailable()) {
        PlayGeneral(KVAudioDefinition::GeneralClip::ChapterComplete);
        if (nextGameButtonText) nextGameButtonText->SetText(LevelButtonText());
        Show(nextQuizCostHolder.get(), true);
        Show(homeButton, true);
        if (auto* gift = MetaGameBehavior::Current().ShowUGUIFlyOut<KVGiftRewardPopup>(false))
            gift->Setup(GiftRewardSource::ChapterReward);
        // Storing this level makes ChapterRewardAvailable false. It is saved at once, so a restart
        // does not offer the same reward again.
        CPlayerPrefs::SetInt(lastChapterCollectedKey, playerLevel());
        CPlayerPrefs::Save();
        return;
    }
    const int fee = econ().levelEntryFee;
    // A balance equal to the fee is enough.
    if (CurrencyController::GetBalance() >= engine::Decimal(fee)) {
        PlayGeneral(KVAudioDefinition::GeneralClip::CoinDeposit);
        if (OMBGameplayState* game = currentGame()) game->trackingLevel = MetaGameBehavior::Current().PlayerLevel();
        CurrencyController::DebitBalance(engine::Decimal(fee), kFeeSource, nullptr, true);
        // The particle count is rounded down, so a fee smaller than one particle's worth of coins
        // flies none.
        if (coinStatView && nextQuizButton)
            Fly(coinParticle.get(), &coinStatView->AppleIcon(), &nextQuizButton->transform(), fee / kCoinsPerParticle,
                false);
        if (nextQuizButton) nextQuizButton->SetInteractable(false);
        // Undone by EnableInputs near the end of WaitForCoinAnimation, so that routine has to run
        // through.
        UUI_EventsController::DisableInputs();
        waitingForNextLevel_ = true;
        StartRoutine(WaitForCoinAnimation());
        return;
    }
    // Reached when the balance is below the fee. The purchase point is set before the store opens,
    // so it is in place for a purchase made there.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::level_complete_ooc;
    OpenStore(true);
}

engine::Routine OMBLevelCompletePopup::WaitForCoinAnimation() {
    co_await engine::Seconds{kNextLevelDelay};
    waitingForNextLevel_ = false;
    MetaGameBehavior::Current().LoadScene(SceneType::Game, true);
    // Inputs come back before Close is called, because Close stops the routines of this window and
    // this is one of them.
    UUI_EventsController::EnableInputs();
    Close(true);
}

// The callback captures nothing from this window, which closes right after. Showing the popup
// again runs OnEnable and with it Begin, which finds the chest collected and goes to the final
// stage.
void OMBLevelCompletePopup::OpenStore(bool outOfCredits) {
    if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
        store->Init(outOfCredits, [] { MetaGameBehavior::Current().ShowUGUIMonolith<OMBLevelCompletePopup>(false); });
    CloseWindow();
}

void OMBLevelCompletePopup::StoreButtonClicked() {
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Game_Store;
    OpenStore(false);
}

void OMBLevelCompletePopup::GemStoreButtonClicked() {
    // The category is set before the store opens, so the store can start at the gems.
    GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Game_Store;
    OpenStore(false);
}

void OMBLevelCompletePopup::HomeButtonClicked() {
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    Close(true);
}

// The progress bar runs routines of its own, which stopping this window's does not reach.
// OpenStore calls CloseWindow directly and so shows no ad.
void OMBLevelCompletePopup::Close(bool showAd) {
    if (showAd) AdsUIController::ShowInterstitial(InterstitialContext::OnLevelComplete);
    StopAllRoutines();
    if (portraitProgressBar) portraitProgressBar->StopAllRoutines();
    CloseWindow();
}

// The card type and its template are registered here too, since this window is what deals the
// cards.
void OMBLevelCompletePopup::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<OMBLevelCompletePopup>("OMBLevelCompletePopup");
    engine::TypeRegistry::Register<OMBPickerGameButton>("OMBPickerGameButton");
    engine::Templates::Register(kTemplatePath, &OMBLevelCompletePopup::BuildTemplate);
    engine::Templates::Register(OMBPickerGameButton::kTemplatePath, &OMBPickerGameButton::BuildTemplate);
}
