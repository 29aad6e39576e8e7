#pragma once
// The store's shared state. Here the category the next store opening focuses
// on; the store itself comes with its own feature.
#include <string>

class GameStoreManager {
public:
    // The category name the store scrolls to when it opens; kept until set again.
    static inline std::string StoreCategoryFocus;

    static void ResetStatics() { StoreCategoryFocus.clear(); }
};
