#pragma once
// The preference layer's type names and class-wide state (RegisterCore).
void RegisterPersistence();
