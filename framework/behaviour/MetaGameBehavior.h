#pragma once
// The title's strategy for everything outside a single level. Titles subclass
// it; the base answers are the shared defaults.
class MetaGameBehavior {
public:
    virtual ~MetaGameBehavior() = default;

    // Whether the title runs live events.
    virtual bool supportsEvents() const { return false; }
};
