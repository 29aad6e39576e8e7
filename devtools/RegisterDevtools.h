#pragma once
// Type names and class-wide state of the developer tools.
void RegisterDevtools();
