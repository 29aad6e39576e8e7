#pragma once
// The portrait collection screens, items, buttons and bars: their types,
// templates and message handlers, and the main title's lobby piece.
void RegisterPortraitScreens();
