#include "services/KVFreeHintPopup.h"

#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "framework/popups/PlaceholderWindow.h"

void KVFreeHintPopup::InitWithTag(AdEntryTag tag, const std::string& eventName, CurrencyRewardType reward) {
    initTag = tag;
    currFreeCoinEvent = eventName;
    rewardType = reward;
    if (PlaceholderWindow* layout = GetComponent<PlaceholderWindow>())
        layout->SetMessage(engine::Format("Watch a video for free {0}.\nEntry: {1}\nEvent: {2}",
                                          std::string(CurrencyRewardTypeName(reward)),
                                          std::string(AdEntryTagName(tag)), eventName));
}

void KVFreeHintPopup::OnDisable() {
    std::function<void()> action = closeWindowCalledBeforeDisable ? std::move(OnClose) : nullptr;
    OnClose = nullptr;
    MXRWindow::OnDisable();
    if (action) action();
}
