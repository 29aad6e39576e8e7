#pragma once
// The economy base: defaults from the economy configuration, overridden by the
// knob sections on every read.
#include <string>

class GameEcon {
public:
    GameEcon();
    virtual ~GameEcon();

    // Re-reads the settings from the knob store.
    virtual void ReadFromKnobs();

    // The running meta behaviour's GetTitleFormat, asked once and kept.
    const std::string& titleFormat();

private:
    std::string _titleFormat;
    bool _formatSet = false;
};
