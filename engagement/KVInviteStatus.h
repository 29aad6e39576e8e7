#pragma once
// The states of the invite windows; the manager opens a window in one of them.

enum class KVInviteStatus { INVITE = 0, SENT = 1, COLLECT = 2, ENTER = 3, MESSAGE = 4 };
