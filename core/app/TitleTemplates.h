#pragma once
// The application template of each title, "game/<name>/WordApp_<name>": the
// root with its WordApp, the title's configuration records and player class.
#include <span>

#include "core/app/Kavelin.h"

void RegisterTitleTemplates();

// The titles that have an application template, the main title first.
std::span<const Kavelin::GameNames> PlayableTitles();
