#pragma once
// The economy base: defaults from the economy configuration, overridden by the
// knob sections on every read.
class GameEcon {
public:
    GameEcon();
    virtual ~GameEcon();

    // Re-reads the settings from the knob store.
    virtual void ReadFromKnobs();
};
