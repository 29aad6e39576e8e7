// The daily quiz show's lobby button, start popup, board, cells and complete popup.
#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/DailyQuizShowBoardCell.h"
#include "events/framework/DailyQuizShowCompletePopup.h"
#include "events/framework/DailyQuizShowGameBoard.h"
#include "events/framework/DailyQuizShowManager.h"
#include "events/framework/DailyQuizShowStartPopup.h"
#include "events/framework/KVFeatureMenu.h"
#include "events/framework/UnlockableDQSButton.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "services/AdsUIController.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kShowBlue = Hex(0x1D2B7A);
const engine::Color kShowGold = Hex(0xF5B83B);
const engine::Color kInk = Hex(0x2A1F5C);
constexpr const char* kMicrophoneArt = "UI/Lobby/event_quiz_show";
const engine::Vector2 kMid{0.5f, 0.5f};

// Null while no manager exists, so callers test the result and fall back to a default (level 0,
// round 1) or do nothing.
DailyQuizShowManager* Show() { return DailyQuizShowManager::Instance(); }

// Places a child by its offset from the parent's centre, with y growing upward: {0, -46} puts it
// 46 units below the middle. Pieces that hang from an edge use WidgetStyle::At with their own
// anchor instead.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
    return WidgetStyle::At(parent, name, kMid, at, size);
}

// For decoration only. The raycast target is off so that a picture laid over a button does not
// take the tap meant for the button.
engine::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color colour) {
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, colour);
    image.SetRaycastTarget(false);
    return image;
}

// The shared way out of the show: the start popup's close button, the board's error message and
// the complete popup all end here.
void LoadLobby() { MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false); }

}  // namespace

// ---- lobby button ----

void UnlockableDQSButton::Awake() {
    KVUnlockableUIElement::Awake();
    if (!button) button = GetComponent<UGUINetworkedButton>();
}

void UnlockableDQSButton::Start() {
    KVUnlockableUIElement::Start();
    UpdateLogic();
}

// Without a manager the level is 0. The button does not open up because of that, since
// FeatureLocked answers true in the same case.
int UnlockableDQSButton::UnlockLevel() {
    DailyQuizShowManager* show = Show();
    return show ? show->UnlockLevel() : 0;
}

bool UnlockableDQSButton::FeatureHidden() {
    DailyQuizShowManager* show = Show();
    return !show || !show->IsEnabled();
}

// Two different states count as locked: the player's level is too low, or today's episode is
// finished (CurrentRound is then 4, above kFinalRound). OnClickLocked has to tell them apart. With
// the default unlock level of 5, a player at level 4 is locked and one at level 5 is not.
bool UnlockableDQSButton::FeatureLocked() {
    DailyQuizShowManager* show = Show();
    if (!show || !show->CurrentQuizSave() || show->CurrentRound() > DailyQuizShowManager::kFinalRound) return true;
    return Level() < UnlockLevel();
}

// Chooses between two looks. While the episode can still be played, or the feature is hidden, the
// base class handles hiding and locking and the normal caption shows. After the final round the
// button is restyled here by hand, because FeatureLocked is also true then and the level lock
// would be the wrong message.
void UnlockableDQSButton::UpdateLogic() {
    DailyQuizShowManager* show = Show();
    if (!show || show->CurrentRound() <= DailyQuizShowManager::kFinalRound || FeatureHidden()) {
        CheckHiddenOrLocked();
        if (normalButtonText) normalButtonText->SetActive(true);
        if (completedButtonText) completedButtonText->SetActive(false);
        // The returned time is not used. The call is made for its side effect: GetRemainingTime
        // rolls the day over once the save's end has passed, so an unfinished episode is also
        // replaced on time.
        if (show) show->GetRemainingTime();
        return;
    }
    // Today's episode is over: greyed without the lock, counting down to midnight.
    if (lockImage) lockImage->gameObject().SetActive(false);
    GetOrAddComponent<engine::CanvasGroup>().SetAlpha(1);
    if (buttonToLock) buttonToLock->SetInteractable(false);
    // Darkens the listed captions and icon. The countdown text is not in the list built by
    // BuildLobbyPiece, so it keeps its gold colour.
    for (const auto& text : textToDarken)
        if (text) text->SetColor(textLockedColor);
    for (const auto& image : imageToDarken)
        if (image) image->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
    if (normalButtonText) normalButtonText->SetActive(false);
    if (completedButtonText) completedButtonText->SetActive(true);
    // Hours, minutes and seconds are shown as separate parts without padding, such as 5h 7m 9s.
    // The normal look returns on a later call, once CurrentRound is back at 3 or lower.
    const engine::TimeSpan left = show->GetRemainingTime();
    if (countdownText) countdownText->SetText(engine::Format("{0}h {1}m {2}s", left.Hours(), left.Minutes(), left.Seconds()));
}

// A tap on a locked button means either that the level is too low, which the base class explains,
// or that today's show is over, which is answered here with a tooltip.
void UnlockableDQSButton::OnClickLocked() {
    DailyQuizShowManager* show = Show();
    if (!show || show->CurrentRound() <= DailyQuizShowManager::kFinalRound) {
        KVUnlockableUIElement::OnClickLocked();
        return;
    }
    // One tooltip at a time: repeated taps while it is up do not stack more of them.
    if (currentToolTip) return;
    currentToolTip = ShowTooltipAtButton("Come back later!", topToolTip, 0, kToolTipOffset);
}

void UnlockableDQSButton::OnClick() {
    DailyQuizShowManager* show = Show();
    // Tests only that the question text was loaded, not that an episode was built from it.
    // UpdateBoardUI checks the built questions later, before it draws the board.
    if (!show || !show->IsQuizDataValid()) {
        engine::Log::Error("Quiz Data not valid");
        return;
    }
    show->SetLPN();
    // Must be set before the scene load. It is static, so the choice of the quiz show outlives the
    // lobby objects that go away with their scene.
    ZBLMainController::entryType = ZBLMainControllerEntry::dailyQuizShow;
    if (PopupPriorityQueue::Instance()) PopupPriorityQueue::BlockQueue = true;
    MetaGameBehavior::Current().LoadScene(SceneType::Game, false);
}

// A round blue button with the microphone on the play button's right side,
// above the experts button: the spot beside the play button holds the
// extra-life countdown.
void UnlockableDQSButton::BuildLobbyPiece(engine::GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 0}, {0.5f, 0}, kMid, {430, 730}, {150, 150});
    engine::Image& face = WidgetStyle::ShapeImage(root, "shape/circle", Hex(0x2E46C8));
    auto& networked = root.AddComponent<UGUINetworkedButton>();
    networked.SetTargetGraphic(&face);
    // The episodes are packaged: the show opens without a connection check.
    networked.behaveAsNormalButton = true;
    // The component's fields are filled in by hand below. A piece added here has to be assigned to
    // its field too, or UpdateLogic skips it through its null checks.
    auto& element = root.AddComponent<UnlockableDQSButton>();
    element.buttonToLock = &networked;
    element.button = &networked;

    engine::GameObject& iconGo = Box(root, "Icon", {0, 16}, {84, 84});
    engine::Image& icon = Picture(iconGo, kMicrophoneArt, engine::Color::white());
    icon.SetPreserveAspect(true);
    engine::GameObject& normal = Box(root, "NormalText", {0, -46}, {150, 40});
    engine::Text& caption = WidgetStyle::Label(normal, "Text", "QUIZ SHOW", 26);
    engine::GameObject& completed = Box(root, "CompletedText", {0, -40}, {190, 70});
    engine::GameObject& next = Box(completed, "Next", {0, 14}, {190, 34});
    engine::Text& nextText = WidgetStyle::Label(next, "Text", "NEXT SHOW", 24);
    engine::GameObject& count = Box(completed, "Countdown", {0, -18}, {190, 32});
    engine::Text& countdown = WidgetStyle::Label(count, "Text", "", 24, kShowGold);
    // Both captions take the same area of the button, so one must be off while the other is on.
    // UpdateLogic switches them as a pair.
    completed.SetActive(false);
    element.normalButtonText = &normal;
    element.completedButtonText = &completed;
    element.countdownText = &countdown;

    engine::GameObject& lockGo = Box(root, "Lock", {50, 50}, {50, 58});
    engine::Image& lock = Picture(lockGo, "shape/lock", Hex(0xFFC83D));
    lockGo.SetActive(false);
    element.lockImage = &lock;
    // Both captions are listed because either may be on show when the button is greyed. The round
    // face is left out of the image list, so only the microphone darkens.
    element.textToDarken = {&caption, &nextText};
    element.imageToDarken = {&icon};
    element.textLockedColor = engine::Color(0.75f, 0.75f, 0.75f, 1);
}

// ---- start popup ----

void DailyQuizShowStartPopup::Awake() {
    MXRWindow::Awake();
    // The listeners hold a Ref and test it before each use instead of capturing the raw pointer,
    // since a click handler can outlast the popup it was made for.
    engine::Ref<DailyQuizShowStartPopup> self(this);
    if (playButton)
        playButton->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
}

// Starts the day's play. The playing flag goes up before the board opens, the popup is marked as
// seen for today, and the board is asked for with its round title and without the flip.
void DailyQuizShowStartPopup::OnClick() {
    DailyQuizShowManager* show = Show();
    if (show) show->SetIsPlaying(true);
    CloseWindow();
    if (show) show->SetHasSeenStartPopupToday(true);
    if (auto* board = MetaGameBehavior::Current().ShowUGUIMonolith<DailyQuizShowGameBoard>(false))
        board->ShowBoard(true, false);
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->TrackLevelStart();
}

// Leaving by the close button neither marks the popup as seen today nor raises the playing flag;
// it just goes back to the lobby.
void DailyQuizShowStartPopup::Close() {
    CloseWindow();
    LoadLobby();
}

void DailyQuizShowStartPopup::BuildTemplate(engine::GameObject& root) {
    // The badge and message hang from the card's top edge, so their y offsets are negative and a
    // larger number sits lower. Moving one means checking the space to its neighbours and to the
    // play button.
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 960}, {0, 0}, "QUIZ SHOW", kShowBlue, 760, 58);
    auto& popup = root.AddComponent<DailyQuizShowStartPopup>();
    engine::GameObject& disc = WidgetStyle::At(panel, "Badge", {0.5f, 1}, {0, -330}, {200, 200});
    Picture(disc, "shape/circle", Hex(0x2E46C8));
    engine::GameObject& mic = Box(disc, "Microphone", {0, 0}, {128, 128});
    Picture(mic, kMicrophoneArt, engine::Color::white()).SetPreserveAspect(true);
    engine::GameObject& line = WidgetStyle::At(panel, "Message", {0.5f, 1}, {0, -560}, {740, 150});
    WidgetStyle::Label(line, "MessageText", "Win coins on the boards and gems in the final round!", 48, kInk)
        .SetResizeTextMinSize(30);
    popup.playButton = &WidgetStyle::PopupButton(panel, "PlayButton", "PlayText", "PLAY", 130, {480, 150}, 68);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}

// ---- board ----

void DailyQuizShowGameBoard::Awake() {
    MXRWindow::Awake();
    engine::Ref<DailyQuizShowGameBoard> self(this);
    if (homeButton)
        homeButton->onClick().AddListener([self] {
            if (self) self->OnHomeButtonPressed();
        });
}

// Carries out a ShowBoard request that came while the board was inactive. The request stays in
// pendingShow_ and pendingStart_ until RunShowBoard takes it.
void DailyQuizShowGameBoard::OnEnable() {
    MXRWindow::OnEnable();
    if (pendingShow_) RunShowBoard(pendingStart_);
}

// Stores the request first and runs it at once only if the object is active in the hierarchy;
// otherwise OnEnable picks it up. isStart asks for the round title before the board, and
// animateFlip makes the new cells turn over after they are built.
void DailyQuizShowGameBoard::ShowBoard(bool isStart, bool animateFlip) {
    animateCellFlip = animateFlip;
    pendingShow_ = true;
    pendingStart_ = isStart;
    if (gameObject().activeInHierarchy()) RunShowBoard(isStart);
}

void DailyQuizShowGameBoard::RunShowBoard(bool isStart) {
    // Cleared before any work, so that a later OnEnable does not play the same request a second
    // time.
    pendingShow_ = false;
    if (!isStart) {
        UpdateBoardUI();
        return;
    }
    if (!flyaway) return;
    DailyQuizShowManager* show = Show();
    const int round = show ? show->CurrentRound() : 1;
    // Round 1 reads "ROUND 1" and round 2 "ROUND 2"; anything above 2 is titled as the final
    // round.
    if (flyawayText)
        flyawayText->SetText(round > 2 ? Localization::Localize("", "FINAL ROUND")
                                       : engine::Format(Localization::Localize("", "ROUND {0}"), round));
    // The grid stays hidden behind the title. UpdateBoardUI turns it on again when TitleThenBoard
    // has waited kTitleSeconds, except in the final round, which has no grid.
    if (boardContainer) boardContainer->SetActive(false);
    flyaway->SetActive(true);
    StartRoutine(TitleThenBoard());
}

engine::Routine DailyQuizShowGameBoard::TitleThenBoard() {
    co_await engine::RealSeconds{kTitleSeconds};
    if (flyaway) flyaway->SetActive(false);
    UpdateBoardUI();
}

// Ends in one of three ways: an error message when there are no questions, the question screen
// directly in the final round, or a freshly built grid in rounds 1 and 2.
void DailyQuizShowGameBoard::UpdateBoardUI() {
    DailyQuizShowManager* show = Show();
    std::shared_ptr<DailyQuizData> data = show ? show->GetCurrentQuizData() : nullptr;
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    // Data can be present only if the manager is, so the code below uses show without another null
    // check. The test fails only when both rounds are empty; one filled round is enough to go on.
    if (!data || (data->round1Questions.empty() && data->round2Questions.empty())) {
        engine::Log::Error("Daily Quiz Show data is null");
        CloseWindow();
        // The board is already closed at this point, so the message's OK button has to take the
        // player on to the lobby itself.
        if (auto* message = meta.ShowUGUIFlyOut<KVMessagePopup>(false))
            message->SetupMessage("Uh Oh", "Sorry, something went wrong. Please try again later", {true, false},
                                  {Localization::Localize("ok_upper", "OK")}, false,
                                  {[] {
                                      LoadLobby();
                                      return true;
                                  }},
                                  engine::Decimal::MinusOne, "", engine::TextAnchor::MiddleCenter, nullptr, false);
        return;
    }
    if (show->CurrentRound() == DailyQuizShowManager::kFinalRound) {
        // The final round is a single question with no cell to tap. CurrentQuestion is therefore
        // set here, as DailyQuizShowBoardCell::OnClick does in the other rounds, before the
        // question screen starts.
        show->CurrentQuestion = std::make_shared<DailyQuizQuestionData>(data->round3Question);
        if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->StartDailyQuizShow(data->round3Question);
        CloseWindow();
        return;
    }
    if (!board) return;
    if (boardContainer) boardContainer->SetActive(true);
    // The cells are rebuilt on each call instead of updated. The list is emptied along with them,
    // so that the flip loop below runs over new cells only.
    for (auto& cell : boardCells)
        if (cell) engine::Destroy(&cell->gameObject());
    boardCells.clear();
    // Counts question cells only, so it runs behind i. With four columns, i = 4 is the second
    // row's category and question is 3, the first question of that row. Then i = 6 is column 2,
    // giving stake index 1 and question 4.
    int question = 0;
    for (int i = 0; i < kCells; ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(DailyQuizShowBoardCell::kTemplatePath, board.get());
        DailyQuizShowBoardCell* cell = go ? go->GetComponent<DailyQuizShowBoardCell>() : nullptr;
        if (!cell) continue;
        go->SetName("Cell" + std::to_string(i));
        const bool isCategory = i % kColumns == 0;
        // A category cell shows the category of the first question of its row.
        cell->UpdateUi(this, isCategory, isCategory ? question : 0, isCategory ? 0 : (i % kColumns) - 1,
                       isCategory ? 0 : question, animateCellFlip);
        // Advanced after the cell is filled, and not for category cells, so that a category and
        // the first stake beside it share the same question index.
        if (!isCategory) ++question;
        boardCells.emplace_back(cell);
    }
    // The flips start after the whole grid exists, so the cells turn together.
    if (animateCellFlip)
        for (auto& cell : boardCells)
            if (cell) cell->DoFlip();
}

void DailyQuizShowGameBoard::OnHomeButtonPressed() {
    // The menu takes the board's place. Its close action goes back through the controller's
    // InitDailyQuizShow because this board is closed below; the action captures nothing from the
    // board, so it does not depend on the board still existing.
    if (auto* menu = MetaGameBehavior::Current().ShowUGUIMonolith<KVFeatureMenu>(false))
        menu->OnNonHomeCloseAction = [] {
            if (ZBLMainController* controller = ZBLMainController::Instance()) controller->InitDailyQuizShow();
        };
    if (DailyQuizShowManager* show = Show()) show->SetIsPlaying(false);
    CloseWindow();
}

void DailyQuizShowGameBoard::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    WidgetStyle::ShapeImage(root, "shape/white", Hex(0x101A55));
    auto& window = root.AddComponent<DailyQuizShowGameBoard>();

    engine::GameObject& header = WidgetStyle::At(root, "Header", {0.5f, 1}, {0, -230}, {900, 140});
    WidgetStyle::PillImage(header, kShowBlue, 140).SetRaycastTarget(false);
    engine::GameObject& mic = Box(header, "Microphone", {-330, 0}, {96, 96});
    Picture(mic, kMicrophoneArt, kShowGold).SetPreserveAspect(true);
    engine::GameObject& title = Box(header, "Title", {40, 0}, {640, 110});
    WidgetStyle::Label(title, "Text", "QUIZ SHOW", 72, kShowGold);

    // The board: three rows of a category and its three stakes.
    const float width = kColumns * kCellSize + (kColumns - 1) * kCellSpacing;
    // Three rows have two gaps between them, just as kColumns columns have kColumns - 1.
    const float height = 3 * kCellSize + 2 * kCellSpacing;
    // The extra 48 units leave a margin of 24 on each side, because the grid is centred in the
    // container.
    engine::GameObject& container = Box(root, "boardContainer", {0, -60}, {width + 48, height + 48});
    WidgetStyle::ShapeImage(container, "shape/rounded_panel/24", Hex(0x23338F)).SetRaycastTarget(false);
    engine::GameObject& grid = Box(container, "board", {0, 0}, {width, height});
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({kCellSize, kCellSize});
    layout.SetSpacing({kCellSpacing, kCellSpacing});
    // The fixed column count must stay equal to the kColumns used in UpdateBoardUI. Cells are
    // added in index order, and i % kColumns there decides which one is the category at the start
    // of a row.
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(kColumns);
    window.boardContainer = &container;
    window.board = &grid.transform();
    container.SetActive(false);

    engine::GameObject& fly = Box(root, "Flyaway", {0, -60}, {1080, 260});
    WidgetStyle::ShapeImage(fly, "shape/white", Hex(0x000000, 0.45f)).SetRaycastTarget(false);
    engine::GameObject& flyText = Box(fly, "FlyawayText", {0, 0}, {1000, 200});
    // The text is a placeholder: RunShowBoard writes the real round before it shows the title.
    window.flyawayText = &WidgetStyle::Label(flyText, "Text", "ROUND 1", 130, kShowGold);
    fly.SetActive(false);
    window.flyaway = &fly;

    engine::GameObject& home = WidgetStyle::At(root, "HomeButton", {0, 1}, {100, -100}, {130, 130});
    engine::Image& homeFace = WidgetStyle::ShapeImage(home, "shape/circle", Hex(0x2E46C8));
    window.homeButton = &WidgetStyle::TintButton(home, homeFace);
    // The menu mark: three bars.
    for (int i = 0; i < 3; ++i) {
        // The bars' centres lie at 22, 0 and -22. Each bar is 12 high, which leaves gaps of 10.
        engine::GameObject& bar = Box(home, "Bar", {0, 22.0f - 22.0f * i}, {66, 12});
        WidgetStyle::PillImage(bar, engine::Color::white(), 12).SetRaycastTarget(false);
    }
}

// ---- board cell ----

void DailyQuizShowBoardCell::Awake() { WireButton(); }

// Called from Awake and again from UpdateUi, so a cell whose button was not yet set in Awake still
// gets its listener. The wired_ flag keeps the second call from adding another one, which would
// handle a single tap twice.
void DailyQuizShowBoardCell::WireButton() {
    if (wired_ || !playButton) return;
    wired_ = true;
    engine::Ref<DailyQuizShowBoardCell> self(this);
    playButton->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

// Also used by Flip to swap the name halfway through the turn. An empty name, or one without an
// icon, hides the picture object instead of leaving it on with no sprite.
void DailyQuizShowBoardCell::ShowCategory(const std::string& name) {
    if (categoryText) categoryText->SetText(name);
    ZBLUtils* utils = ZBLUtils::Instance();
    if (categoryImage) {
        ZBLUtils::Picture icon = utils && !name.empty() ? utils->GetCategoryIcon(name) : nullptr;
        categoryImage->SetSprite(icon);
        categoryImage->gameObject().SetActive(icon != nullptr);
    }
}

// Fills the cell for the current round. A category cell uses categoryIndex and returns early; a
// question cell uses costIndex for its stake and questionIndex for its saved answer and its
// question.
void DailyQuizShowBoardCell::UpdateUi(DailyQuizShowGameBoard* board, bool isCategory, int categoryIndex, int costIndex,
                                      int questionIndex, bool doFlipAnimation) {
    WireButton();
    gameboard = board;
    isCategoryCell = isCategory;
    DailyQuizShowManager* show = Show();
    std::shared_ptr<DailyQuizData> data = show ? show->GetCurrentQuizData() : nullptr;
    const int round = show ? show->CurrentRound() : 1;
    // Bounds-checked lookup: a short or empty list gives null instead of reading past its end. The
    // pointer aims into the episode's own vector, so it is used only while data is held here.
    auto at = [](const std::vector<DailyQuizQuestionData>& list, int i) -> const DailyQuizQuestionData* {
        return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
    };
    if (isCategory) {
        if (categoryContainer) categoryContainer->SetActive(true);
        if (playCostContainer) playCostContainer->SetActive(false);
        const DailyQuizQuestionData* first = data ? at(data->round1Questions, categoryIndex) : nullptr;
        const DailyQuizQuestionData* second = data ? at(data->round2Questions, categoryIndex) : nullptr;
        if (round == 1) category = first ? first->category : "";
        else if (round == 2) category = second ? second->category : "";
        else category.clear();
        // When the board is about to flip, the cell first shows the round 1 category, and Flip
        // then replaces it with the one stored in category. Going into round 2, the player sees
        // the old name turn into the new one.
        ShowCategory(doFlipAnimation && first ? first->category : category);
        if (playButton) playButton->SetInteractable(false);
        return;
    }
    if (categoryContainer) categoryContainer->SetActive(false);
    const std::vector<int>* saves = nullptr;
    if (show && show->CurrentQuizSave()) {
        if (round == 1) saves = &show->CurrentQuizSave()->round1Saves;
        else if (round == 2) saves = &show->CurrentQuizSave()->round2Saves;
    }
    // A save entry of 0 is an open question. Both 1 and -1 count as answered, so a wrong answer
    // cannot be tried again.
    const bool answered = saves && questionIndex >= 0 && questionIndex < static_cast<int>(saves->size()) &&
                          (*saves)[static_cast<size_t>(questionIndex)] != 0;
    // Hides the contents but leaves the cell object itself active, so that it keeps its place in
    // the grid and the other cells do not move up.
    if (answered) {
        if (innerContainer) innerContainer->SetActive(false);
        if (playButton) playButton->SetInteractable(false);
    }
    // With a flip coming, the stake stays hidden until Flip turns it on at the midpoint.
    if (playCostContainer) playCostContainer->SetActive(!doFlipAnimation);
    int stake = 0;
    const DailyQuizQuestionData* question = nullptr;
    if (show && data && (round == 1 || round == 2)) {
        const std::vector<int>& costs = round == 1 ? show->Round1Costs() : show->Round2Costs();
        // With the default knobs, costIndex 1 gives 20 in round 1 and 40 in round 2. If the cost
        // list is too short for the index, the stake stays 0.
        if (costIndex >= 0 && costIndex < static_cast<int>(costs.size())) stake = costs[static_cast<size_t>(costIndex)];
        question = at(round == 1 ? data->round1Questions : data->round2Questions, questionIndex);
    } else if (data) {
        question = &data->round3Question;
    }
    // The cell keeps its own copy, so its question stays the same even if the manager replaces the
    // day's data while the board is open.
    questionData = question ? std::make_shared<DailyQuizQuestionData>(*question) : nullptr;
    if (!questionData && playButton) playButton->SetInteractable(false);
    if (playCostText) playCostText->SetText(std::to_string(stake));
}

void DailyQuizShowBoardCell::DoFlip() { StartRoutine(Flip()); }

// Imitates a card turning over: the face shrinks to zero width, its content changes while nothing
// can be seen, and it grows back. The second wait has the same length as the shrink, so the two
// must change together.
engine::Routine DailyQuizShowBoardCell::Flip() {
    co_await engine::RealSeconds{kFlipDelay};
    // A category cell turns its category panel, a question cell its whole inner container. The
    // cell root is not scaled, since the grid lays it out.
    engine::Ref<engine::GameObject> visible = isCategoryCell ? categoryContainer : innerContainer;
    if (visible) engine::tween::ScaleX(visible->transform(), 0, kShrinkSeconds).SetUpdate(true);
    co_await engine::RealSeconds{kShrinkSeconds};
    if (isCategoryCell) ShowCategory(category);
    else if (playCostContainer) playCostContainer->SetActive(true);
    if (visible) engine::tween::ScaleX(visible->transform(), 1, kGrowSeconds).SetUpdate(true);
}

void DailyQuizShowBoardCell::OnClick() {
    if (isCategoryCell || !questionData) return;
    DailyQuizShowManager* show = Show();
    // Stored before the question screen starts, because the answer button reads its stake from
    // CurrentQuestion.
    if (show) show->CurrentQuestion = questionData;
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->StartDailyQuizShow(*questionData);
    if (gameboard) gameboard->CloseWindow();
}

void DailyQuizShowBoardCell::BuildTemplate(engine::GameObject& root) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    auto& cell = root.AddComponent<DailyQuizShowBoardCell>();
    // Holds both faces of the cell, the category panel and the stake pill. Switching it off in
    // UpdateUi therefore blanks an answered cell completely.
    engine::GameObject& inner = WidgetStyle::Child(root, "innerContainer");
    WidgetStyle::Stretch(inner);
    engine::Image& face = WidgetStyle::ShapeImage(inner, "shape/rounded_panel/24", Hex(0x3550D6));
    // The button sits on the inner container's face, and the panels above it do not take raycasts,
    // so a tap on the stake pill reaches it.
    cell.playButton = &WidgetStyle::TintButton(inner, face);
    cell.innerContainer = &inner;

    engine::GameObject& cat = WidgetStyle::Child(inner, "categoryContainer");
    WidgetStyle::Stretch(cat);
    WidgetStyle::ShapeImage(cat, "shape/rounded_panel/24", Hex(0x1B2670)).SetRaycastTarget(false);
    engine::GameObject& icon = Box(cat, "categoryImage", {0, 34}, {120, 120});
    cell.categoryImage = &Picture(icon, "shape/circle", engine::Color::white());
    cell.categoryImage->SetPreserveAspect(true);
    engine::GameObject& name = Box(cat, "categoryText", {0, -72}, {214, 70});
    cell.categoryText = &WidgetStyle::Label(name, "Text", "", 30);
    cell.categoryText->SetResizeTextMinSize(18);
    cell.categoryContainer = &cat;

    engine::GameObject& cost = Box(inner, "playCostContainer", {0, 0}, {190, 110});
    WidgetStyle::PillImage(cost, kShowGold, 110).SetRaycastTarget(false);
    engine::GameObject& costText = Box(cost, "playCostText", {0, 0}, {170, 100});
    cell.playCostText = &WidgetStyle::Label(costText, "Text", "0", 64, kInk);
    cell.playCostContainer = &cost;
}

// ---- complete popup ----

void DailyQuizShowCompletePopup::ShowPopup(bool correct) {
    canCollect = correct;
    if (collectButton) {
        // Old listeners are removed first, since showing the popup again would otherwise add a
        // second one and run CollectOrContinue twice for one tap.
        collectButton->onClick().RemoveAllListeners();
        engine::Ref<DailyQuizShowCompletePopup> self(this);
        collectButton->onClick().AddListener([self] {
            if (self) self->CollectOrContinue();
        });
    }
    if (buttonText)
        buttonText->SetText(canCollect ? Localization::Localize("collect_upper", "COLLECT")
                                       : Localization::Localize("continue_upper", "CONTINUE"));
    DailyQuizShowManager* show = Show();
    if (rewardSection) rewardSection->SetActive(canCollect);
    // A right final answer shows the gem award and the collect text. A wrong one keeps the reward
    // section hidden and changes only the message and the button caption.
    if (canCollect) {
        if (rewardText) rewardText->SetText(std::to_string(show ? show->FinalRoundAward() : 0));
        if (resultText)
            resultText->SetText(Localization::Localize(
                "", "Thanks for playing \"Quiz Show\"!\nTap the button below to\ncollect your reward!"));
    } else if (resultText) {
        resultText->SetText(Localization::Localize(
            "", "Thanks for play Quiz Show!\nCome back tomorrow for a\nchance to win the big reward!"));
    }
}

void DailyQuizShowCompletePopup::CollectOrContinue() {
    // A second tap while the gems are flying is ignored, so the award is not added twice.
    // Disabling the button below is the visible half of the same guard.
    if (collecting_) return;
    Player* player = App::Player();
    DailyQuizShowManager* show = Show();
    if (!canCollect || !gemCollector || !player || !show) {
        CloseWindow();
        return;
    }
    collecting_ = true;
    if (collectButton) collectButton->SetInteractable(false);
    // Read before AddGems, because the counter animation needs the old total. With 100 gems and
    // the default award of 30, it runs from 100 to 130.
    const int before = player->gems;
    // The gems are credited before the animation starts, so the award does not depend on the
    // animation reaching its end.
    player->AddGems(show->FinalRoundAward(), DailyQuizShowManager::kRewardSource, "");
    engine::Ref<DailyQuizShowCompletePopup> self(this);
    gemCollector->gameObject().SetActive(true);
    if (collectButton) gemCollector->particlesStartPos = &collectButton->transform();
    // Set before Play, so the callback is in place however soon the animation finishes. The popup
    // closes from there, not at the tap.
    gemCollector->OnCompleteCallback = [self] {
        if (self) self->CloseWindow();
    };
    gemCollector->Play(before, engine::Decimal(player->gems));
}

// Collecting and continuing both leave through here. Besides closing, it lowers the playing flag,
// asks for an interstitial and loads the lobby, so a plain MXRWindow::CloseWindow would leave the
// show marked as being played.
void DailyQuizShowCompletePopup::CloseWindow() {
    if (DailyQuizShowManager* show = Show()) show->SetIsPlaying(false);
    MXRWindow::CloseWindow();
    if (AdsUIController* ads = AdsUIController::Instance()) ads->ShowInterstitial(InterstitialContext::OnLevelComplete);
    LoadLobby();
}

void DailyQuizShowCompletePopup::BuildTemplate(engine::GameObject& root) {
    const engine::Vector2 top{0.5f, 1};
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1040}, {0, -40}, "QUIZ SHOW", kShowBlue, 760, 58);
    auto& popup = root.AddComponent<DailyQuizShowCompletePopup>();
    engine::GameObject& line = WidgetStyle::At(panel, "Result", top, {0, -300}, {760, 240});
    popup.resultText = &WidgetStyle::Label(line, "ResultText", "", 48, kInk);
    popup.resultText->SetResizeTextMinSize(28);

    engine::GameObject& reward = WidgetStyle::At(panel, "RewardSection", top, {0, -580}, {460, 190});
    WidgetStyle::PillImage(reward, Hex(0xE6DEFF), 190).SetRaycastTarget(false);
    engine::GameObject& gem = WidgetStyle::At(reward, "Gem", {0, 0.5f}, {110, 0}, {140, 140});
    Picture(gem, "shape/gem", engine::Color::white()).SetPreserveAspect(true);
    engine::GameObject& amount = WidgetStyle::At(reward, "RewardText", {0, 0.5f}, {310, 0}, {220, 150});
    popup.rewardText = &WidgetStyle::Label(amount, "Text", "0", 100, kInk);
    reward.SetActive(false);
    popup.rewardSection = &reward;

    popup.collectButton = &WidgetStyle::PopupButton(panel, "CollectButton", "CollectText", "COLLECT", 130, {480, 150}, 64);
    // The caption is looked up inside the finished button so that ShowPopup can switch it between
    // COLLECT and CONTINUE.
    popup.buttonText = popup.collectButton->gameObject().GetComponentInChildren<engine::Text>(true);

    engine::GameObject& gems = WidgetStyle::At(root, "GemCollector", top, {0, -150}, {320, 100});
    auto& collector = gems.AddComponent<GemsCollectAnimationInstantiator>();
    collector.anchorOverride = Anchor::none;
    // Stays off until CollectOrContinue turns it on, so a wrong final answer does not show the gem
    // counter.
    gems.SetActive(false);
    popup.gemCollector = &collector;
}

// ---- registration ----

void RegisterDailyQuizShowScreens() {
    // Has to run before a show screen is opened. The board builds its cells from the template
    // registered here, and UpdateBoardUI skips a cell that cannot be instantiated.
    DailyQuizShowManager::Register();
    engine::TypeRegistry::Register<UnlockableDQSButton>("UnlockableDQSButton");
    engine::TypeRegistry::Register<DailyQuizShowStartPopup>("DailyQuizShowStartPopup");
    engine::TypeRegistry::Register<DailyQuizShowGameBoard>("DailyQuizShowGameBoard");
    engine::TypeRegistry::Register<DailyQuizShowBoardCell>("DailyQuizShowBoardCell");
    engine::TypeRegistry::Register<DailyQuizShowCompletePopup>("DailyQuizShowCompletePopup");
    engine::Templates::Register(DailyQuizShowStartPopup::kTemplatePath, &DailyQuizShowStartPopup::BuildTemplate);
    engine::Templates::Register(DailyQuizShowGameBoard::kTemplatePath, &DailyQuizShowGameBoard::BuildTemplate);
    engine::Templates::Register(DailyQuizShowBoardCell::kTemplatePath, &DailyQuizShowBoardCell::BuildTemplate);
    engine::Templates::Register(DailyQuizShowCompletePopup::kTemplatePath, &DailyQuizShowCompletePopup::BuildTemplate);
    // The lobby button is registered under a lobby piece path ending in kPieceName, not under a
    // kTemplatePath like the other screens, so the two parts must together match the path the
    // lobby asks for.
    engine::Templates::Register(std::string("game/Zorbalee/Prefabs/LobbyPieces/") + UnlockableDQSButton::kPieceName,
                                &UnlockableDQSButton::BuildLobbyPiece);
}
