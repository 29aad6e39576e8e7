/*
 * Opens the address kept by Setup when the update button is clicked. The listener reads
 * current_url at the click, so Setup may run before or after Wire.
 */
#include "core/app/KVUpdatePromptPopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "services/SharePlugin.h"

void KVUpdatePromptPopup::Setup(const std::string& url, bool mustUpdate) {
    current_url = url;
    if (close_button) close_button->gameObject().SetActive(!mustUpdate);
}

void KVUpdatePromptPopup::Wire() {
    engine::Ref<KVUpdatePromptPopup> self(this);
    if (update_button) update_button->onClick().AddListener([self] {
            if (self) harbrook::plugins::SharePlugin::OpenURL(self->current_url);
        });
}
