/*
 * Blocks by switching the Image on its own object, so without that component SetActive does
 * nothing and IsBlocking returns false.
 */
#include "trivia/quiz/ZBLScreenBlocker.h"

#include "engine/ui/Image.h"

void ZBLScreenBlocker::SetActive(bool on) {
    if (engine::Image* image = GetComponent<engine::Image>()) image->SetEnabled(on);
}

bool ZBLScreenBlocker::IsBlocking() const {
    engine::Image* image = GetComponent<engine::Image>();
    return image && image->enabled() && gameObject().activeInHierarchy();
}
