#pragma once
// The collection item a card reward stands for.
class GiftCollection {
public:
    int imageSet = 0;
    int itemIndex = 0;
    bool isCompleted = false;
};
