/*
 * Runs an event in which the player stakes coins before the deciding question of a quiz and gets
 * them back multiplied on success. Init reads the terms and restores the saved state,
 * showPreQuestionWindow offers the bet, and TryPlaceBet takes the stake. A wrong answer or a new
 * category ends the bet, while a completed quiz opens the payout window, whose button calls
 * TryRewardBet. The popups reach the handler through its static Instance, so they check it for
 * null. The saved record keeps the explainer flag and the level of the last bet, not the open bet
 * itself.
 */
#include "events/trivia/ZBLYouBetchaEventHandler.h"

#include <cmath>
#include <cstdio>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/Anchor.h"
#include "core/util/UUI_EventsController.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/LenientJson.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CurrencySounds.h"
#include "ui/currency/CurrencyTemplates.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kInk = Hex(0x2A1F5C);

// Gives 0 when no player is loaded, a value AdoptLevelIfUnknown later treats as unknown.
int PlayerLevel() { return App::Player() ? App::Player()->level() : 0; }

// The integer or float text of an economy value ("30", 30 or 30.0 for ints).
bool ReadIntText(const engine::Json& v, int& out) { return events_json::ReadInt(v, out); }
// Accepts a number or a string that is a number as a whole, and leaves out untouched on failure.
bool ReadFloatText(const engine::Json& v, float& out) {
    if (v.is_number()) {
        out = v.get<float>();
        return true;
    }
    if (!v.is_string()) return false;
    const std::string text = v.get<std::string>();
    char* end = nullptr;
    const float f = std::strtof(text.c_str(), &end);
    // The end check refuses trailing text, so "1.5" passes and "1.5x" does not. The finite check
    // refuses "inf", "nan" and values too large for a float.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(f)) return false;
    out = f;
    return true;
}

// Creates a child of fixed size whose centre lies at the offset `at` from the anchor point,
// because the pivot is the middle.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 at,
                        engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    WidgetStyle::Place(*go, anchor, anchor, {0.5f, 0.5f}, at, size);
    return *go;
}

// Makes the method the button's single listener. The popups call this from OnEnable, so without
// the removal each reopening would add another call per tap.
template <class W, class F>
void OnTap(const engine::Ref<engine::Button>& button, W* window, F action) {
    if (!button) return;
    engine::Ref<W> self(window);
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

// Replaces the first {0} only. A translation without the placeholder comes back unchanged.
std::string Format1(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

// ---- handler ----

std::string ZBLYouBetchaEventHandler::DisplayName() { return Localization::Localize("you_betcha_upper", "RAZ IDAVAD!"); }

// %g drops trailing zeros and keeps six significant digits, so 2.0 reads "2" and 1.2f reads "1.2"
// without its rounding error.
std::string ZBLYouBetchaEventHandler::FloatText(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

int ZBLYouBetchaEventHandler::LastProgressTimestamp() {
    return engine::PlayerPrefs::GetInt(LastProgressTimestampPref, 0);
}

// Reads the bet's terms from the record, then makes this handler reachable for the popups and
// restores its saved state.
void ZBLYouBetchaEventHandler::Init(const Record& record) {
    KVEventHandler::Init(record);
    // Read once: later updates of the record leave the running bet's terms alone.
    if (record && record->eventData && record->eventData->is_object()) {
        if (const engine::Json* economy = engine::Find(*record->eventData, "economy"); economy && economy->is_object()) {
            // Values are read into these first, so a missing or unreadable field leaves the member
            // as it was.
            int i = 0;
            float f = 0;
            if (const engine::Json* v = engine::Find(*economy, "bet"); v && ReadIntText(*v, i)) betAmount = i;
            if (const engine::Json* v = engine::Find(*economy, "mult"); v && ReadFloatText(*v, f)) rewardMulti = f;
            if (const engine::Json* v = engine::Find(*economy, "cpu_dis"); v && ReadIntText(*v, i))
                consecPopupDismissal = i;
            // The lower limits apply once an economy block is present, also to fields it leaves
            // out: a bet of 30 becomes 50 and a multiplier of 0.1 becomes 0.2.
            if (betAmount < 50) betAmount = 50;
            if (rewardMulti < 0.2f) rewardMulti = 0.2f;
        }
    }
    Instance = this;
    ParseEventData();
}

// Keeps the stored state if it belongs to this event and starts over otherwise.
void ZBLYouBetchaEventHandler::ParseEventData() {
    if (CheckNeedsNewData())
        GenerateNewData();
    else
        LoadPersistantData();
}

// Asks for a fresh record when the stored one is missing, unreadable, empty, without an id, or
// saved for a different event.
bool ZBLYouBetchaEventHandler::CheckNeedsNewData() const {
    if (!CPlayerPrefs::HasKey(kPrefKey)) return true;
    bool ok = false;
    const engine::Json stored = engine::ParseJson(CPlayerPrefs::GetString(kPrefKey), &ok);
    if (!ok || !stored.is_object() || stored.empty()) return true;
    const engine::Json* id = engine::Find(stored, "id");
    if (!id) return true;
    // The id may be stored as a string or as a number; both "12" and 12 end up as the text 12 for
    // the comparison.
    const std::string text = id->is_string() ? id->get<std::string>() : engine::Dump(*id);
    return text != std::to_string(myEvent ? myEvent->id : 0);
}

// Starts a record for this event with the explainer not yet shown and the bet offers counted from
// the current level.
void ZBLYouBetchaEventHandler::GenerateNewData() {
    engine::Json fresh = engine::Json::object();
    fresh["id"] = myEvent ? myEvent->id : 0;
    fresh["prompted"] = false;
    fresh["llba"] = PlayerLevel();
    CPlayerPrefs::SetString(kPrefKey, engine::Dump(fresh));
    CPlayerPrefs::Save();
    // Reading the record back sets the members by the same path as a normal start.
    LoadPersistantData();
}

void ZBLYouBetchaEventHandler::LoadPersistantData() {
    bool ok = false;
    engine::Json stored = engine::ParseJson(CPlayerPrefs::GetString(kPrefKey), &ok);
    // Unreadable text becomes an empty object, so the lookups below find nothing and fall back to
    // their defaults.
    myEventData = ok && stored.is_object() ? stored : engine::Json::object();
    bool prompted = false;
    const engine::Json* p = engine::Find(myEventData, "prompted");
    hasPromptedEvent = p && events_json::ReadBool(*p, prompted) && prompted;
    int llba = 0;
    const engine::Json* l = engine::Find(myEventData, "llba");
    // Without a usable level the count starts at the current one, which allows the full number of
    // offers.
    lastLevelBetAt = l && events_json::ReadInt(*l, llba) ? llba : PlayerLevel();
}

// Updates two keys in the loaded object and writes all of it back, which keeps the id.
// LoadPersistantData therefore has to run first: a record without its id would be thrown away at
// the next start.
void ZBLYouBetchaEventHandler::SaveData() {
    myEventData["prompted"] = hasPromptedEvent;
    myEventData["llba"] = lastLevelBetAt;
    CPlayerPrefs::SetString(kPrefKey, engine::Dump(myEventData));
    CPlayerPrefs::Save();
}

void ZBLYouBetchaEventHandler::ShowExplainer() { MetaGameBehavior::Current().ShowUGUIMonolith<ZBLYouBetchaPopup>(false); }

// Shows the explainer once per event and returns true when it did. The flag is saved right away,
// so a restart does not show it again.
bool ZBLYouBetchaEventHandler::OnGameSceneBegan() {
    if (hasPromptedEvent) return false;
    ShowExplainer();
    hasPromptedEvent = true;
    SaveData();
    return true;
}

void ZBLYouBetchaEventHandler::OnMainMenuButtonPressed(bool) { ShowExplainer(); }
void ZBLYouBetchaEventHandler::OnGameButtonPressed(bool) { ShowExplainer(); }

// Ignores the progress passed in; it only stamps the server time and hands the base class a null.
void ZBLYouBetchaEventHandler::UpdateProgress(const std::shared_ptr<engine::Json>&) {
    engine::PlayerPrefs::SetInt(LastProgressTimestampPref, ServerHandler::UnixServerTime());
    KVEventHandler::UpdateProgress(nullptr);
}

// Choosing a category ends an open bet. The stake left the balance when the bet was placed, and
// nothing is paid back here.
void ZBLYouBetchaEventHandler::OnCategorySelected(const ZBLCategorySelectionInfo&) { hasActiveBet = false; }

void ZBLYouBetchaEventHandler::OnLevelComplete(int levelsProgressed) {
    // Any wrong answer loses the stake, even when an extra life carries the quiz on.
    if (levelsProgressed == 0) hasActiveBet = false;
}

// Offers stop after a run of levels without a bet. With a limit of 3 and the last bet at level 10,
// levels 10, 11 and 12 qualify and 13 does not. A limit of 0 turns the offers off.
bool ZBLYouBetchaEventHandler::shouldShowPopup() const { return PlayerLevel() - lastLevelBetAt < consecPopupDismissal; }

void ZBLYouBetchaEventHandler::AdoptLevelIfUnknown() {
    // Levels start at 1: 0 means the record was made before the player was loaded.
    if (lastLevelBetAt > 0 || PlayerLevel() <= 0) return;
    // Without this, a stored 0 would make a level 40 player look 40 levels past the last bet, and
    // the offer would stay away.
    lastLevelBetAt = PlayerLevel();
    SaveData();
}

// Returns the bet window, or null when there is nothing to offer. The level is adopted first
// because shouldShowPopup counts from it.
MXRWindow* ZBLYouBetchaEventHandler::showPreQuestionWindow(const ZBLQuizProgress* quiz) {
    AdoptLevelIfUnknown();
    if (!quiz || !shouldShowPopup()) return nullptr;
    const auto counted = quiz->countedAnswerData();
    const int n = counted ? static_cast<int>(counted->size()) : 0;
    // Offers the bet only when one more answer meets the requirement: if 3 are needed, that is
    // after 2 have been counted. A missing list counts as 0, so a requirement of 1 qualifies at
    // once.
    if (quiz->correctAnswerRequirement != n + 1) return nullptr;
    return MetaGameBehavior::Current().ShowUGUIMonolith<ZBLYouBetchaBetPopup>(false);
}

// Takes the stake and opens the bet. A false result means nothing was changed, because the balance
// is checked before the first write. A balance equal to the stake is enough.
bool ZBLYouBetchaEventHandler::TryPlaceBet() {
    Player* player = App::Player();
    if (!player || player->credits < engine::Decimal(betAmount)) return false;
    player->AddCredits(engine::Decimal(-betAmount), kSource, "", nullptr, true);
    hasActiveBet = true;
    // A bet restarts the count behind shouldShowPopup, so active bettors keep getting offers.
    lastLevelBetAt = PlayerLevel();
    SaveData();
    return true;
}

// The whole payout, stake included, rounded down and at least 1.2 times the stake. A stake of 50
// with a multiplier of 0.5 gives 75, against a minimum of 60.
int ZBLYouBetchaEventHandler::betReward() const {
    const float bet = static_cast<float>(betAmount);
    const float a = std::floor((rewardMulti + 1.0f) * bet);
    const float b = std::floor(1.2f * bet);
    return static_cast<int>(a > b ? a : b);
}

static const ZBLQuizProgress* CurrentQuiz();

// Only opens the payout window, and only for a completed quiz with an open bet whose level has not
// been paid yet. The coins move later, when the player collects.
void ZBLYouBetchaEventHandler::OnCategoryComplete() {
    const ZBLQuizProgress* quiz = CurrentQuiz();
    if (!quiz || quiz->quizLevel == lastLevelAwardedAt || !hasActiveBet || !quiz->successfullyCompletedQuiz) return;
    MetaGameBehavior::Current().ShowUGUIMonolith<ZBLYouBetchaRewardPopup>(false);
}

// Pays an open bet once per quiz level and tells whether it did. Completion of the quiz is not
// tested here; OnCategoryComplete does that before it opens the window that leads to this call.
bool ZBLYouBetchaEventHandler::TryRewardBet() {
    const ZBLQuizProgress* quiz = CurrentQuiz();
    const int level = quiz ? quiz->quizLevel : 0;
    if (level == lastLevelAwardedAt || !hasActiveBet) return false;
    // Closing the bet before paying means a repeated call finds nothing left to pay.
    hasActiveBet = false;
    if (Player* player = App::Player()) player->AddCredits(engine::Decimal(betReward()), kSource, "", nullptr, true);
    lastLevelAwardedAt = level;
    return true;
}

// Counts the bet offers from the current level again, so a player who let them run out can get new
// ones.
void ZBLYouBetchaEventHandler::ResetEventProgress() {
    lastLevelBetAt = PlayerLevel();
    SaveData();
}

void ZBLYouBetchaEventHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    if (auto* row = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentYouBetcha>()) row->Setup(this);
}

void EventListItemContentYouBetcha::Setup(KVEventHandler* eventHandler) {
    EventListItemContent::Setup(eventHandler);
    // A handler of another kind gives null here, and the row then keeps the text it had.
    auto* bet = dynamic_cast<ZBLYouBetchaEventHandler*>(eventHandler);
    if (!bet || !text) return;
    text->SetText(Format1(Localization::Localize("you_betcha_description",
                                                 "Make a bet and earn\n{0}x MORE COINS\nif you're right!"),
                          ZBLYouBetchaEventHandler::FloatText(bet->PayoutFactor())));
}

// Null when there is no quiz controller or no running game. The pointer is borrowed from the
// controller, so callers use it at once and do not store it.
static const ZBLQuizProgress* CurrentQuiz() {
    ZBLMainController* controller = ZBLMainController::Instance();
    return controller ? controller->currentGame.get() : nullptr;
}

// ---- explainer ----

void ZBLYouBetchaPopup::OnEnable() {
    MXRWindow::OnEnable();
    ZBLYouBetchaEventHandler* handler = ZBLYouBetchaEventHandler::Instance;
    if (titleText) titleText->SetText(Localization::Localize("you_betcha_event_popup_prompt", "Know it all?"));
    // Without a handler there is no factor to insert, so the body keeps its template text.
    if (bodyText && handler)
        bodyText->SetText(Format1(Localization::Localize("you_betcha_event_popup",
                                                         "Earn {0}x more coins\nby betting at the start\nof select levels!"),
                                  ZBLYouBetchaEventHandler::FloatText(handler->PayoutFactor())));
    OnTap(okayButton, this, &ZBLYouBetchaPopup::OnClose);
    OnTap(closeButton, this, &ZBLYouBetchaPopup::OnClose);
}

// Both buttons end here, so the handler learns that the explainer is gone whichever one was
// tapped.
void ZBLYouBetchaPopup::OnClose() {
    CloseWindow();
    if (ZBLYouBetchaEventHandler* handler = ZBLYouBetchaEventHandler::Instance) handler->OnMyEventPopupClosed();
}

// ---- the bet ----

void ZBLYouBetchaBetPopup::OnEnable() {
    MXRWindow::OnEnable();
    ZBLYouBetchaEventHandler* handler = ZBLYouBetchaEventHandler::Instance;
    if (handler && costText) costText->SetText(std::to_string(handler->betAmount));
    if (handler && bodyText)
        bodyText->SetText(Format1(Localization::Localize("you_betcha_bet_popup",
                                                         "Get {0}x your bet\nif you get the\nnext question right!"),
                                  ZBLYouBetchaEventHandler::FloatText(handler->PayoutFactor())));
    // The balances are read once per opening, so they show the state from before the bet.
    if (Player* player = App::Player()) {
        if (coinBalanceText) coinBalanceText->SetText(player->credits.ToString("#,##0"));
        if (gemBalanceText) gemBalanceText->SetText(std::to_string(player->gems));
    }
    // A placed bet switches these buttons off, so a window that is enabled again has to switch
    // them back on.
    for (const auto* b : {&betButton, &noThanksButton, &closeButton})
        if (*b) (*b)->SetInteractable(true);
    OnTap(betButton, this, &ZBLYouBetchaBetPopup::OnBetPressed);
    OnTap(noThanksButton, this, &ZBLYouBetchaBetPopup::Decline);
    OnTap(closeButton, this, &ZBLYouBetchaBetPopup::Decline);
    OnTap(coinBalanceButton, this, &ZBLYouBetchaBetPopup::OnCoinBalancePressed);
    OnTap(gemBalanceButton, this, &ZBLYouBetchaBetPopup::OnGemBalancePressed);
    if (particles) particles->Play();
}

// Places the bet and plays its effects, then closes after a short delay. If the coins do not
// suffice, the store opens and this window stays, so the player can try again.
void ZBLYouBetchaBetPopup::OnBetPressed() {
    ZBLYouBetchaEventHandler* handler = ZBLYouBetchaEventHandler::Instance;
    if (!handler) return;
    if (!handler->TryPlaceBet()) {
        OpenStore(true);
        return;
    }
    if (coinParticles && costText)
        coinParticles->PlayParticles(costText->transform().position(), handler->betAmount / 10, true);
    for (const auto* b : {&betButton, &noThanksButton, &closeButton})
        if (*b) (*b)->SetInteractable(false);
    // Blocks input while the coins fly. CloseAfterBet turns it on again, so the routine started
    // below must run once this line has.
    UUI_EventsController::DisableInputs();
    if (particles) {
        // Stopping only ends the emission; the clear that follows removes the sparkles already on
        // screen.
        particles->Stop(true, engine::ParticleStopBehavior::StopEmitting);
        particles->Clear(true);
    }
    CurrencySounds::PlayGeneral(KVAudioDefinition::GeneralClip::CoinDeposit);
    StartRoutine(CloseAfterBet());
}

engine::Routine ZBLYouBetchaBetPopup::CloseAfterBet() {
    co_await engine::Seconds{kBetCloseDelay};
    // Input comes back before the window closes, so it does not depend on the routine carrying on
    // after the close.
    UUI_EventsController::EnableInputs();
    CloseWindow();
}

void ZBLYouBetchaBetPopup::OpenStore(bool outOfCoins) {
    // Set before the store opens, so a purchase made there is credited to this window.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::zbl_you_betcha_bet_popup;
    if (auto* store = MetaGameBehavior::Current().ShowUGUIFlyOut<KVStoreProxy>(false)) store->Init(outOfCoins, nullptr);
}

void ZBLYouBetchaBetPopup::OnCoinBalancePressed() { OpenStore(false); }

void ZBLYouBetchaBetPopup::OnGemBalancePressed() {
    // The focus must be in place before OpenStore for the store to open on gems.
    GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    OpenStore(false);
}

// ---- the payout ----

void ZBLYouBetchaRewardPopup::OnEnable() {
    // Shows the payout that TryRewardBet will add; both take it from betReward, so the figures
    // agree.
    MXRWindow::OnEnable();
    if (ZBLYouBetchaEventHandler* handler = ZBLYouBetchaEventHandler::Instance; handler && amountText)
        amountText->SetText(std::to_string(handler->betReward()));
    if (collectButton) collectButton->SetInteractable(true);
    OnTap(collectButton, this, &ZBLYouBetchaRewardPopup::OnCollectPressed);
}

// Pays the bet first and animates afterwards, so the coins are already in the balance if the
// animation is missing or cut short.
void ZBLYouBetchaRewardPopup::OnCollectPressed() {
    if (collectButton) collectButton->SetInteractable(false);
    ZBLYouBetchaEventHandler* handler = ZBLYouBetchaEventHandler::Instance;
    const int reward = handler ? handler->betReward() : 0;
    const bool paid = handler && handler->TryRewardBet();
    Player* player = App::Player();
    // With nothing paid or nothing to animate, the window closes at once, since no completion
    // callback would come to close it.
    if (!paid || !coinAnim || !player) {
        CloseWindow();
        return;
    }
    engine::Ref<ZBLYouBetchaRewardPopup> self(this);
    // The window stays open until the coin count has finished.
    coinAnim->OnCompleteCallback = [self] {
        if (self) self->CloseWindow();
    };
    // The balance already holds the reward, so the count starts below it: with 275 coins now and a
    // reward of 75 it runs from 200 to 275.
    coinAnim->Play(player->credits - engine::Decimal(reward), player->credits);
}

// ---- templates ----

namespace {

engine::GameObject& CoinPicture(engine::GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 at,
                                float size) {
    engine::GameObject& coin = Box(parent, name, anchor, at, {size, size});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    return coin;
}

// Builds a balance pill at the top of the screen and returns its button; the amount text goes out
// through label for OnEnable to fill.
engine::Button& BalanceButton(engine::GameObject& root, const char* name, float x, const char* sprite,
                              engine::Ref<engine::Text>& label) {
    engine::GameObject& go = Box(root, name, {0.5f, 1}, {x, -150}, {300, 96});
    engine::Image& face = WidgetStyle::PillImage(go, Hex(0x2A1F5C), 96);
    engine::Button& button = WidgetStyle::TintButton(go, face);
    engine::GameObject& icon = Box(go, "Icon", {0, 0.5f}, {48, 0}, {76, 76});
    WidgetStyle::ShapeImage(icon, sprite, engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& text = Box(go, "Amount", {0, 0.5f}, {180, 0}, {190, 80});
    label = &WidgetStyle::Label(text, "AmountText", "0", 44);
    engine::GameObject& plus = Box(go, "Plus", {1, 0.5f}, {-30, 0}, {44, 44});
    WidgetStyle::ShapeImage(plus, "shape/circle", Hex(0x3FB56B)).SetRaycastTarget(false);
    WidgetStyle::Label(plus, "PlusText", "+", 36);
    return button;
}

}  // namespace

// Builds the explainer. Title and body are set again in OnEnable from the localized texts, so the
// strings here are placeholders.
void ZBLYouBetchaPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 900}, {0, 0}, "RAZ IDAVAD!", Hex(0xD9731F), 640, 58);
    auto& popup = root.AddComponent<ZBLYouBetchaPopup>();
    engine::GameObject& title = Box(panel, "Title", {0.5f, 1}, {0, -200}, {760, 100});
    popup.titleText = &WidgetStyle::Label(title, "TitleText", "Know it all?", 72, kInk);
    CoinPicture(panel, "Coins", {0.5f, 1}, {0, -350}, 170);
    engine::GameObject& body = Box(panel, "Body", {0.5f, 1}, {0, -560}, {760, 220});
    popup.bodyText = &WidgetStyle::Label(body, "BodyText", "", 50, kInk);
    popup.bodyText->SetResizeTextMinSize(28);
    popup.okayButton = &WidgetStyle::PopupButton(panel, "OkayButton", "OkayText", "OKAY", 110, {420, 140}, 60);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}

// Builds the bet window. The card holds the stake and the choices, while the balance pills hang on
// the root, outside the card.
void ZBLYouBetchaBetPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1080}, {0, 40}, "PLACE YOUR BET", Hex(0xD9731F), 680, 58);
    auto& popup = root.AddComponent<ZBLYouBetchaBetPopup>();
    engine::GameObject& cost = Box(panel, "Cost", {0.5f, 1}, {0, -250}, {440, 160});
    WidgetStyle::PillImage(cost, Hex(0xFFE7B8), 160).SetRaycastTarget(false);
    popup.costIcon = &CoinPicture(cost, "CostIcon", {0, 0.5f}, {100, 0}, 120);
    engine::GameObject& costLabel = Box(cost, "CostLabel", {0, 0.5f}, {290, 0}, {240, 130});
    popup.costText = &WidgetStyle::Label(costLabel, "CostText", "0", 92, kInk);
    engine::GameObject& body = Box(panel, "Body", {0.5f, 1}, {0, -500}, {760, 240});
    popup.bodyText = &WidgetStyle::Label(body, "BodyText", "", 52, kInk);
    popup.bodyText->SetResizeTextMinSize(28);
    popup.betButton = &WidgetStyle::PopupButton(panel, "BetButton", "BetText", "BET", 270, {460, 150}, 66);
    engine::GameObject& noGo = Box(panel, "NoThanksButton", {0.5f, 0}, {0, 100}, {420, 100});
    engine::Image& noFace = WidgetStyle::PillImage(noGo, Hex(0x9A90B8), 100);
    popup.noThanksButton = &WidgetStyle::TintButton(noGo, noFace);
    WidgetStyle::Label(noGo, "NoThanksText", "NO THANKS", 44);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
    // With 300 wide pills centred at -180 and 180, a gap of 60 stays free in the middle. The
    // flying coins below start from this button, so it has to be built before them.
    popup.coinBalanceButton = &BalanceButton(root, "CoinBalanceButton", -180, "shape/coin", popup.coinBalanceText);
    popup.gemBalanceButton = &BalanceButton(root, "GemBalanceButton", 180, "shape/gem", popup.gemBalanceText);

    // The sparkle around the stake, and the coins that fly onto it.
    engine::GameObject& sparkleGo = Box(cost, "Sparkle", {0.5f, 0.5f}, {0, 0}, {440, 160});
    popup.particles = &sparkleGo.AddComponent<engine::ParticleSystem>();
    // The emitter comes from another template and may be null; coinParticles then stays unset and
    // OnBetPressed skips the flight.
    if (engine::GameObject* emitter = engine::Templates::Instantiate(
            CurrencyTemplates::PathFor("", "Anim_Coins_Particles"), &root.transform())) {
        emitter->SetName("CoinParticles");
        popup.coinParticles = emitter->GetComponent<CurrencyParticles>();
        // The coins start at the balance pill and fly to the stake, whose position OnBetPressed
        // passes in.
        if (popup.coinParticles) popup.coinParticles->SetOrigin(popup.coinBalanceButton->gameObject());
    }
}

// Builds the payout window. The amount is a placeholder until OnEnable fills it.
void ZBLYouBetchaRewardPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 900}, {0, 0}, "YOU WON THE BET!", Hex(0x3FB56B), 680, 56);
    auto& popup = root.AddComponent<ZBLYouBetchaRewardPopup>();
    engine::GameObject& prize = Box(panel, "Prize", {0.5f, 1}, {0, -330}, {480, 200});
    WidgetStyle::PillImage(prize, Hex(0xFFE7B8), 200).SetRaycastTarget(false);
    engine::GameObject& coin = Box(prize, "CoinIcon", {0, 0.5f}, {110, 0}, {150, 150});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& amount = Box(prize, "Amount", {0, 0.5f}, {320, 0}, {260, 160});
    popup.amountText = &WidgetStyle::Label(amount, "AmountText", "0", 100, kInk);
    engine::GameObject& line = Box(panel, "Line", {0.5f, 1}, {0, -540}, {760, 100});
    WidgetStyle::Label(line, "LineText", "You were right!", 52, kInk);
    popup.collectButton = &WidgetStyle::PopupButton(panel, "CollectButton", "CollectText", "COLLECT", 110, {460, 150}, 62);
    engine::GameObject& coins = Box(root, "CoinAnim", {0.5f, 1}, {0, -150}, {320, 100});
    auto& anim = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    anim.anchorOverride = Anchor::none;
    // Ties the animation to the prize's coin icon, so that icon must be built first.
    anim.animParentXfm = &coin.transform();
    popup.coinAnim = &anim;
}

namespace YouBetchaEvent {

// Has to run before the event or its windows are needed: the handler and components are registered
// by type name, the three windows by template path.
void Register() {
    KVEventHandler::RegisterType<ZBLYouBetchaEventHandler>("ZBLYouBetchaEventHandler");
    engine::TypeRegistry::Register<ZBLYouBetchaPopup>("ZBLYouBetchaPopup");
    engine::TypeRegistry::Register<ZBLYouBetchaBetPopup>("ZBLYouBetchaBetPopup");
    engine::TypeRegistry::Register<ZBLYouBetchaRewardPopup>("ZBLYouBetchaRewardPopup");
    engine::TypeRegistry::Register<EventListItemContentYouBetcha>("EventListItemContentYouBetcha");
    engine::Templates::Register(ZBLYouBetchaPopup::kTemplatePath, &ZBLYouBetchaPopup::BuildTemplate);
    engine::Templates::Register(ZBLYouBetchaBetPopup::kTemplatePath, &ZBLYouBetchaBetPopup::BuildTemplate);
    engine::Templates::Register(ZBLYouBetchaRewardPopup::kTemplatePath, &ZBLYouBetchaRewardPopup::BuildTemplate);
}

}  // namespace YouBetchaEvent
