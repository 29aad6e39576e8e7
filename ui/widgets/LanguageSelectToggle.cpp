/*
 * Fills one language entry, where `isSolo` decides which of the two groups shows and null
 * references are skipped.
 */
#include "ui/widgets/LanguageSelectToggle.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LanguageSelectToggle::Setup(const std::string& locLanguage, bool isSolo,
                                 std::shared_ptr<const engine::render::Sprite> flag) {
    if (english_only_group) english_only_group->SetActive(isSolo);
    if (selectable_group) selectable_group->SetActive(!isSolo);
    for (const auto& text : language_texts)
        if (text) text->SetText(locLanguage);
    // Names and groups are already set by now, so an entry without a flag still gets them.
    if (!flag) return;
    for (const auto& image : image_flags)
        if (image) image->SetSprite(flag);
}
