#pragma once
// Registers the titles' templates, scenes, component type names and message handlers.
void RegisterTitles();
