/*
 * Turns enabling and disabling of this component into animator triggers, skipping an unassigned
 * animator.
 */
#include "ui/widgets/SyncShakeExtraWords.h"

#include "engine/media/Animator.h"

void SyncShakeExtraWords::OnEnable() {
    if (extraWordAnimator) extraWordAnimator->SetTrigger(kAvailableTrigger);
}

void SyncShakeExtraWords::OnDisable() {
    if (extraWordAnimator) extraWordAnimator->SetTrigger(kClaimedTrigger);
}
