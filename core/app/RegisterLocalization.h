#pragma once
// The localisation's type names, template and "OnLocalize" handlers (RegisterCore).
void RegisterLocalization();
