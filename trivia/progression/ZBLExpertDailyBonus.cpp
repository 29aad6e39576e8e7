/*
 * Adapts the shared daily bonus popup to expert gifts. Most methods pass straight to
 * KVDailyBonusPopup; the differences are the text size in the FTUX states, a gift picture in the
 * pick-another group, and what a tapped box does. A tap records the box in KVDailyBonusManager,
 * picks a reward source from the manager's UI state, opens the gift popup with the rewards and
 * closes this window. BuildTemplate creates the extra gift picture that ShowPickAnotherGroup later
 * switches.
 */
#include "trivia/progression/ZBLExpertDailyBonus.h"

#include <memory>
#include <vector>

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engagement/KVDailyBonusManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/progression/ZBLGiftRewardManager.h"
#include "trivia/progression/ZBLGiftRewardPopup.h"
#include "ui/currency/CurrencySounds.h"

// This and the one-line methods below add nothing to the base popup, so a change to their
// behaviour belongs there.
void ZBLExpertDailyBonus::Init_v2() { KVDailyBonusPopup::Init_v2(); }
engine::Routine ZBLExpertDailyBonus::CheckState() { return KVDailyBonusPopup::CheckState(); }
void ZBLExpertDailyBonus::OnEnable_v2() { KVDailyBonusPopup::OnEnable_v2(); }
void ZBLExpertDailyBonus::OnCoinsAnimFinished_v2() { KVDailyBonusPopup::OnCoinsAnimFinished_v2(); }
void ZBLExpertDailyBonus::OnClick_PickAnotherButton() { KVDailyBonusPopup::OnClick_PickAnotherButton(); }
void ZBLExpertDailyBonus::UpdateDailyBonusUI() { KVDailyBonusPopup::UpdateDailyBonusUI(); }
void ZBLExpertDailyBonus::UpdateReward() { KVDailyBonusPopup::UpdateReward(); }
void ZBLExpertDailyBonus::OnClick_ContinueButton() { KVDailyBonusPopup::OnClick_ContinueButton(); }
void ZBLExpertDailyBonus::OnClick_CloseButton() { KVDailyBonusPopup::OnClick_CloseButton(); }
void ZBLExpertDailyBonus::HidePickAnotherGroup() { KVDailyBonusPopup::HidePickAnotherGroup(); }
void ZBLExpertDailyBonus::ShowPickRewardText() { KVDailyBonusPopup::ShowPickRewardText(); }

void ZBLExpertDailyBonus::ShowPickAnotherGroup(bool allowPickAnother) {
    KVDailyBonusPopup::ShowPickAnotherGroup(allowPickAnother);
    // The gift follows the same flag as the offer. It is null when the template was built without
    // a pick-another group.
    if (pickGiftParent) pickGiftParent->SetActive(allowPickAnother);
}

void ZBLExpertDailyBonus::ShowFtuxPickGroup() {
    KVDailyBonusPopup::ShowFtuxPickGroup();
    // Set after the base call, so this size wins over whatever the base applied to the text.
    if (pickARewardText) pickARewardText->SetFontSize(pickRewardTextFTUXFontSize);
}

void ZBLExpertDailyBonus::ShowFtuxRewardGroup() {
    KVDailyBonusPopup::ShowFtuxRewardGroup();
    if (pickARewardText) pickARewardText->SetFontSize(pickRewardTextFTUXFontSize);
}

// Handles a tap on a gift box. In a state that allows a pick it opens the gift; in other states it
// shakes the countdown and logs an error.
void ZBLExpertDailyBonus::OnRewardButtonClick(engine::GameObject& box) {
    KVDailyBonusManager* manager = KVDailyBonusManager::Instance();
    // A stored reveal means a box has already been picked, so further taps are ignored.
    if (!manager || manager->revealedRewardInfo) return;
    rewardBtn = &box;
    using S = DailyBonusUIState;
    const S state = manager->bonusUIstate();
    if (state == S::FTUX_SHOW || state == S::DEFAULT || state == S::EXTRA_REWARD) {
        // The tapped box shows open when the window comes back, and a second tap opens nothing.
        auto info = std::make_shared<DailyBonusRevealedRewardInfo>();
        // The box is remembered by its position among its siblings, the third child as 2, so
        // reordering the boxes or inserting an object before them changes which one is meant.
        info->revealedReward = box.transform().GetSiblingIndex();
        manager->revealedRewardInfo = std::move(info);
        // DEFAULT has no test of its own here: the check above admits three states, so what is
        // left after the first two is the regular bonus.
        const GiftRewardSource source = state == S::FTUX_SHOW      ? GiftRewardSource::DailyBonusFTUX
                                        : state == S::EXTRA_REWARD ? GiftRewardSource::DailyBonusPickAnother
                                                                   : GiftRewardSource::DailyBonusRegular;
        if (auto* gift = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLGiftRewardPopup>(true)) {
            // GetRewards reports through these two whether experts levelled up and which ones.
            bool leveledUp = false;
            std::vector<const ZBLExpert*> leveled;
            const std::vector<GiftReward> rewards =
                ZBLGiftRewardManager::Instance()->GetRewards(source, leveledUp, leveled, 0);
            gift->Setup(rewards, source, nullptr);
            if (leveledUp) {
                // Wrapping comes after Setup so that a close action set there is kept. The earlier
                // action runs first, then the upgrade windows open for the levelled experts.
                std::function<void()> earlier = std::move(gift->Action_OnClose);
                gift->Action_OnClose = [earlier, leveled] {
                    // Calling an empty std::function throws, so it is tested first.
                    if (earlier) earlier();
                    ZBLGiftRewardPopup::OpenUpgradeNext(leveled);
                };
            }
        }
        CurrencySounds::PlayGameSpecific(kSelectGiftSound);
        ClosePopup();
        return;
    }
    // No pick in this state: the countdown shakes.
    if (timerGroup) {
        // The callback holds the timer rather than this popup and tests it, because the window may
        // close before the shake ends.
        engine::Ref<engine::GameObject> timer = timerGroup;
        engine::tween::ShakeScale(timerGroup->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                                  kShakeRandomness, true)
            .OnComplete([timer] {
                // Puts the scale back to exactly 1, so no remainder of the shake stays on the
                // timer.
                if (timer) timer->transform().SetLocalScale({1, 1, 1});
            });
    }
    engine::Log::Error("not in reward state");
}

// ---- the template ----

void ZBLExpertDailyBonus::BuildTemplate(engine::GameObject& root) {
    auto& popup = root.AddComponent<ZBLExpertDailyBonus>();
    // Must come first, as it creates the pickAnotherGroup that the gift is attached to.
    BuildLayout(root, popup);
    // The gift the pick-another video opens, at the video button's left end.
    if (!popup.pickAnotherGroup) return;
    engine::GameObject& parent = WidgetStyle::At(*popup.pickAnotherGroup, "PickGiftParent", {0.5f, 1}, {-395, -1090},
                                                 {130, 130});
    WidgetStyle::ShapeImage(parent, "UI/Gifts/gift_icon", engine::Color::white()).SetRaycastTarget(false);
    popup.pickGiftParent = &parent;
    // Hidden until ShowPickAnotherGroup is called with true.
    parent.SetActive(false);
}

void ZBLExpertDailyBonus::Register() {
    engine::TypeRegistry::Register<ZBLExpertDailyBonus>("ZBLExpertDailyBonus");
    engine::Templates::Register(kTitleTemplatePath, &ZBLExpertDailyBonus::BuildTemplate);
}
