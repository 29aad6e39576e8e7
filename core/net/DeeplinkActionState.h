#pragma once
// A queued deep-link action is waiting, or being performed (it blocks the queue).
enum class DeeplinkActionState { Enqueued = 0, Processing = 1 };
