#pragma once
// The utilities' class-wide state reset and component type names.
void RegisterUtil();
