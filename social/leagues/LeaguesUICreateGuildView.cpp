/*
 * Runs one form in two modes, picked by editClubMode. Listeners copy what the player enters into
 * the form's own fields. In create mode those values wait until the button checks the player's
 * credits and asks the data controller to purchase the guild. In edit mode the fields are loaded
 * from my guild's record, and the edit handlers end in SaveIfChanged, which compares fields with
 * record and calls SaveEdit on a difference. Start wires the widgets and then calls OnEnable
 * itself, because OnEnable does nothing until started_ is set.
 */
#include "social/leagues/LeaguesUICreateGuildView.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"

namespace MXR::Social::Leagues {

namespace {

// Tests the manager's instance before asking for the DAO, so the result can be null and callers
// check it before use.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// Without a GameEcon the pattern "#,##0" is used, which groups thousands and shows no decimals.
std::string WholeNumber(const engine::Decimal& value) {
    GameEcon* econ = App::getGameEcon();
    return value.ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

// Turns a dropdown row into an amount, so it relies on the dropdown having the same order as
// GetRequirementOptions. An index outside the list gives 0. Fractions are cut as in the labels: an
// option of 7.9 is shown and stored as 7.
engine::Decimal RequirementAt(int index) {
    const auto& options = LeaguesEconomy::GetRequirementOptions();
    if (index < 0 || index >= static_cast<int>(options.size())) return engine::Decimal(0);
    return engine::Decimal::Truncate(options[static_cast<size_t>(index)]);
}

}  // namespace

void LeaguesUICreateGuildView::Start() {
    if (vipReqDropdown) {
        vipReqDropdown->options.clear();
        const auto& options = LeaguesEconomy::GetRequirementOptions();
        // One row is added per option, in list order, which lets RequirementAt use the row index
        // directly. Row 0 is labelled NONE whatever its amount.
        for (size_t i = 0; i < options.size(); ++i)
            vipReqDropdown->options.push_back(i == 0 ? Localization::Localize("none_upper", "NONE")
                                                     : engine::Decimal::Truncate(options[i]).ToString());
        vipReqDropdown->SetValueWithoutNotify(0);
        // The listener holds a Ref and tests it on each call, so a call that finds it empty does
        // nothing. The other listeners here follow the same pattern.
        engine::Ref<LeaguesUICreateGuildView> self(this);
        vipReqDropdown->onValueChanged().AddListener([self](int index) {
            if (self) self->OnRequirementChanged(index);
        });
    }
    if (inviteOnlyDropDown) {
        // The order carries meaning: row 0 is stored as false and row 1 as true in clubInviteReq,
        // both in OnInvitationChanged and in LoadMyGuildData.
        inviteOnlyDropDown->options = {Localization::Localize("anyone_can_join", "ANYONE CAN JOIN"),
                                       Localization::Localize("invite_only", "INVITE ONLY")};
        inviteOnlyDropDown->SetValueWithoutNotify(0);
        engine::Ref<LeaguesUICreateGuildView> self(this);
        inviteOnlyDropDown->onValueChanged().AddListener([self](int index) {
            if (self) self->OnInvitationChanged(index);
        });
    }
    // Uses -1, the value clubImageId starts with while no picture has been chosen.
    if (auto avatars = LeaguesUIManager::guildAvatarHandler(); avatars && clubImage)
        clubImage->SetSprite(avatars->GetAvatarSpriteByID(-1));
    if (editClubMode) LoadMyGuildData();
    engine::Ref<LeaguesUICreateGuildView> self(this);
    if (nameInputField)
        nameInputField->onEndEdit().AddListener([self](const std::string& text) {
            if (self) self->OnNameEdited(text);
        });
    if (mottoInputField)
        mottoInputField->onEndEdit().AddListener([self](const std::string& text) {
            if (self) self->OnMottoEdited(text);
        });
    if (createClubButton)
        createClubButton->onClick().AddListener([self] {
            if (self) self->CreateClubButtonPressed();
        });
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, "OnDataReady");
        center->AddObserver(this, "OnLocalize");
        // Set only when a center was there to register with; OnDestroy relies on it to know
        // whether there is anything to remove.
        observing_ = true;
    }
    // Must be set before the call below, or OnEnable would return at once and the form would stay
    // without its cost and labels.
    started_ = true;
    OnEnable();
}

void LeaguesUICreateGuildView::OnEnable() {
    // A call that comes before Start has wired the form is dropped; Start makes the first
    // effective one.
    if (!started_) return;
    if (editClubMode) {
        LoadMyGuildData();
    } else {
        if (createClubCostText) createClubCostText->SetText(WholeNumber(LeaguesEconomy::CostToCreate));
        // Undoes the disabling done by CreateClubButtonPressed, so the form can be used again the
        // next time it is enabled.
        if (createClubButton) createClubButton->SetInteractable(true);
    }
    Localize();
}

void LeaguesUICreateGuildView::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->RemoveObserver(this, "OnDataReady");
        center->RemoveObserver(this, "OnLocalize");
    }
}

void LeaguesUICreateGuildView::Localize() {
    // Adds the colon here so the translations need none: "CLUB NAME" becomes "CLUB NAME:". Labels
    // that are not assigned are skipped.
    auto label = [](const engine::Ref<engine::Text>& text, const char* key, const char* fallback) {
        if (text) text->SetText(engine::Format("{0}:", Localization::Localize(key, fallback)));
    };
    label(clubImageLabel, "club_image", "CLUB IMAGE");
    label(nameInputLabel, "club_name", "CLUB NAME");
    label(vipReqLabel, "requirement_upper", "REQUIREMENT");
    label(inviteOnlyLabel, "invite_only", "INVITE ONLY");
}

void LeaguesUICreateGuildView::OnLocalize(const Notification&) { Localize(); }

void LeaguesUICreateGuildView::OnDataReady(const Notification&) {
    // Create mode ignores the event, so values the player has already entered are not replaced.
    if (editClubMode) LoadMyGuildData();
}

// Copies my guild's record into both the fields and the widgets. The widgets are set without
// notifying, so loading does not run the edit handlers and trigger a save. With no guild the form
// is left as it is.
void LeaguesUICreateGuildView::LoadMyGuildData() {
    LeaguesDataController* data = Data();
    Guild* mine = data ? data->MyGuild() : nullptr;
    if (!mine) return;
    clubImageId = mine->AvatarId;
    if (auto avatars = LeaguesUIManager::guildAvatarHandler(); avatars && clubImage)
        clubImage->SetSprite(avatars->GetAvatarSpriteByID(mine->AvatarId));
    clubName = mine->Name;
    if (nameInputField) nameInputField->SetTextWithoutNotify(mine->Name);
    if (mottoInputField) {
        clubMotto = mine->Motto;
        mottoInputField->SetTextWithoutNotify(mine->Motto);
    }
    clubReqAmount = engine::Decimal(mine->requiredVIPLevel);
    // The reverse of RequirementAt: finds the row that belongs to the stored amount.
    if (vipReqDropdown)
        vipReqDropdown->SetValueWithoutNotify(LeaguesEconomy::GetIndexOfRequirementOption(clubReqAmount));
    clubInviteReq = mine->InviteRequired;
    if (inviteOnlyDropDown) inviteOnlyDropDown->SetValueWithoutNotify(clubInviteReq ? 1 : 0);
}

// The value is stored in both modes; in create mode SaveIfChanged then returns without doing more.
void LeaguesUICreateGuildView::OnNameEdited(const std::string& text) {
    clubName = text;
    SaveIfChanged();
}

void LeaguesUICreateGuildView::OnMottoEdited(const std::string& text) {
    clubMotto = text;
    SaveIfChanged();
}

void LeaguesUICreateGuildView::OnClubImageChanged(const std::string& sprite) {
    auto avatars = LeaguesUIManager::guildAvatarHandler();
    const int id = avatars ? avatars->GetIDByAvatarSprite(sprite, false) : -1;
    // A missing handler or a failed lookup gives a negative id, which becomes 0. After a pick the
    // id is therefore not negative, and CreateClubButtonPressed skips its own lookup by sprite.
    clubImageId = id < 0 ? 0 : id;
    if (clubImage) clubImage->SetSprite(sprite);
    SaveIfChanged();
}

void LeaguesUICreateGuildView::OnRequirementChanged(int index) {
    clubReqAmount = RequirementAt(index);
    SaveIfChanged();
}

void LeaguesUICreateGuildView::OnInvitationChanged(int index) {
    clubInviteReq = index != 0;
    SaveIfChanged();
}

// One differing value out of the five is enough to save. The record holds the requirement as an
// integer, so it is wrapped in a Decimal for the comparison.
void LeaguesUICreateGuildView::SaveIfChanged() {
    if (!editClubMode) return;
    LeaguesDataController* data = Data();
    Guild* mine = data ? data->MyGuild() : nullptr;
    if (!mine) return;
    if (clubName != mine->Name || clubMotto != mine->Motto || clubImageId != mine->AvatarId ||
        clubInviteReq != mine->InviteRequired || clubReqAmount != engine::Decimal(mine->requiredVIPLevel))
        SaveEdit();
}

void LeaguesUICreateGuildView::SaveEdit() {
    // Checked before the record is touched, so an empty name leaves all of the guild's values as
    // they were, including other edits made at the same time.
    if (clubName.empty()) {
        if (showMessageFlyout) showMessageFlyout(Localization::Localize("club_name_required", "Club requires a name."));
        return;
    }
    LeaguesDataController* data = Data();
    Guild* mine = data ? data->MyGuild() : nullptr;
    if (!mine) return;
    // The form's values go into the local record first, and UpdateMyGuildInfo is called after
    // that. From here on SaveIfChanged sees no difference, so ending an edit again with the same
    // text does not send another update.
    mine->AvatarId = clubImageId;
    mine->Name = clubName;
    mine->Motto = clubMotto;
    mine->InviteRequired = clubInviteReq;
    mine->requiredVIPLevel = clubReqAmount.ToInt();
    engine::Ref<LeaguesUICreateGuildView> self(this);
    data->UpdateMyGuildInfo([self](bool) {
        if (self && self->showMessageFlyout)
            self->showMessageFlyout(Localization::Localize("changes_saved", "CHANGES SAVED"));
    });
}

void LeaguesUICreateGuildView::CreateClubButtonPressed() {
    // In edit mode the button saves directly, without the comparison that SaveIfChanged makes.
    if (editClubMode) {
        SaveEdit();
        return;
    }
    ::Player* player = App::Player();
    LeaguesDataController* data = Data();
    if (!player || !data) return;
    // Holding exactly the cost is enough. With less, the purchase point is set before the store
    // opens, and the button stays enabled so the player can try again afterwards.
    if (player->credits < LeaguesEconomy::CostToCreate) {
        PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Club_Create_OOC);
        if (LeaguesWindowManager* windows = LeaguesWindowManager::Instance())
            if (auto* store = windows->ShowUGUIMonolith<KVStoreProxy>(true)) store->Init(true, nullptr);
        return;
    }
    // Disabled before the purchase is requested, so a second tap cannot request another one.
    if (createClubButton) createClubButton->SetInteractable(false);
    int avatar = clubImageId;
    // Still negative when no picture was picked; the id is then looked up from the sprite the form
    // is showing.
    if (avatar < 0)
        if (auto avatars = LeaguesUIManager::guildAvatarHandler())
            avatar = avatars->GetIDByAvatarSprite(clubImage ? clubImage->spriteName() : std::string(), true);
    // Reads the widgets directly, so text whose edit has not ended yet is included. The stored
    // fields serve only when a widget is not assigned.
    const std::string name = nameInputField ? nameInputField->text() : clubName;
    const std::string motto = mottoInputField ? mottoInputField->text() : clubMotto;
    // The name field is cleared only if PurchaseGuild returns true; otherwise the typed name
    // stays.
    if (data->PurchaseGuild(avatar, name, motto, clubInviteReq, clubReqAmount.ToInt()) && nameInputField)
        nameInputField->SetTextWithoutNotify("");
}

// The names must match those passed to AddObserver in Start, since they link a notification to its
// method.
void LeaguesUICreateGuildView::Register() {
    NotificationCenter::RegisterHandler<LeaguesUICreateGuildView>("OnLocalize", &LeaguesUICreateGuildView::OnLocalize);
    NotificationCenter::RegisterHandler<LeaguesUICreateGuildView>("OnDataReady", &LeaguesUICreateGuildView::OnDataReady);
}

}  // namespace MXR::Social::Leagues
