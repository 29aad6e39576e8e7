#pragma once

// The request layer's type names and class-wide switches for a fresh engine.
void RegisterNet();
