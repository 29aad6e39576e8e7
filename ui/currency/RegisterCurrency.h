#pragma once
// Registers the currency views' component names, message handlers and templates.
void RegisterCurrency();
