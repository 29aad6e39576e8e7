/*
 * Announces a mystery gift to players who could still get the subscription's free trial, and opens
 * its popup when they reach the unlock level. OnSceneChange handles the unlock level itself, once
 * per player, and OnGameSceneBegan handles the levels below it with a sliding message. Both depend
 * on recentlyLeveledUp, which OnGameSceneBegan clears, so OnSceneChange has to run before it for
 * the popup to show. MysteryGiftFlyoutMessage runs the slide and takes one message at a time.
 */
#include "engagement/MysteryGiftManager.h"

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/subscriptions/KVSubscriptionManager.h"

namespace {

int Level() {
    ::Player* player = App::Player();
    return player ? player->level() : 0;
}

}  // namespace

bool MysteryGiftManager::TrialOnOffer() {
    KVSubscriptionManager* subscriptions = KVSubscriptionManager::Instance();
    return subscriptions && subscriptions->WillGetFreeTrial_Golden() && !KVSubscriptionManager::HasSubscribedGoldenTicket();
}

// An interval of -1 picks every level, 0 picks only level 0, and the rest pick multiples: 5 gives
// 5, 10 and 15 but not 12. The 0 case is caught first because a remainder by zero is undefined.
bool MysteryGiftManager::FlyoutLevel(int level, int interval) {
    if (interval == -1) return true;
    if (interval == 0) return level == 0;
    return level % interval == 0;
}

bool MysteryGiftManager::OnSceneChange() {
    ::Player* player = App::Player();
    GameEcon* econ = App::getGameEcon();
    // Needs equality, so a player already past the unlock level gets no popup.
    if (!player || !econ || Level() != econ->mysteryGiftUnlockLevel || !TrialOnOffer() ||
        player->Properties().MysteryGiftReceived || !recentlyLeveledUp)
        return false;
    MetaGameBehavior::Current().ShowUGUIMonolith("KVMysteryGiftPopup", false);
    // Marked and saved as soon as the popup is asked for, so it isn't shown a second time,
    // whatever the player does in it.
    player->Properties().MysteryGiftReceived = true;
    player->Properties().Save(true);
    return true;
}

void MysteryGiftManager::OnGameSceneBegan() {
    GameEcon* econ = App::getGameEcon();
    const int level = Level();
    // With an unlock level of 20 and an interval of 5, the message can show at 5, 10 and 15; at 20
    // the popup takes over.
    if (econ && level < econ->mysteryGiftUnlockLevel && FlyoutLevel(level, econ->mysteryGiftFlyoutLevelInterval) &&
        TrialOnOffer() && recentlyLeveledUp)
        if (MysteryGiftFlyoutMessage* flyout = MysteryGiftFlyoutMessage::Instance())
            flyout->ShowMessage(engine::Format(
                Localization::Localize("mystery_gift_reach_level", "Reach Level {0} to receive a Mystery Gift!"),
                econ->mysteryGiftUnlockLevel));
    // Cleared even when no message was shown, so one level-up serves at most one game scene.
    recentlyLeveledUp = false;
}

void MysteryGiftManager::Register() {
    engine::TypeRegistry::Register<MysteryGiftManager>("MysteryGiftManager");
    engine::TypeRegistry::Register<MysteryGiftFlyoutMessage>("MysteryGiftFlyoutMessage");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<MysteryGiftManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

// ---- the sliding text ----

void MysteryGiftFlyoutMessage::InitMonoSingleton() {
    if (message_group) message_group->SetActive(false);
}

bool MysteryGiftFlyoutMessage::ShowMessage(const std::string& text) {
    if (isMessageShowing) return false;
    isMessageShowing = true;
    if (message_text) message_text->SetText(text);
    if (!message_group) return true;
    message_group->SetActive(true);
    auto* rect = message_group->GetComponent<engine::RectTransform>();
    if (!rect) return true;
    engine::Ref<MysteryGiftFlyoutMessage> self(this);
    slide_ = engine::Sequence::Create();
    // Waits 0.5 seconds, slides for 0.25, rests for 2.5 and slides back for 0.25, so further
    // messages are refused for 3.5 seconds.
    slide_.AppendInterval(0.5f)
        .Append(engine::tween::AnchorPosY(*rect, kShownY, 0.25f).SetEase(engine::Ease::OutQuad))
        .AppendInterval(2.5f)
        .Append(engine::tween::AnchorPosY(*rect, kHiddenY, 0.25f).SetEase(engine::Ease::OutQuad));
    slide_.OnComplete([self] {
        if (self) self->OnMessageHideComplete();
    });
    slide_.SetTarget(this);
    return true;
}

void MysteryGiftFlyoutMessage::OnMessageHideComplete() {
    if (message_group) message_group->SetActive(false);
    isMessageShowing = false;
}

MysteryGiftFlyoutMessage& MysteryGiftFlyoutMessage::Build(engine::GameObject& parent) {
    // A line across the content kHolderDepth below its top edge: the group
    // slides up from it out of sight (kHiddenY) and rests over the top bar (kShownY).
    engine::GameObject& holder = WidgetStyle::Child(parent, "MysteryGiftFlyoutMessage");
    WidgetStyle::Place(holder, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -kHolderDepth}, {0, 0});
    auto& flyout = holder.AddComponent<MysteryGiftFlyoutMessage>();
    engine::GameObject& group = WidgetStyle::At(holder, "MessageGroup", {0.5f, 0.5f}, {0, kHiddenY}, {1000, 120});
    WidgetStyle::PillImage(group, WidgetStyle::Hex(0x2B2D42, 0.92f), 120).SetRaycastTarget(false);
    flyout.message_text = &WidgetStyle::Label(group, "MessageText", "", 40);
    flyout.message_group = &group;
    // message_group is assigned after AddComponent, so the group is hidden here too and not left
    // to InitMonoSingleton.
    group.SetActive(false);
    return flyout;
}
