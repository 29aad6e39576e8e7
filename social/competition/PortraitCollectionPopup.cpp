/*
 * Runs the portrait collection screen, from its header to its list of collections. Start fills the
 * widgets that BuildTemplate made: it draws the profile picture, sets up the running event's
 * section if there is one, then adds a row for each remaining collection and the starter set.
 * Avatar change notifications redraw the picture while the window lives, and OnDestroy ends that
 * subscription. The play, edit and close buttons leave through callbacks that hold a testable
 * reference to the window.
 */
#include "social/competition/PortraitCollectionPopup.h"

#include "ui/windows/WindowTypeName.h"
#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/PortraitCollectionCollectionItem.h"
#include "social/competition/PortraitCollectionScreens.h"
#include "social/leagues/EditProfileFlyout.h"
#include "social/leagues/Profile.h"
#include "ui/currency/CurrencyTemplates.h"

using MXR::Social::Leagues::LeaguesTracker;
using WidgetStyle::Hex;

namespace {

constexpr float kFadeOut = 0.2f;
// The happening-now section around its built-in row: folded and opened.
constexpr float kPromoFolded = 1156;
// The opened height adds 1250 - 466 = 784 to the folded one, which makes 1940. BuildTemplate hands
// both heights to the built-in row, which gets the section's rectangle to resize.
constexpr float kPromoOpened = kPromoFolded + (1250 - 466);

// Fades through a canvas group, reusing the button's own or adding one when it has none. The
// object stays active, so nothing around it is laid out anew.
void FadeOut(const engine::Ref<engine::Button>& button) {
    if (!button) return;
    auto* group = button->gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = &button->gameObject().AddComponent<engine::CanvasGroup>();
    engine::tween::Fade(*group, 0, kFadeOut);
}

}  // namespace

void PortraitCollectionPopup::Register() {
    engine::TypeRegistry::Register<PortraitCollectionPopup>("PortraitCollectionPopup");
    // This ties the notification to the method for the whole type; an instance must still add
    // itself as an observer, as Start does.
    NotificationCenter::RegisterHandler<PortraitCollectionPopup>(PortraitScreens::kAvatarChanged,
                                                                &PortraitCollectionPopup::OnAvatarChanged);
    engine::Templates::Register(kTemplatePath, &PortraitCollectionPopup::BuildTemplate);
}

// Returns null when there is no parent, when the template cannot be made, or when what it makes
// lacks the row component; the last two are logged. Callers skip the row in that case and carry
// on.
PortraitCollectionCollectionItem* PortraitCollectionPopup::AddRow(const std::string& rowTemplate) {
    if (!collectionParent) return nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(rowTemplate, collectionParent.get());
    auto* row = made ? made->GetComponent<PortraitCollectionCollectionItem>() : nullptr;
    if (!row) engine::Log::Error("PortraitCollectionPopup: no row template " + rowTemplate);
    return row;
}

void PortraitCollectionPopup::Start() {
    // This is shared static state, so opening the screen replaces whatever entry point was
    // recorded before.
    LeaguesTracker::lastKnownEntryPoint = LeaguesTracker::PortraitChangeEntryPoints::EditProfileCollectionButton;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, PortraitScreens::kAvatarChanged);
        // Set just when a notification centre was there to subscribe to, so OnDestroy removes no
        // observer that was not added.
        observing_ = true;
    }
    DrawPicture();
    // The callbacks below can be called after the window has been destroyed, so each one tests
    // this reference before using it.
    engine::Ref<PortraitCollectionPopup> self(this);
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
    if (playerNameText)
        if (const MXR::Social::Profile* me = PortraitScreens::MyProfile()) playerNameText->SetText(me->Name);

    OMBPortraitCollectionController* event = OMBPortraitCollectionController::Instance();
    // All three parts must hold. The next line reads the progress without a check of its own, and
    // so depends on this one.
    const bool active = event && event->isEventActive() && event->currentProgress();
    const std::string running = active ? event->currentProgress()->chosenCollection : std::string();
    if (happeningNowSection) happeningNowSection->SetActive(active);
    if (active) {
        if (eventNameText) eventNameText->SetText(PortraitScreens::CollectionTitle(running));
        if (eventBanner) eventBanner->SetSprite(event->GetCollectionBanner(running));
        if (playButton) {
            // These hooks are set for a running event alone, as its section is hidden otherwise.
            playButton->onPlayResult = [self](bool started) {
                if (self) self->OnPressPlayResult(started);
            };
            // As the play animation starts, the coin counter appears in the header and the edit
            // and close buttons fade out.
            playButton->OnAnimationStarted = [self] {
                if (!self) return;
                if (self->coinOverlay) self->coinOverlay->SetActive(true);
                FadeOut(self->editButton);
                FadeOut(self->closeButton);
            };
        }
    }

    // Without portrait data no collection rows are made, yet the starter row after the loop is
    // still added.
    if (KVPortraitDataController* data = KVPortraitDataController::Instance(); data && data->getEcon) {
        for (const CollectionEcon& c : data->getEcon->MyCollections) {
            const std::string& name = c.collectionName;
            // A repeated collection name is skipped, so the map holds one row per name.
            if (collectionItems.count(name)) continue;
            PortraitCollectionCollectionItem* row = nullptr;
            // The running collection uses the row already built into the happening-now section and
            // so does not appear a second time in the list below. With no active event it gets an
            // ordinary row.
            if (active && name == running) {
                row = promoCollectionItem.get();
            } else if (name == OMBPortraitCollectionController::SPECIAL_REWARDS) {
                // Special rewards have a row template of their own and are left out until the
                // player has at least one.
                if (!event || !event->HasAnySpecialRewards()) {
                    engine::Log::Error("No special rewards");
                    continue;
                }
                row = AddRow(specialRowTemplate);
            } else {
                row = AddRow(collectionRowTemplate);
            }
            if (!row) continue;
            row->gameObject().SetName(name);
            // The map keeps the rows by collection name. The promo row is in it too, although it
            // sits under a different parent.
            collectionItems[name] = row;
            row->Init(name);
        }
    }
    // Added after the loop, so the starter set comes at the bottom. It is kept in its own field
    // and not in the map, since it does not come from the collection data.
    if (PortraitCollectionCollectionItem* starter = AddRow(collectionRowTemplate)) {
        starter->gameObject().SetName(PortraitCollectionCollectionItem::DEFAULT_COLLECTION);
        starter->InitDefaultCollection();
        defaultCollectionItem = starter;
    }

    if (editButton)
        editButton->onClick().AddListener([self] {
            if (self) self->OpenProfileEditor();
        });
    // Stays hidden until the play animation starts.
    if (coinOverlay) coinOverlay->SetActive(false);

    // Opened over a level-complete screen, the popup is a stop on the way onward: editing is
    // hidden, and the play button reads CONTINUE and just closes this window instead of starting a
    // game.
    if (PortraitScreens::LevelCompleteShowing()) {
        if (editButton) editButton->gameObject().SetActive(false);
        if (playButton) {
            playButton->OverridePlayText(Localization::Localize("continue_upper", "CONTINUE"));
            playButton->overridePlayButtonClick = [self] {
                if (self) self->CloseWindow();
            };
        }
    }
}

// Undoes the subscription made in Start, so the notification centre is not left holding a
// destroyed window.
void PortraitCollectionPopup::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            bus->RemoveObserver(this, PortraitScreens::kAvatarChanged);
    observing_ = false;
}

void PortraitCollectionPopup::DrawPicture() {
    PortraitScreens::ShowSprite(playerPicture.get(), PortraitScreens::ProfileSprite(PortraitScreens::MemberPictures()));
    // The coloured disc belongs to plain avatars; a portrait is shown without it.
    if (avatarBackground) avatarBackground->SetActive(!PortraitScreens::PortraitInUse());
}

void PortraitCollectionPopup::OnAvatarChanged(const Notification&) { DrawPicture(); }

void PortraitCollectionPopup::OpenProfileEditor() {
    // Read while this window is still in its queue. The value is then used to open the editor the
    // same way and, later, to bring this screen back the same way.
    const bool flyout = PortraitScreens::InFlyoutQueue(*this);
    using MXR::Social::Leagues::EditProfileFlyout;
    MXRWindow* editor = PortraitScreens::Open(WindowTypeName<EditProfileFlyout>(), flyout);
    // The action captures the flag alone and not the window, because this window closes right
    // below. Closing the editor opens a new collection popup, which reads the profile again in its
    // Start.
    if (editor)
        editor->Action_OnClose = [flyout] { PortraitScreens::Open(WindowTypeName<PortraitCollectionPopup>(), flyout); };
    CloseWindow();
}

void PortraitCollectionPopup::OnPressPlayResult(bool started) {
    // A popup that opened this one is not brought back by a play.
    Action_OnClose = nullptr;
    PortraitScreens::OnPressPlayResult(*this, started);
}

// Full screen: the header with the picture, the name, EDIT and the close
// cross; below it a scrolled column of the happening-now section and the rows.
void PortraitCollectionPopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    using engine::GameObject;
    Stretch(root);
    // The background takes taps, so they do not fall through to whatever lies behind the window.
    ShapeImage(root, "shape/white", Hex(0x2A1F5C)).SetRaycastTarget(true);
    auto& popup = root.AddComponent<PortraitCollectionPopup>();

    GameObject& header = Child(root, "Header");
    Place(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 330});
    ShapeImage(header, "shape/white", Hex(0x3B2F6E)).SetRaycastTarget(false);
    GameObject& heading = At(header, "Heading", {0.5f, 1}, {0, -70}, {700, 80});
    Label(heading, "Text", Localization::Localize("portrait_collections_upper", "PORTRAITS"), 64);
    GameObject& me = At(header, "Picture", {0, 0}, {150, 120}, {170, 170});
    GameObject& back = At(me, "Background", {0.5f, 0.5f}, {0, 0}, {170, 170});
    ShapeImage(back, "shape/circle", Hex(0x6C4FD8)).SetRaycastTarget(false);
    popup.avatarBackground = &back;
    GameObject& face = At(me, "Face", {0.5f, 0.5f}, {0, 0}, {150, 150});
    popup.playerPicture = &ShapeImage(face, "shape/circle", engine::Color::white());
    popup.playerPicture->SetRaycastTarget(false);
    popup.playerPicture->SetPreserveAspect(true);
    GameObject& name = At(header, "Name", {0, 0}, {510, 150}, {500, 70});
    popup.playerNameText = &Label(name, "Text", "", 50);
    popup.playerNameText->SetAlignment(engine::TextAnchor::MiddleLeft);
    GameObject& edit = At(header, "EditButton", {0, 0}, {400, 70}, {280, 80});
    engine::Image& editFace = PillImage(edit, Hex(0x3F7FD6), 80);
    popup.editButton = &TintButton(edit, editFace);
    Label(edit, "Text", Localization::Localize("edit_profile_upper", "EDIT PROFILE"), 34);
    popup.closeButton = &PopupCloseButton(header);
    // A full-screen window: the cross sits inside the header, level with the heading.
    if (auto* cross = popup.closeButton->GetComponent<engine::RectTransform>()) cross->SetAnchoredPosition({-80, -70});

    GameObject& overlay = At(header, "CoinOverlay", {1, 1}, {-200, -70}, {300, 96});
    // The coin counter's template depends on the running game. If none can be made, the overlay
    // stays as an empty object.
    if (GameObject* coins = engine::Templates::Instantiate(
            CurrencyTemplates::PathFor(std::string(Kavelin::NameOf(App::Game())), "StatView_Coins"), &overlay.transform()))
        Stretch(*coins);
    popup.coinOverlay = &overlay;
    overlay.SetActive(false);

    GameObject& view = Child(root, "Scroll");
    // Fills the space under the 330 high header: the height is the root's less 330, and moving the
    // centre down by 165 puts the whole gap at the top. In a root 1920 high the view is 1590 high
    // and ends at the bottom edge.
    Place(view, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -165}, {0, -330});
    engine::RectTransform* content = nullptr;
    ScrollColumn(view, 30, content, {0, 0, 40, 80}, false);
    popup.collectionParent = content;

    // Made here as the first child of the scrolled column, so the rows that Start adds later come
    // below it.
    GameObject& now = Child(content->gameObject(), "HappeningNow");
    Place(now, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {960, kPromoFolded});
    ShapeImage(now, "shape/rounded_panel/48", Hex(0x6C4FD8)).SetRaycastTarget(false);
    popup.happeningNowSection = &now;
    GameObject& nowTitle = At(now, "Heading", {0.5f, 1}, {0, -50}, {800, 56});
    Label(nowTitle, "Text", Localization::Localize("happening_now_upper", "HAPPENING NOW"), 40, Hex(0xFFE08A));
    GameObject& eventName = At(now, "Name", {0.5f, 1}, {0, -125}, {860, 80});
    popup.eventNameText = &Label(eventName, "Text", "", 64);
    GameObject& banner = At(now, "Banner", {0.5f, 1}, {0, -300}, {768, 192});
    popup.eventBanner = &ShapeImage(banner, "shape/rounded_panel/24", engine::Color::white());
    popup.eventBanner->SetRaycastTarget(false);
    popup.playButton = PortraitScreens::PlayButton(now, 0);
    if (popup.playButton)
        if (auto* rect = popup.playButton->GetComponent<engine::RectTransform>()) {
            // Anchored to the section's top edge, so the button keeps its distance from the
            // heading when the section grows from 1156 to 1940.
            rect->SetAnchorMin({0.5f, 1});
            rect->SetAnchorMax({0.5f, 1});
            rect->SetAnchoredPosition({0, -520});
        }
    GameObject* promo = engine::Templates::Instantiate(PortraitCollectionCollectionItem::kTemplatePath, &now.transform());
    if (promo) {
        promo->SetName("PromoCollection");
        auto* rect = promo->GetComponent<engine::RectTransform>();
        if (rect) rect->SetAnchoredPosition({0, -660});
        popup.promoCollectionItem = promo->GetComponent<PortraitCollectionCollectionItem>();
        if (popup.promoCollectionItem) {
            // The built-in row gets the section's rectangle along with both heights, because
            // opening this row has to enlarge the panel around it as well.
            popup.promoCollectionItem->promoRectToExpand = now.GetComponent<engine::RectTransform>();
            popup.promoCollectionItem->promoDefaultSize = kPromoFolded;
            popup.promoCollectionItem->promoExpandSize = kPromoOpened;
        }
    }
}
