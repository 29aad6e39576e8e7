/*
 * Draws experts as cards and lays those cards out in category rows. A row's Init instantiates a
 * card per expert, fills it from the controller's progress record and wires taps back to the
 * owning popup; an expert without a record is drawn from its catalogue defaults. The card's Init
 * sets the resting state, and AnimateCardProgress plays one added card over it, using the same
 * bar, arrow and tween handles. Text, bar and arrow all follow the next level step found by the
 * econ. The templates are built in code and have to be registered before a row can instantiate
 * cards by path.
 */
#include "trivia/progression/ZBLExpertDisplay.h"

#include <algorithm>

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/progression/ZBLExpertsCollectionPopup.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLUtils.h"
#include "ui/audio/KVSFXController.h"
#include "ui/themes/KVResources.h"

using WidgetStyle::Hex;

namespace {

void Show(const engine::Ref<engine::Image>& image, bool on) {
    if (image) image->gameObject().SetActive(on);
}

void Pop(engine::Component& at) {
    if (KVSFXController* sfx = KVSFXController::Instance())
        sfx->PlaySFX(KVSFXController::SFXType::SmallPop, &at.transform(), true);
}

ZBLExpertsController* Controller() { return ZBLExpertsController::Instance(); }

// The expert's next step: from its progress, or from its default level.
std::optional<ExpertCardEcon::ExpertLevelReq> NextStep(const ZBLExpert& expert, const ZBLExpertProgressData* progress) {
    // With a progress record the econ looks for a target above its level, without one for a target
    // at or above the expert's default. An empty result means either no further step or no
    // controller, and the callers treat both alike.
    ZBLExpertsController* c = Controller();
    if (!c) return std::nullopt;
    return c->getEcon().getReqFromExpert(expert, progress ? std::optional<int>(progress->level()) : std::nullopt);
}

std::string ArtPath(const char* name) { return KVResources::gameResourcesPath() + "UI/ExpertCards/" + name; }

}  // namespace

// About 0.39 on each colour channel with full alpha, so a locked card is darkened but stays
// opaque.
const engine::Color ZBLExpertDisplay::kLockedTint{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};

// ---- proficiencies ----

void ZBLExpertProficiencyDisplay::DisplayProf(const ZBLCategoryProficiencies& record) {
    if (profImage) {
        ZBLUtils* utils = ZBLUtils::Instance();
        // Without an icon for the sub-category the image keeps the sprite it already has.
        if (auto icon = utils ? utils->GetCategoryIcon(record.subCat) : nullptr) profImage->SetSprite(icon);
    }
    // Each slot is switched on or off explicitly, so a reused view drops stars of the expert shown
    // before. With maxPotential 4 and currentPotential 2, five slots end up as four backgrounds,
    // two of them filled; values above the number of slots simply fill them all.
    for (size_t i = 0; i < starBGs.size(); ++i)
        if (starBGs[i]) starBGs[i]->gameObject().SetActive(static_cast<int>(i) < record.maxPotential);
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->gameObject().SetActive(static_cast<int>(i) < record.currentPotential);
}

// Touches neither the icon nor the star backgrounds, so the view must have gone through
// DisplayProf for the same record first.
void ZBLExpertProficiencyDisplay::UpdateProf(const ZBLCategoryProficiencies& record) {
    for (size_t i = 0; i < stars.size() && static_cast<int>(i) < record.currentPotential; ++i) {
        // A star already on is skipped, which keeps the pop for gained ones: with two stars lit
        // and currentPotential 3, only the third is switched on and heard.
        if (!stars[i] || stars[i]->gameObject().activeSelf()) continue;
        stars[i]->gameObject().SetActive(true);
        Pop(*stars[i]);
    }
}

// ---- the card ----

void ZBLExpertDisplay::ShowNewMark(bool on) {
    // The label sits inside the badge in the template but has an active flag of its own, so both
    // flags have to be switched together for the text to appear.
    if (newText) newText->gameObject().SetActive(on);
    if (newMark) newMark->SetActive(on);
}

const std::string& ZBLExpertDisplay::BackgroundFor(ZBLExpertRarites rarity) const {
    switch (rarity) {
        case ZBLExpertRarites::Common: return commonBG;
        case ZBLExpertRarites::Uncommon: return uncommonBG;
        case ZBLExpertRarites::Rare: return rareBG;
        case ZBLExpertRarites::Epic: return epicBG;
    }
    // Reached only by a value outside the enum, which gets the common background. The result
    // refers to a member, so it is valid only while the card lives.
    return commonBG;
}

// Owning 3 cards with a step that needs 10 gives "3/10". Without a next step the text is "MAX",
// while the level is written in either case.
void ZBLExpertDisplay::SetCardTexts(const ZBLExpert& expert, const ZBLExpertProgressData& progress) {
    auto step = NextStep(expert, &progress);
    if (expertCards)
        expertCards->SetText(step ? engine::Format("{0}/{1}", progress.cardsOwned, step->cardsNeeded) : "MAX");
    if (expertLevel) expertLevel->SetText(std::to_string(progress.level()));
}

// Brings a card, fresh or reused, to its resting state. A null progress means the expert has no
// record and the catalogue values are shown. Pass upgraded only for a card already drawn for this
// expert, because the stars are then added to what is showing instead of being redrawn.
void ZBLExpertDisplay::Init(const ZBLExpert& expert, ZBLExpertProgressData* progress, bool upgraded, bool showName,
                            bool showNewIfNew) {
    // Stops a running animation first, as it would go on changing the bar and the arrow after the
    // values below are set.
    markSequence_.Kill();
    fill_.Kill();
    ShowNewMark(false);
    if (expertName) {
        expertName->gameObject().SetActive(showName);
        expertName->SetText(expert.GetLocalizedName());
    }
    if (expertImage) expertImage->SetSprite(expert.mySprite);

    // One card view serves every state: an expert unlocked since is drawn in
    // its own colours again.
    const bool locked = !progress || !progress->unlocked;
    const engine::Color tint = locked ? kLockedTint : engine::Color::white();
    Show(lockImage, locked);
    for (const auto& image : {backgroundImage, expertImage, lockImage})
        if (image) image->SetColor(tint);
    if (levelUpBar) levelUpBar->SetActive(!locked);

    if (backgroundImage) {
        backgroundImage->SetSprite(BackgroundFor(expert.rarity));
        // The scale is written for every rarity, so a card reused after an epic expert returns to
        // normal size.
        const float scale = expert.rarity == ZBLExpertRarites::Epic ? 1.25f : 1.0f;
        backgroundImage->transform().SetLocalScale({scale, scale, 1});
    }
    // Hidden up front; only the full-bar branch below turns it on again.
    Show(upgradeImage, false);
    const auto step = NextStep(expert, progress);

    if (progress) {
        if (fillBarMask) fillBarMask->gameObject().SetActive(true);
        SetCardTexts(expert, *progress);
        if (fillBarMask) {
            // Tested before the step, so an expert with no cards in hand shows an empty bar even
            // at the top level, where the text reads "MAX".
            if (progress->cardsOwned == 0) {
                fillBarMask->SetFillAmount(0);
            } else if (step && progress->cardsOwned < step->cardsNeeded) {
                // The cast keeps this from being an integer division: 3 of 10 cards gives 0.3, not
                // 0.
                fillBarMask->SetFillAmount(static_cast<float>(progress->cardsOwned) / step->cardsNeeded);
                fillBarMask->SetColor(barBlue);
            } else {
                // Reached with enough cards for the step, or with cards left over and no step to
                // spend them on. Both fill the bar in pink, but the arrow appears only if there is
                // a step to upgrade to.
                fillBarMask->SetFillAmount(1);
                fillBarMask->SetColor(barPink);
                if (step && upgradeImage) {
                    upgradeImage->gameObject().SetActive(true);
                    engine::Color c = upgradeImage->color();
                    // AnimateCardProgress sets the arrow's alpha to 0 before fading it in, so a
                    // card reused after that needs full alpha restored here.
                    c.a = 1;
                    upgradeImage->SetColor(c);
                }
            }
        }
        // Showing the mark uses up the flag in the progress record, so it appears once. The flag
        // is left alone when the caller did not ask for the mark or the card has no label for it.
        if (showNewIfNew && newText && progress->recentlyObtained) {
            ShowNewMark(true);
            progress->recentlyObtained = false;
        }
    } else {
        if (fillBarMask) fillBarMask->SetFillAmount(0);
        if (expertCards) expertCards->SetText(engine::Format("{0}/{1}", 0, step ? step->cardsNeeded : 0));
        if (expertLevel) expertLevel->SetText(std::to_string(expert.totalDefault));
    }

    // The record holds the stars the player has reached, the catalogue only the starting ones. The
    // reference avoids copying either list.
    const std::vector<ZBLCategoryProficiencies>& profs = progress ? progress->proficiencies : expert.myProfs;
    for (size_t i = 0; i < proficiencyDisplays.size(); ++i) {
        ZBLExpertProficiencyDisplay* slot = proficiencyDisplays[i].get();
        if (!slot) continue;
        // A view beyond the expert's proficiencies is hidden, and the line after this block turns
        // it back on when a later expert needs it.
        if (i >= profs.size()) {
            slot->gameObject().SetActive(false);
            continue;
        }
        slot->gameObject().SetActive(true);
        if (upgraded && progress) slot->UpdateProf(profs[i]);
        else slot->DisplayProf(profs[i]);
    }
}

// Expects progress to count the added card already, since the bar starts from one card fewer. The
// completion is called by the sequence when the step is just completed, otherwise after a short
// wait, which also covers a null progress and an expert with no step left.
void ZBLExpertDisplay::AnimateCardProgress(const ZBLExpert& expert, ZBLExpertProgressData* progress,
                                           std::function<void()> completion) {
    std::optional<ExpertCardEcon::ExpertLevelReq> step;
    if (progress) {
        if (fillBarMask) fillBarMask->gameObject().SetActive(true);
        SetCardTexts(expert, *progress);
        step = NextStep(expert, progress);
    }
    if (progress && step) {
        const int cards = progress->cardsOwned, needed = step->cardsNeeded;
        // Equality marks the very card that completes the step; cards beyond the needed number do
        // not replay the arrow.
        const bool completes = cards == needed;
        if (completes && upgradeImage) {
            upgradeImage->gameObject().SetActive(true);
            engine::Color c = upgradeImage->color();
            // Active but transparent, so the fade further down has something to bring in.
            c.a = 0;
            upgradeImage->SetColor(c);
        }
        // A count above the needed number skips the bar animation and goes to the short wait. The
        // test for needed above 0 guards the divisions below.
        if (needed >= cards && needed > 0 && fillBarMask) {
            fill_.Kill();
            // For the third card of ten the bar jumps to 0.2 and then runs to 0.3 over half a
            // second.
            fillBarMask->SetFillAmount(static_cast<float>(cards - 1) / needed);
            fillBarMask->SetColor(barBlue);
            fill_ = engine::tween::FillAmount(*fillBarMask, static_cast<float>(cards) / needed, kFillSeconds);
            if (completes) {
                engine::Ref<ZBLExpertDisplay> self(this);
                markSequence_.Kill();
                markSequence_ = engine::Sequence::Create();
                // The sequence runs beside the fill, not after it: the arrow starts to fade in at
                // 0.4 s, the bar is full at 0.5 s, and the callback comes at 0.6 s. Without an
                // arrow image the callback comes at 0.4 s.
                markSequence_.AppendInterval(kMarkDelay);
                if (upgradeImage) markSequence_.Append(engine::tween::Fade(*upgradeImage, 1, kMarkFade));
                // The callback owns a copy of the completion, as this function has returned by
                // then. The card is tested after the completion has run, because the completion
                // may have taken the card down.
                markSequence_.AppendCallback([self, completion] {
                    if (completion) completion();
                    if (self && self->upgradeImage) Pop(*self->upgradeImage);
                });
                // Leaves here so that the routine at the end does not call the completion a second
                // time.
                return;
            }
        }
    }
    StartRoutine(CompleteAfter(kShortCardSeconds, std::move(completion)));
}

// The completion is taken by value so that it lives in the coroutine's own frame; a reference
// could dangle once the caller has returned, before the wait is over.
engine::Routine ZBLExpertDisplay::CompleteAfter(float realSeconds, std::function<void()> completion) {
    co_await engine::RealSeconds{realSeconds};
    if (completion) completion();
}

// Both animations write to this card's images, so they must not outlive it.
void ZBLExpertDisplay::OnDestroy() {
    fill_.Kill();
    markSequence_.Kill();
}

// ---- the category row ----

void ZBLExpertCategoryDisplay::Init(const std::string& cardTemplate, const ZBLCategoryExpertEcon& row,
                                    ZBLExpertsCollectionPopup* popup) {
    myEcon = row;
    myDisplays.clear();
    order_.clear();
    if (titleText) titleText->SetText(myEcon.GetLocalizedName());
    // The addresses come from the caller's row, not from the copy in myEcon. They are the keys
    // shared by order_ and myDisplays, so a lookup with an address out of myEcon finds nothing,
    // and the caller's experts must stay alive while RefreshDisplay reads them.
    for (const ZBLExpert& e : row.experts) order_.push_back(&e);
    // The row's experts point into the catalogue, which outlives the screens.
    std::stable_sort(order_.begin(), order_.end(), [](const ZBLExpert* a, const ZBLExpert* b) {
        if (a->rarity != b->rarity) return a->rarity < b->rarity;
        return a->expertName < b->expertName;
    });
    ZBLExpertsController* controller = ZBLExpertsController::Instance();
    engine::GameObject& parent = grid ? *grid : gameObject();
    engine::Ref<ZBLExpertsCollectionPopup> owner(popup);
    for (const ZBLExpert* expert : order_) {
        engine::GameObject* card = engine::Templates::Instantiate(cardTemplate, &parent.transform());
        ZBLExpertDisplay* display = card ? card->GetComponent<ZBLExpertDisplay>() : nullptr;
        if (!display) continue;
        ZBLExpertProgressData* progress = controller ? controller->GetProgressData(expert->expertName) : nullptr;
        // With the last flag false, the row neither shows the new mark nor clears
        // recentlyObtained, which is left for a view that asks for it.
        display->Init(*expert, progress, false, false, false);
        myDisplays[expert] = display;
        // An expert without a progress record keeps its card but gets no listener, so tapping it
        // opens nothing.
        if (!progress) continue;
        engine::Button* button = card->GetComponent<engine::Button>();
        if (!button) button = &card->AddComponent<engine::Button>();
        engine::Ref<ZBLExpertDisplay> shown(display);
        const std::string name = expert->expertName;
        // By name: the row's own copy of an expert may be gone by the time of a tap.
        button->onClick().AddListener([owner, shown, name] {
            ZBLExpertsController* c = ZBLExpertsController::Instance();
            const ZBLExpert* e = c ? c->getExpertBaseData(name) : nullptr;
            ZBLExpertProgressData* data = c ? c->GetProgressData(name) : nullptr;
            if (owner && shown && e && data) owner->DisplayExpert(*e, data, shown.get());
        });
    }
    // Counts the cards really made; an expert whose template failed takes no room.
    Resize(static_cast<int>(myDisplays.size()));
    // The upgrade row fills from the left. Three cards take 3 * 300 + 2 * 30 = 960, so with the
    // padding of 15 they still fit the width of 1000.
    if (myEcon.upgradeOnlyEcon && grid)
        if (auto* layout = grid->GetComponent<engine::GridLayoutGroup>()) {
            engine::RectOffset padding = layout->padding();
            padding.left = 15;
            layout->SetPadding(padding);
            layout->SetChildAlignment(engine::TextAnchor::UpperLeft);
            layout->SetStartCorner(engine::GridLayoutGroup::Corner::UpperLeft);
        }
}

// Works on the existing cards only: one that is no longer ready is hidden, not destroyed, and
// comes back if it is ready at a later call. An expert that was not in the row at Init is not
// added. Ordinary rows return at once.
void ZBLExpertCategoryDisplay::RefreshDisplay() {
    if (!myEcon.upgradeOnlyEcon) return;
    ZBLExpertsController* controller = ZBLExpertsController::Instance();
    bool any = false;
    for (const ZBLExpert* expert : order_) {
        auto it = myDisplays.find(expert);
        if (it == myDisplays.end() || !it->second) continue;
        ZBLExpertProgressData* progress = controller ? controller->GetProgressData(expert->expertName) : nullptr;
        const auto step = progress ? NextStep(*expert, progress) : std::nullopt;
        const bool ready = progress && step && progress->cardsOwned >= step->cardsNeeded;
        it->second->gameObject().SetActive(ready);
        if (ready) it->second->Init(*expert, progress, false, false, false);
        any = any || ready;
    }
    int shown = 0;
    // Reads each card's own flag, set in the loop above, so the count does not depend on whether
    // the row itself is visible.
    for (const auto& [e, card] : myDisplays) shown += card && card->gameObject().activeSelf();
    Resize(shown);
    // Nothing here turns the row on again, so a caller that wants it back after it emptied has to
    // activate it.
    if (!any) gameObject().SetActive(false);
}

void ZBLExpertCategoryDisplay::Resize(int cards) {
    // The row's height follows its cards: a title over rows of three.
    const int rows = (cards + kColumns - 1) / kColumns;
    const float gridHeight = rows > 0 ? rows * kCardHeight + (rows - 1) * kSpacing : 0;
    const float height = kTitleHeight + kGap + gridHeight;
    if (grid) {
        if (auto* rect = grid->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({kWidth, gridHeight});
        // The row's column does not control the size of its children, so the rect has to carry the
        // height itself; the layout element repeats it for layouts that go by preferred size.
        grid->GetOrAddComponent<engine::LayoutElement>().SetPreferredHeight(gridHeight);
    }
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetSizeDelta({kWidth, height});
    auto& element = gameObject().GetOrAddComponent<engine::LayoutElement>();
    element.SetPreferredHeight(height);
    element.SetPreferredWidth(kWidth);
}

// Walks order_ because the map is sorted by address, which says nothing about the order on screen.
std::vector<ZBLExpertDisplay*> ZBLExpertCategoryDisplay::Cards() const {
    std::vector<ZBLExpertDisplay*> out;
    for (const ZBLExpert* expert : order_)
        if (auto it = myDisplays.find(expert); it != myDisplays.end() && it->second) out.push_back(it->second.get());
    return out;
}

// ---- templates ----

namespace {

const engine::Color kCardInk = Hex(0x2A1F5C);
const engine::Color kTrack = Hex(0x3A2F6E);

engine::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color colour = engine::Color::white()) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(colour);
    // Pictures let taps through, so that they reach the card's background, the one image that
    // turns this on again.
    image.SetRaycastTarget(false);
    return image;
}

void BuildProficiency(engine::GameObject& root);

}  // namespace

void ZBLExpertDisplay::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::At;
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({300, 420});
    auto& card = root.AddComponent<ZBLExpertDisplay>();
    card.commonBG = ArtPath("bg_common");
    card.uncommonBG = ArtPath("bg_uncommon");
    card.rareBG = ArtPath("bg_rare");
    card.epicBG = ArtPath("bg_epic");

    engine::GameObject& bg = At(root, "Background", {0.5f, 0.5f}, {0, 0}, {300, 420});
    card.backgroundImage = &Picture(bg, card.commonBG);
    // The card itself takes the taps.
    card.backgroundImage->SetRaycastTarget(true);

    engine::GameObject& portrait = At(root, "Portrait", {0.5f, 1}, {0, -110}, {180, 180});
    card.expertImage = &Picture(portrait, "");
    engine::GameObject& lock = At(root, "Lock", {0.5f, 1}, {0, -110}, {96, 96});
    card.lockImage = &Picture(lock, ArtPath("lock"));

    engine::GameObject& badge = At(root, "LevelBadge", {0, 1}, {44, -40}, {64, 64});
    Picture(badge, "shape/circle", Hex(0xFFD24A));
    card.expertLevel = &WidgetStyle::Label(badge, "LevelText", "", 34, kCardInk);

    engine::GameObject& newMark = At(root, "New", {1, 1}, {-52, -30}, {96, 44});
    Picture(newMark, ArtPath("new_badge"));
    card.newText = &WidgetStyle::Label(newMark, "NewText", "NEW", 28);
    card.newMark = &newMark;
    newMark.SetActive(false);

    engine::GameObject& arrow = At(root, "UpgradeArrow", {1, 1}, {-40, -88}, {60, 60});
    card.upgradeImage = &Picture(arrow, ArtPath("arrow"));

    engine::GameObject& name = At(root, "Name", {0.5f, 1}, {0, -222}, {284, 40});
    card.expertName = &WidgetStyle::Label(name, "NameText", "", 26);
    card.expertName->SetResizeTextMinSize(16);

    // Rows of 24 at a step of 26 put the fifth at -362. A sixth would land at -388, on the level
    // bar, which sits 26 above the bottom of the 420 high card.
    for (int i = 0; i < kSlots; ++i) {
        engine::GameObject& slot = At(root, "Proficiency" + std::to_string(i), {0.5f, 1}, {0, -258.0f - i * 26.0f}, {220, 24});
        BuildProficiency(slot);
        card.proficiencyDisplays.push_back(slot.GetComponent<ZBLExpertProficiencyDisplay>());
    }

    engine::GameObject& bar = At(root, "LevelUpBar", {0.5f, 0}, {0, 26}, {260, 34});
    card.levelUpBar = &bar;
    WidgetStyle::PillImage(bar, kTrack, 34).SetRaycastTarget(false);
    engine::GameObject& fillGo = At(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {252, 26});
    engine::Image& fill = Picture(fillGo, "shape/white", card.barBlue);
    // The fill amount has an effect only on an image of the filled type.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    card.fillBarMask = &fill;
    card.expertCards = &WidgetStyle::Label(bar, "CardsText", "", 24);
}

void ZBLExpertCategoryDisplay::BuildTemplate(engine::GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({1000, 100});
    auto& row = root.AddComponent<ZBLExpertCategoryDisplay>();
    auto& column = root.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(kGap);
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    auto* title = engine::GameObject::Create<engine::RectTransform>("Title", &root);
    title->GetComponent<engine::RectTransform>()->SetSizeDelta({kWidth, kTitleHeight});
    auto& titleSize = title->AddComponent<engine::LayoutElement>();
    titleSize.SetPreferredHeight(kTitleHeight);
    titleSize.SetPreferredWidth(kWidth);
    WidgetStyle::PillImage(*title, Hex(0x5B3FD1), 80).SetRaycastTarget(false);
    row.titleText = &WidgetStyle::Label(*title, "TitleText", "", 46);

    auto* gridGo = engine::GameObject::Create<engine::RectTransform>("Grid", &root);
    gridGo->GetComponent<engine::RectTransform>()->SetSizeDelta({1000, 420});
    auto& grid = gridGo->AddComponent<engine::GridLayoutGroup>();
    // Cell size, spacing and column count have to agree with kCardHeight, kSpacing and kColumns,
    // from which Resize works out the height.
    grid.SetCellSize({300, 420});
    grid.SetSpacing({30, 30});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    grid.SetChildAlignment(engine::TextAnchor::UpperCenter);
    row.grid = gridGo;
}

namespace {

void BuildProficiency(engine::GameObject& root) {
    using WidgetStyle::At;
    auto& rect = root.GetOrAddComponent<engine::RectTransform>();
    rect.SetSizeDelta({220, 24});
    auto& view = root.AddComponent<ZBLExpertProficiencyDisplay>();
    engine::GameObject& icon = At(root, "Icon", {0, 0.5f}, {14, 0}, {28, 28});
    view.profImage = &Picture(icon, "shape/circle", engine::Color::white());
    for (int i = 0; i < ZBLExpertProficiencyDisplay::kStars; ++i) {
        engine::GameObject& slot = At(root, "Star" + std::to_string(i), {0, 0.5f}, {50.0f + i * 34.0f, 0}, {30, 30});
        view.starBGs.push_back(&Picture(slot, ArtPath("star_slot")));
        // The filled star is a child of its slot: hiding it leaves the empty slot in view, and
        // hiding the slot hides both.
        engine::GameObject& star = At(slot, "Filled", {0.5f, 0.5f}, {0, 0}, {30, 30});
        view.stars.push_back(&Picture(star, ArtPath("star")));
    }
}

}  // namespace

// The card template calls BuildProficiency directly, so the path registered for it here matters
// only to code that instantiates a proficiency view by itself.
void ZBLExpertDisplay::Register() {
    engine::TypeRegistry::Register<ZBLExpertDisplay>("ZBLExpertDisplay");
    engine::TypeRegistry::Register<ZBLExpertProficiencyDisplay>("ZBLExpertProficiencyDisplay");
    engine::TypeRegistry::Register<ZBLExpertCategoryDisplay>("ZBLExpertCategoryDisplay");
    engine::TypeRegistry::Register<ZBLExpertCardDisplay>("ZBLExpertCardDisplay");
    engine::Templates::Register("Prefabs/Experts/ZBLExpertProficiencyDisplay", &BuildProficiency);
    engine::Templates::Register(kTemplatePath, &ZBLExpertDisplay::BuildTemplate);
    engine::Templates::Register(ZBLExpertCategoryDisplay::kTemplatePath, &ZBLExpertCategoryDisplay::BuildTemplate);
}
