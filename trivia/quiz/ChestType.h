#pragma once
// The chest a quiz pays into.
enum class ChestType { Wooden = 0, Silver = 1, Golden = 2 };
