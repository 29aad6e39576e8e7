#pragma once
// The kinds of scene the game moves between. A scene's name comes from its kind
// (MetaGameBehavior::GetSceneNameFromSceneType), plus "_" and the theme's name
// while a theme is set.
#include <string>
#include <string_view>

enum class SceneType {
    Bootstrap = 0,
    Lobby = 1,
    Game = 2,
    Minigame = 3,
    Leagues = 4,
    Special = 5,
    Store = 6,
    Library = 7,
    CategoryPacks = 8,
    GameMode02 = 9,
    Pets = 10,
    RaidAttack = 11,
    ThornwildEvent = 12,
};

// The value's own name ("Bootstrap", "Lobby", ...).
std::string_view SceneTypeName(SceneType type);

// "_" and the current theme's name when a theme handler exists and names a
// theme; "" otherwise (themes off, or theme None).
std::string ThemeSceneSuffix();
