/*
 * Decouples the features that cause goal events from those that count them: both sides meet at one
 * singleton and need not know each other. A listener is added with a function and gets back an
 * integer token, a Notify call passes its argument on to the event, and the token later removes
 * that listener.
 */
#pragma once
// A hub of goal events that features raise and hear: attacks, raids,
// structure level-ups and collected event icons.
#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"

class GoalsManager : public MonoSingleton<GoalsManager> {
public:
    engine::Event<bool> OnAttackCompleted;     // the attack succeeded
    engine::Event<bool> OnRaidCompleted;       // the raid was perfect
    engine::Event<> OnLevelUpStructure;
    engine::Event<int> OnEventIconCollected;   // the amount collected

    // Keep the returned token: it is the only handle the matching Remove method accepts, and it
    // belongs to this event, not to the other three.
    int AddAttackCompletedListener(std::function<void(bool)> l) { return OnAttackCompleted.Add(std::move(l)); }
    void RemoveAttackCompletedListener(int token) { OnAttackCompleted.Remove(token); }
    void NotifyAttackCompleted(bool succeeded) { OnAttackCompleted.Invoke(succeeded); }

    int AddRaidCompletedListener(std::function<void(bool)> l) { return OnRaidCompleted.Add(std::move(l)); }
    void RemoveRaidCompletedListener(int token) { OnRaidCompleted.Remove(token); }
    void NotifyRaidCompleted(bool perfect) { OnRaidCompleted.Invoke(perfect); }

    int AddLevelUpStructureListener(std::function<void()> l) { return OnLevelUpStructure.Add(std::move(l)); }
    void RemoveLevelUpStructureListener(int token) { OnLevelUpStructure.Remove(token); }
    void NotifyLevelUpStructure() { OnLevelUpStructure.Invoke(); }

    int AddEventIconCollectedListener(std::function<void(int)> l) { return OnEventIconCollected.Add(std::move(l)); }
    void RemoveEventIconCollectedListener(int token) { OnEventIconCollected.Remove(token); }
    void NotifyEventIconCollected(int amount) { OnEventIconCollected.Invoke(amount); }
};
