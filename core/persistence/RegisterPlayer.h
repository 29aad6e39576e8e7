#pragma once
// Type names and class-wide state of the player record and the wallet.
void RegisterPlayer();
