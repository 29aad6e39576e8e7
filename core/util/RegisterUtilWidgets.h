#pragma once
// The formatting helpers' state, the shared buttons, the back-key registry and
// the timer, bar and amount widgets: type names, handlers and templates.
void RegisterUtilWidgets();
