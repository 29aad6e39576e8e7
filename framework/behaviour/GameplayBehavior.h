#pragma once
// The title's in-level rules.
class GameplayBehavior {
public:
    virtual ~GameplayBehavior() = default;
};
