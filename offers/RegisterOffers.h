#pragma once
// Registers this folder's templates, scenes, component type names and message handlers.
void RegisterOffers();
