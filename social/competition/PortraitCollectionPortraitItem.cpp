/*
 * Fills one portrait cell and turns a press on it into a change of the player's picture. A setup
 * call clears the old state through Reset, sets the picture, then shows at most one of the
 * progress bar, the USE button or the IN USE mark, so a cell can be filled again with other
 * content. A press runs the stored listener into UseButtonPress, which edits the profile and hands
 * over to PortraitScreens::FinishPictureChange. A non-empty Portrait_ID means a portrait is worn;
 * choosing a plain avatar empties it.
 */
#include "social/competition/PortraitCollectionPortraitItem.h"

#include <cmath>

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/PortraitCollectionScreens.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/Profile.h"

using MXR::Social::Leagues::LeaguesTracker;
using WidgetStyle::Hex;

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Whoever opened the screen names the entry point; the cells only end the change.
LeaguesTracker::PortraitChangeEntryPoints CurrentEntryPoint() { return LeaguesTracker::lastKnownEntryPoint; }

}  // namespace

// Has to run before OnUse, which only adds a listener: without the removal here, a cell filled
// twice would run the old press as well as the new one.
void PortraitCollectionPortraitItem::Reset() {
    Show(loadingBarGroup, false);
    Show(buttonGroup, false);
    Show(inUseGroup, false);
    if (useButton) {
        useButton->SetInteractable(false);
        useButton->onClick().RemoveAllListeners();
    }
}

void PortraitCollectionPortraitItem::OnUse(std::function<void()> action) {
    Show(buttonGroup, true);
    if (!useButton) return;
    useButton->SetInteractable(true);
    useButton->onClick().AddListener(std::move(action));
}

// The cases are tried in order: unlocked beats progress, and progress beats locked. With unlocked
// true the progress value is ignored; with unlocked false, inUse is ignored.
void PortraitCollectionPortraitItem::Init(const std::string& name, bool unlocked, bool inUse, float progress) {
    // Only one of the two carries content: a portrait leaves shownAvatar at -1, an avatar leaves
    // shownName empty.
    shownName = name;
    shownAvatar = -1;
    Reset();
    auto pictures = PortraitScreens::MemberPictures();
    if (collectionImage) {
        collectionImage->SetSprite(pictures ? pictures->GetPortraitSpriteByName(name) : std::string());
        collectionImage->SetColor(engine::Color::white());
    }
    if (unlocked) {
        if (inUse) {
            Show(inUseGroup, true);
            return;
        }
        // The listener outlives this call, so it holds a Ref that it checks before use, and takes
        // its own copy of the name.
        engine::Ref<PortraitCollectionPortraitItem> self(this);
        OnUse([self, name] {
            if (self) self->UseButtonPress(name);
        });
        return;
    }
    // A value just above 0 already counts as started, so 0.004 shows the bar with "0%", while 0 or
    // less falls through to the locked look.
    if (progress > 0) {
        Show(loadingBarGroup, true);
        if (fillBar) fillBar->SetFillAmount(progress);
        // Rounded down, so the text does not reach 100% before progress reaches 1: 0.375 gives
        // 37.5 and shows 37%, and 0.995 shows 99%.
        if (progressText)
            progressText->SetText(engine::Format("{0}%", static_cast<int>(std::floor(progress * 100))));
        if (collectionImage) collectionImage->SetColor(kGrey);
        return;
    }
    if (collectionImage) {
        collectionImage->SetSprite(pictures ? pictures->GetAltPortraitSpriteByName(name) : std::string());
        collectionImage->SetColor(kGrey);
    }
}

// A finished collection is shown by its reward, an open one by what GetNextUnlockedPortrait
// returns. inUse counts as complete too, so a reward already worn is not drawn as locked or with a
// bar.
void PortraitCollectionPortraitItem::InitCollection(const std::string& collection, bool complete, bool inUse,
                                                    float progress) {
    OMBPortraitCollectionController* event = OMBPortraitCollectionController::Instance();
    std::string name;
    if (event)
        name = complete || inUse ? event->GetCollectionRewardPotrait(collection)
                                 : event->GetNextUnlockedPortrait(collection);
    Init(name, complete || inUse, inUse, progress);
}

void PortraitCollectionPortraitItem::Init(int avatarIndex, bool inUse) {
    shownName.clear();
    shownAvatar = avatarIndex;
    Reset();
    auto pictures = PortraitScreens::MemberPictures();
    if (collectionImage) {
        collectionImage->SetSprite(pictures ? pictures->GetAvatarSpriteByID(avatarIndex) : std::string());
        collectionImage->SetColor(engine::Color::white());
    }
    if (inUse) {
        Show(inUseGroup, true);
        return;
    }
    engine::Ref<PortraitCollectionPortraitItem> self(this);
    OnUse([self, avatarIndex] {
        if (self) self->UseButtonPress(avatarIndex);
    });
}

void PortraitCollectionPortraitItem::InitSpecialRewardStar(const std::string& name) {
    shownName = name;
    shownAvatar = -1;
    Reset();
    auto pictures = PortraitScreens::MemberPictures();
    if (collectionImage) {
        collectionImage->SetSprite(pictures ? pictures->GetPortraitSpriteByName(name) : std::string());
        collectionImage->SetColor(engine::Color::white());
    }
}

void PortraitCollectionPortraitItem::InitSpecialRewardPortraits(const std::string& name, bool inUse) {
    Init(name, true, inUse, 0);
    if (!buttonGroup) return;
    // As the last sibling the button draws over the rest of the cell, which matters once it leaves
    // its usual place. Only y changes; x and z keep the values they had.
    buttonGroup->transform().SetAsLastSibling();
    engine::Vector3 at = buttonGroup->transform().localPosition();
    at.y = kSpecialButtonY;
    buttonGroup->transform().SetLocalPosition(at);
}

// Pressing the portrait already worn ends here, so nothing is updated, tracked or announced.
// Unlike the avatar version below, this one does not redraw the cell itself after a change.
void PortraitCollectionPortraitItem::UseButtonPress(const std::string& name) {
    MXR::Social::Profile* me = PortraitScreens::MyProfile();
    if (!me || me->Portrait_ID == name) return;
    me->Portrait_ID = name;
    PortraitScreens::FinishPictureChange(CurrentEntryPoint());
}

void PortraitCollectionPortraitItem::UseButtonPress(int avatarIndex) {
    MXR::Social::Profile* me = PortraitScreens::MyProfile();
    if (!me) return;
    // Both parts are needed. With AvatarId 3 and a portrait worn, pressing avatar 3 must still go
    // through to take the portrait off; only avatar 3 with no portrait is already the current
    // picture.
    if (me->AvatarId == avatarIndex && me->Portrait_ID.empty()) return;
    me->Portrait_ID.clear();
    me->AvatarId = avatarIndex;
    PortraitScreens::FinishPictureChange(CurrentEntryPoint());
    Init(avatarIndex, true);
}

bool PortraitCollectionPortraitItem::InUseShown() const { return inUseGroup && inUseGroup->activeSelf(); }
bool PortraitCollectionPortraitItem::UseShown() const {
    return buttonGroup && buttonGroup->activeSelf() && useButton && useButton->interactable();
}
bool PortraitCollectionPortraitItem::ProgressShown() const { return loadingBarGroup && loadingBarGroup->activeSelf(); }

// A 200 x 270 cell: the round picture on top, and under it the progress bar,
// the USE button or the IN USE mark in the same place.
void PortraitCollectionPortraitItem::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
    auto& cell = root.AddComponent<PortraitCollectionPortraitItem>();

    engine::GameObject& back = At(root, "Back", {0.5f, 1}, {0, -95}, {186, 186});
    ShapeImage(back, "shape/circle", Hex(0xFFFFFF, 0.9f)).SetRaycastTarget(false);
    engine::GameObject& picture = At(root, "Picture", {0.5f, 1}, {0, -95}, {176, 176});
    cell.collectionImage = &ShapeImage(picture, "shape/circle", engine::Color::white());
    cell.collectionImage->SetRaycastTarget(false);
    cell.collectionImage->SetPreserveAspect(true);

    engine::GameObject& bar = At(root, "LoadingBar", {0.5f, 0}, {0, 40}, {180, 44});
    PillImage(bar, Hex(0x3B2F6E), 44).SetRaycastTarget(false);
    engine::GameObject& fill = Child(bar, "Fill");
    Stretch(fill);
    cell.fillBar = &PillImage(fill, Hex(0xF2B632), 44);
    cell.fillBar->SetRaycastTarget(false);
    // The fill amount only shows on a Filled image, so without this type the bar would look full
    // whatever Init sets.
    cell.fillBar->SetType(engine::Image::Type::Filled);
    cell.fillBar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    cell.fillBar->SetFillOrigin(0);
    cell.fillBar->SetFillAmount(0);
    engine::GameObject& percent = Child(bar, "Percent");
    Stretch(percent);
    cell.progressText = &Label(percent, "Text", "0%", 30);
    cell.progressText->SetRaycastTarget(false);
    cell.loadingBarGroup = &bar;
    bar.SetActive(false);

    engine::GameObject& buttons = At(root, "Buttons", {0.5f, 0}, {0, 40}, {170, 64});
    engine::Image& face = PillImage(buttons, Hex(0x3FB56B), 64);
    cell.useButton = &TintButton(buttons, face);
    Label(buttons, "Text", Localization::Localize("use_upper", "USE"), 36);
    cell.buttonGroup = &buttons;
    buttons.SetActive(false);

    engine::GameObject& inUse = At(root, "InUse", {0.5f, 0}, {0, 40}, {170, 64});
    PillImage(inUse, Hex(0x2A1F5C), 64).SetRaycastTarget(false);
    Label(inUse, "Text", Localization::Localize("in_use_upper", "IN USE"), 32, Hex(0x9BE8B0));
    cell.inUseGroup = &inUse;
    inUse.SetActive(false);
}
