#pragma once
// The event panel's layout and screen, handed to every handler's ShowEventUI
// and copied onto every button it makes. Kept apart from the panel so the
// handlers need not see it.
enum class EventButtonLayoutType : int { EventButton = 0, EventProgress = 1, None = 2 };

enum class EventButtonDisplayContext : int {
    None = 0,
    Home = 1,
    Structure = 2,
    Game = 3,
    Chest = 4,
    LevelComplete = 5,
    EventPointGainAnimation = 6,
};
