#include "framework/economy/GameEcon.h"

#include "core/app/App.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"

GameEcon::GameEcon() = default;
GameEcon::~GameEcon() = default;

// The knob sections the economy reads come with its own issue.
void GameEcon::ReadFromKnobs() {}

const std::string& GameEcon::titleFormat() {
    if (!_formatSet) {
        GameBehavior* behavior = App::getBehavior();
        _titleFormat = behavior && behavior->metaGameBehavior ? behavior->metaGameBehavior->GetTitleFormat()
                                                              : std::string("{0}");
        _formatSet = true;
    }
    return _titleFormat;
}
