/*
 * Keeps store rows free of the concrete screen: a row holds this interface and reports a click as
 * a purchase or a missing connection.
 */
#pragma once
// The store view that store items talk to.
namespace engine {
class Transform;
}
class PurchaseModel;

class IStoreUI {
public:
    virtual ~IStoreUI() = default;
    virtual void RefreshPackItemDisplays() = 0;
    virtual void CreatePackItems() = 0;
    virtual void MakeStoreItem(int index, engine::Transform& parent) = 0;
    virtual void PurchaseItemModel(const PurchaseModel& pack) = 0;
    virtual void ShowConnectionRequired() = 0;
    virtual void Close() = 0;
};
