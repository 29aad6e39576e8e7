#pragma once
// The application template of each title, "game/<name>/WordApp_<name>": the
// root with its WordApp, the title's configuration records and player class.
void RegisterTitleTemplates();
