#pragma once
// Registers this folder's templates, scenes, component type names and message handlers.
void RegisterUi();
// The type names of the decorative widgets (rays, spinners, reminders, tiles);
// RegisterUi calls it.
void RegisterDecorativeWidgets();
