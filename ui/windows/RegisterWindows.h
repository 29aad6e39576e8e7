#pragma once
// The window system's component type names and templates (called by RegisterUi).
void RegisterWindows();
