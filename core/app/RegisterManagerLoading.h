#pragma once
// Manager loading, singletons and template loaders: class-wide state reset, type
// names and the scene manager-loader template "Managers/KVManagerLoader".
void RegisterManagerLoading();
