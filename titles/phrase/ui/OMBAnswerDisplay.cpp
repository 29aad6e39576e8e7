/*
 * Builds the phrase as rows of square tiles and keeps them matched to the level state. Setup
 * discards the old board, splits the phrase into words, fills rows and starts a routine that sizes
 * the tiles at the end of the frame and then plays the start animation. After that LateUpdate
 * resizes when the area changes, and UpdateState passes each slot's state to the tile with the
 * same index. That shared index is the key rule: gap tiles live in a separate list so they don't
 * shift it.
 */
#include "titles/phrase/ui/OMBAnswerDisplay.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/text/Unicode.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBGameplayState.h"

namespace {

constexpr float kLetterSeconds = 0.3f;
constexpr float kStartPause = 0.1f;
constexpr float kStartStagger = 0.06f;

// The zero character gives an empty text, so a slot without a value draws nothing.
std::string Letter(char32_t c) { return c ? engine::Utf32ToUtf8(std::u32string(1, c)) : std::string(); }

void Kill(engine::Tween& tween) {
    if (tween.IsActive()) tween.Kill();
    tween = engine::Tween();
}

}  // namespace

// ---- a tile ----

void OMBAnswerTile::Setup(char32_t myLetter, bool revealed) {
    // A gap is made transparent, not inactive, so it still takes up a slot in the row's layout. It
    // gets no character of its own.
    if (myLetter == OMBGameplayState::kBlank) {
        gameObject().GetOrAddComponent<engine::CanvasGroup>().SetAlpha(0);
        return;
    }
    myChar = myLetter;
    if (myText) {
        myText->SetText(revealed ? Letter(myLetter) : std::string());
        myText->transform().SetLocalScale({1, 1, 1});
    }
}

void OMBAnswerTile::ScaleTextIn(char32_t shown) {
    // A shrink started by RemoveLetter clears the text when it completes. It has to be stopped
    // first, or it would wipe the letter set below.
    Kill(myTextTween);
    if (!myText) return;
    myText->SetText(Letter(shown));
    myText->transform().SetLocalScale({0, 0, 1});
    myTextTween = engine::tween::Scale(myText->transform(), 1.0f, kLetterSeconds).SetEase(engine::Ease::OutBack);
}

void OMBAnswerTile::DisplayLetter() {
    // UpdateState calls this for each confirmed slot on each update; the flag keeps a letter from
    // popping in again. RemoveLetter clears it.
    if (displayingLetter) return;
    displayingLetter = true;
    // The phrase's own character, accent included, whatever key revealed it.
    ScaleTextIn(myChar);
}

void OMBAnswerTile::DisplayUnconfirmedLetter(char32_t value) {
    // Likewise, a typed letter that is already on the tile is left alone, so typing one letter
    // does not replay the others.
    if (myText && myText->text() == Letter(value)) return;
    ScaleTextIn(value);
}

void OMBAnswerTile::RemoveLetter() {
    displayingLetter = false;
    Kill(myTextTween);
    if (!myText || myText->text().empty()) return;
    // The text is emptied only after the shrink, so the letter stays visible while it gets
    // smaller. The Ref covers a tile destroyed within those 0.3 seconds, as happens when the board
    // is rebuilt.
    engine::Ref<engine::Text> text = myText.get();
    myTextTween = engine::tween::Scale(myText->transform(), 0.0f, kLetterSeconds).OnComplete([text] {
        if (text) text->SetText("");
    });
}

void OMBAnswerTile::Highlight(bool isVisible) {
    if (highlightBg) highlightBg->gameObject().SetActive(isVisible);
}

std::string OMBAnswerTile::ShownText() const { return myText ? myText->text() : std::string(); }

bool OMBAnswerTile::IsHighlighted() const { return highlightBg && highlightBg->gameObject().activeSelf(); }

// ---- the board ----

void OMBAnswerDisplay::Start() {
    if (OMBGameplayController* game = OMBGameplayController::Instance()) {
        // Remembered so that OnDestroy removes the listener from the same controller it was added
        // to, even if the instance has changed. A token of 0 stands for no subscription.
        subscribedTo_ = game;
        solveModeToken_ = game->OnSolveModeToggled.Add([this](bool on) { OnSolveModeToggled(on); });
    }
    if (wordRowParent) wordRowParentLayoutGroup = wordRowParent->gameObject().GetComponent<engine::LayoutGroup>();
}

void OMBAnswerDisplay::OnDestroy() {
    if (solveModeToken_)
        if (OMBGameplayController* game = subscribedTo_.get()) game->OnSolveModeToggled.Remove(solveModeToken_);
    solveModeToken_ = 0;
}

void OMBAnswerDisplay::Setup(const std::shared_ptr<OMBGameplayState>& state) {
    if (!state || !state->levelData) return;
    if (labelClue) labelClue->SetText(state->levelData->clue);
    CreateAnswerDisplay(state);
}

OMBAnswerTile* OMBAnswerDisplay::MakeTile(engine::Transform& row, char32_t letter, bool revealed) {
    engine::GameObject* go = engine::Templates::Instantiate(tilePrefab, &row);
    OMBAnswerTile* tile = go ? go->GetComponent<OMBAnswerTile>() : nullptr;
    if (!tile) {
        engine::Log::Error("OMBAnswerDisplay: the tile template has no OMBAnswerTile");
        return nullptr;
    }
    tile->Setup(letter, revealed);
    return tile;
}

void OMBAnswerDisplay::CreateAnswerDisplay(const std::shared_ptr<OMBGameplayState>& state) {
    // The old board is removed at once, before new rows are added under the same parent. Tiles go
    // before the rows that hold them.
    for (auto* list : {&spawnedTiles, &spawnedSpacingTiles})
        for (auto& tile : *list)
            if (tile) engine::DestroyImmediate(&tile->gameObject());
    for (auto& row : spawnedWordRows)
        if (row) engine::DestroyImmediate(&row->gameObject());
    spawnedTiles.clear();
    spawnedSpacingTiles.clear();
    spawnedWordRows.clear();
    // A negative size keeps LateUpdate from sizing the new tiles before the end-of-frame routine
    // has done so for the first time.
    sizedFor_ = {-1, -1};

    const std::u32string phrase = engine::Utf8ToUtf32(state->levelData->phrase);
    std::vector<std::u32string> words;
    std::u32string word;
    // Spaces end a word and are dropped. Several in a row, or one at either end, produce no empty
    // word.
    for (char32_t c : phrase) {
        if (c == U' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) words.push_back(word);
    engine::Log::Info("displaying " + state->levelData->phrase);

    engine::HorizontalLayoutGroup* row = nullptr;
    int rowCount = 0;
    size_t slot = 0;
    for (const std::u32string& w : words) {
        const int length = static_cast<int>(w.size());
        // The gap before a word counts as a slot. With 10 slots, words of 4 and 5 letters share a
        // row (4 + 1 + 5 = 10), while two words of 5 need 11 and the second starts a new row. A
        // word longer than the limit gets a row to itself and is not split.
        const bool newRow = maxSlotsPerRow < rowCount + (rowCount > 0 ? 1 : 0) + length;
        if (newRow) row = nullptr;
        if (!row && wordRowParent) {
            engine::GameObject* go = engine::Templates::Instantiate(wordRowPrefab, &wordRowParent->transform());
            row = go ? go->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
            if (!row) {
                engine::Log::Error("OMBAnswerDisplay: the word-row template has no horizontal layout group");
                return;
            }
            spawnedWordRows.push_back(row);
        }
        if (!row) return;
        if (rowCount == 0 || newRow) {
            rowCount = 0;
        } else {
            if (OMBAnswerTile* gap = MakeTile(row->transform(), OMBGameplayState::kBlank, false))
                spawnedSpacingTiles.push_back(gap);
            ++rowCount;
        }
        rowCount += length;
        widestRowSlotCount = std::max(widestRowSlotCount, rowCount);
        for (size_t k = 0; k < w.size(); ++k) {
            // Slots count the phrase without its spaces. In "GO ON" the second word starts at
            // index 2, not 3.
            const size_t index = slot + k;
            const bool revealed =
                index < state->phraseSlotState.size() && state->phraseSlotState[index] == OMBLetterSlotState::Confirmed;
            if (OMBAnswerTile* tile = MakeTile(row->transform(), w[k], revealed)) spawnedTiles.push_back(tile);
        }
        slot += w.size();
    }
    // If the board is rebuilt before the earlier routine has run, that one is stopped, so the new
    // board is sized and animated once.
    if (build_) StopRoutine(build_);
    build_ = StartRoutine(SizeAtEndOfFrame());
}

engine::Routine OMBAnswerDisplay::SizeAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    build_ = {};
    // Sizing comes first, since it also records the measured area and so lets LateUpdate take over
    // from here.
    SizeTiles();
    DoStartAnimation();
}

void OMBAnswerDisplay::LateUpdate() {
    if (!wordRowParent || spawnedTiles.empty() || sizedFor_.x < 0) return;
    const engine::Rect r = wordRowParent->rect();
    // The area is compared with the one last sized for, so the tiles are touched only when it
    // changes.
    if (r.width != sizedFor_.x || r.height != sizedFor_.y) SizeTiles();
}

void OMBAnswerDisplay::SizeTiles() {
    if (spawnedTiles.empty() || !wordRowParent || widestRowSlotCount <= 0 || spawnedWordRows.empty()) return;
    const engine::Rect area = wordRowParent->rect();
    sizedFor_ = {area.width, area.height};
    const engine::RectOffset padding = wordRowParentLayoutGroup ? wordRowParentLayoutGroup->padding() : engine::RectOffset{};
    float rowSpacing = 0;
    if (engine::HorizontalLayoutGroup* first = spawnedWordRows.front().get()) rowSpacing = first->spacing();
    float columnSpacing = 0;
    // The parent may have no layout group, or one that doesn't stack its children; the spacing
    // between rows then counts as 0.
    if (auto* stack = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(wordRowParentLayoutGroup.get()))
        columnSpacing = stack->spacing();
    const float slots = static_cast<float>(widestRowSlotCount);
    const float rows = static_cast<float>(spawnedWordRows.size());
    // The tile edge is the smallest of three limits. In an area of 1000 by 400 without padding, 10
    // slots spaced by 10 allow (1000 - 90) / 10 = 91, and 2 rows spaced by 20 allow (400 - 20) / 2
    // = 190. With the cap of 108 the edge is 91. An area too small for its padding and spacing
    // gives 0, not a negative size.
    const float w = (area.width - static_cast<float>(padding.horizontal()) - rowSpacing * (slots - 1)) / slots;
    const float h = (area.height - static_cast<float>(padding.vertical()) - columnSpacing * (rows - 1)) / rows;
    tileEdge_ = std::max(0.0f, std::min({maxWidthPerSlot, w, h}));
    for (auto* list : {&spawnedTiles, &spawnedSpacingTiles})
        for (auto& tile : *list) {
            if (!tile) continue;
            auto& element = tile->gameObject().GetOrAddComponent<engine::LayoutElement>();
            element.SetPreferredWidth(tileEdge_);
            element.SetPreferredHeight(tileEdge_);
            if (auto* rect = tile->gameObject().GetComponent<engine::RectTransform>()) rect->SetSizeDelta({tileEdge_, tileEdge_});
            // An edge of 91 gives a font size of 58; the floor of 12 takes effect for edges below
            // about 19.
            if (tile->myText) tile->myText->SetFontSize(std::max(12, static_cast<int>(tileEdge_ * 0.64f)));
        }
    for (auto& row : spawnedWordRows)
        if (row) {
            auto& element = row->gameObject().GetOrAddComponent<engine::LayoutElement>();
            element.SetPreferredHeight(tileEdge_);
            // The minimum is set as well as the preferred height, so the parent's layout doesn't
            // squeeze a row below its tiles.
            element.SetMinHeight(tileEdge_);
        }
}

void OMBAnswerDisplay::UpdateState(const std::shared_ptr<OMBGameplayState>& state) {
    if (!state) return;
    // Stops at the shorter of the two lists, so a state that doesn't fit the board cannot run past
    // either. The display values are read with the same index and must cover the same slots.
    for (size_t i = 0; i < spawnedTiles.size() && i < state->phraseSlotState.size(); ++i) {
        OMBAnswerTile* tile = spawnedTiles[i].get();
        if (!tile) continue;
        switch (state->phraseSlotState[i]) {
            case OMBLetterSlotState::Confirmed: tile->DisplayLetter(); break;
            case OMBLetterSlotState::Unconfirmed: tile->DisplayUnconfirmedLetter(state->phraseSlotDisplayValue[i]); break;
            case OMBLetterSlotState::Blank: tile->RemoveLetter(); break;
        }
    }
    // The caret is redrawn on each update, which is how a moved caret reaches the board. Outside
    // solve mode the same step clears it.
    OMBGameplayController* game = OMBGameplayController::Instance();
    if (game && game->IsSolveModeOn)
        HighlightTile(game->CaretIndex);
    else
        RemoveAllHighlights();
}

void OMBAnswerDisplay::HighlightTile(int index) {
    // Clearing first keeps at most one tile lit. An index outside the board, such as a caret past
    // the last tile, leaves none lit.
    RemoveAllHighlights();
    if (index >= 0 && index < static_cast<int>(spawnedTiles.size()))
        if (OMBAnswerTile* tile = spawnedTiles[static_cast<size_t>(index)].get()) tile->Highlight(true);
}

void OMBAnswerDisplay::RemoveAllHighlights() {
    for (auto& tile : spawnedTiles)
        if (tile) tile->Highlight(false);
}

void OMBAnswerDisplay::OnSolveModeToggled(bool isOn) {
    // Switching off changes nothing here; the highlight goes at the next UpdateState.
    if (!isOn) return;
    if (OMBGameplayController* game = OMBGameplayController::Instance()) HighlightTile(game->CaretIndex);
}

// ---- board animations ----

void OMBAnswerDisplay::DoStartAnimation() {
    auto sequence = engine::Tweens::NewSequence();
    sequence.AppendInterval(kStartPause);
    for (size_t i = 0; i < spawnedTiles.size(); ++i) {
        OMBAnswerTile* tile = spawnedTiles[i].get();
        if (!tile) continue;
        engine::Transform& t = tile->transform();
        // Turned at once, before the pause, so the tiles already stand on their side when the
        // sequence begins.
        t.SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
        // Start times are measured from the start of the sequence, so neighbouring turns overlap.
        // Tile 0 starts at 0.1 seconds and tile 5 at 0.1 + 5 * 0.06 = 0.4, ending at 0.7.
        sequence.Insert(kStartPause + kStartStagger * static_cast<float>(i),
                        engine::tween::LocalRotate(t, {0, 0, 0}, kLetterSeconds));
    }
}

void OMBAnswerDisplay::DoLevelCompleteAnimation() {
    for (auto& tile : spawnedTiles)
        if (tile) {
            engine::Transform& t = tile->transform();
            // The target is the tile's own position, so it hops and lands where its row put it.
            engine::tween::LocalJump(t, t.localPosition(), 20, 1, 0.5f);
        }
}

void OMBAnswerDisplay::DoLevelFailAnimation() {
    // Like the jump, this leaves out the gap tiles, which are invisible.
    for (auto& tile : spawnedTiles)
        if (tile) engine::tween::ShakePosition(tile->transform(), 0.3f, 1, 10, 90, false, true);
}
