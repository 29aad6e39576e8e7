#pragma once
// The record of one platform purchase or failure, as the store reported it.
#include <string>

enum class PurchaseFailureReason : int {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// The reason's name ("UserCancelled"), as logs and analytics print it.
const char* PurchaseFailureReasonText(PurchaseFailureReason reason);

class NativePurchase {
public:
    NativePurchase() = default;
    explicit NativePurchase(std::string sku) : Sku(std::move(sku)) {}
    NativePurchase(std::string sku, PurchaseFailureReason reason) : Sku(std::move(sku)), ErrorCode(reason) {}

    std::string Sku;
    std::string PackageName;
    std::string Platform = "android";
    std::string PurchaseId;
    std::string TransactionId;
    std::string Signature;
    std::string OriginalJson;
    PurchaseFailureReason ErrorCode = PurchaseFailureReason::PurchasingUnavailable;
    std::string RawError;
    bool IsSubscription = false;
    bool IsPending = false;

    // The purchase token and the failure text share one stored text: a record
    // is either a purchase or a failure, so writing one changes the other.
    const std::string& Token() const { return tokenOrError_; }
    void SetToken(std::string token) { tokenOrError_ = std::move(token); }
    const std::string& ErrorString() const { return tokenOrError_; }
    void SetErrorString(std::string error) { tokenOrError_ = std::move(error); }

private:
    std::string tokenOrError_;
};
