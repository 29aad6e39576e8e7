/*
 * Shows one banner message at a time by chaining tweens: fade in, a delayed call for the hold,
 * fade out, then a hide step that frees the banner for the next message. isMessageShowing is the
 * gate, set when a message is accepted and cleared by the hide step. BuildTemplate makes the
 * object tree and wires the references that ShowMessage uses, each of which is tested before use.
 */
#include "ui/windows/KVGameplayMessage.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Puts the banner in its idle state, transparent and inactive. Only the inner group is switched
// off; the object that holds this component stays active.
void KVGameplayMessage::Awake() {
    if (message_canvas_group) message_canvas_group->SetAlpha(0);
    if (message_group) message_group->SetActive(false);
}

bool KVGameplayMessage::ShowMessage(const std::string& message, bool showLetterNo, int letterCount) {
    if (isMessageShowing) return false;
    isMessageShowing = true;
    if (message_text) message_text->SetText(message);
    if (letterNoObj) letterNoObj->SetActive(showLetterNo);
    // The count is written even when the badge is hidden, so showLetterNo alone decides whether
    // the player sees it.
    if (letterNoText) letterNoText->SetText(std::to_string(letterCount));
    if (message_group) message_group->SetActive(true);
    // The tweens and delayed calls can outlive the banner, so they hold a Ref that is tested
    // before use, not a bare this.
    engine::Ref<KVGameplayMessage> self(this);
    // The one place that clears isMessageShowing. Each path below has to end here, or later
    // messages would be refused.
    auto hide = [self] {
        if (!self) return;
        if (self->message_group) self->message_group->SetActive(false);
        self->isMessageShowing = false;
    };
    if (!message_canvas_group) {
        // With no canvas group there is nothing to fade, but the message keeps the same total
        // time: 0.3 + 3.5 + 0.3 = 4.1 seconds.
        engine::Tweens::DelayedCall(kFade + kHold + kFade, hide, true);
        return true;
    }
    engine::CanvasGroup& group = *message_canvas_group;
    // Ends tweens still running on the group before alpha is reset, so that an older fade cannot
    // pull against the new one.
    engine::Tweens::Kill(&group);
    group.SetAlpha(0);
    engine::Ref<engine::CanvasGroup> groupRef(&group);
    engine::tween::Fade(group, 1, kFade).SetUpdate(true).OnComplete([groupRef, hide] {
        engine::Tweens::DelayedCall(kHold, [groupRef, hide] {
            // The group may be gone after the hold. Then the fade is skipped and the state is
            // still reset at once.
            if (!groupRef) {
                hide();
                return;
            }
            engine::tween::Fade(*groupRef, 0, kFade).SetUpdate(true).OnComplete(hide);
        }, true);
    });
    return true;
}

void KVGameplayMessage::BuildTemplate(engine::GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});

    engine::GameObject& group = *engine::GameObject::Create<engine::RectTransform>("MessageGroup", &root);
    auto& groupRect = *group.GetComponent<engine::RectTransform>();
    groupRect.SetAnchors({0.5f, 0.62f}, {0.5f, 0.62f});
    groupRect.SetSizeDelta({900, 170});
    auto& canvasGroup = group.AddComponent<engine::CanvasGroup>();
    canvasGroup.SetBlocksRaycasts(false);
    auto& face = group.AddComponent<engine::Image>();
    face.SetSprite("shape/pill");
    face.SetType(engine::Image::Type::Sliced);
    face.SetColor(engine::Color(0.1f, 0.12f, 0.2f, 0.88f));

    engine::GameObject& textGo = *engine::GameObject::Create<engine::RectTransform>("Text", &group);
    auto& textRect = *textGo.GetComponent<engine::RectTransform>();
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetOffsetMin({60, 10});
    // Keeps the text clear of the badge. The badge is 120 wide and centred 90 from the right edge,
    // so it covers 30 to 150 from that edge; the text stops at 180.
    textRect.SetOffsetMax({-180, -10});
    auto& text = textGo.AddComponent<engine::Text>();
    text.SetFontSize(50);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetColor(engine::Color::white());
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(26);
    text.SetResizeTextMaxSize(50);

    engine::GameObject& badge = *engine::GameObject::Create<engine::RectTransform>("LetterCount", &group);
    auto& badgeRect = *badge.GetComponent<engine::RectTransform>();
    badgeRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    badgeRect.SetSizeDelta({120, 120});
    badgeRect.SetAnchoredPosition({-90, 0});
    auto& badgeFace = badge.AddComponent<engine::Image>();
    badgeFace.SetSprite("shape/circle");
    badgeFace.SetColor(engine::Color(0.96f, 0.72f, 0.2f, 1));
    engine::GameObject& countGo = *engine::GameObject::Create<engine::RectTransform>("Count", &badge);
    auto& countRect = *countGo.GetComponent<engine::RectTransform>();
    countRect.SetAnchors({0, 0}, {1, 1});
    countRect.SetSizeDelta({0, 0});
    auto& count = countGo.AddComponent<engine::Text>();
    count.SetFontSize(56);
    count.SetFontStyle(engine::FontStyle::Bold);
    count.SetColor(engine::Color(0.17f, 0.16f, 0.22f, 1));
    count.SetAlignment(engine::TextAnchor::MiddleCenter);

    auto& banner = root.AddComponent<KVGameplayMessage>();
    banner.message_group = &group;
    banner.message_canvas_group = &canvasGroup;
    banner.message_text = &text;
    banner.letterNoObj = &badge;
    banner.letterNoText = &count;
    // The same idle state that Awake sets, so the template starts out hidden as well.
    canvasGroup.SetAlpha(0);
    group.SetActive(false);
}

void KVGameplayMessage::Register() {
    engine::TypeRegistry::Register<KVGameplayMessage>("KVGameplayMessage");
    engine::Templates::Register(kTemplatePath, &KVGameplayMessage::BuildTemplate);
}
