#pragma once
// The store scene "GameStoreScene" and the templates of the "Store" folder.
namespace StoreScreenTemplates {
void Register();
}
