#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneSystem.hpp"
#include "engine/platform/ads/SdkCallback.hpp"

namespace Engine {
class Store;
}

namespace Engine::Purchases {

template <class... Args>
using StoreCallback = Ads::SdkCallback<Args...>;

// Something the store sells. Ids are short plain names: letters, digits, '.', '_' and '-'.
struct Product {
  std::string id;
  std::string title;  // as the store's sheet shows it
  std::string price;  // as the store's sheet shows it, currency included
};

// Proof of a purchase, kept by the store: the product stays owned for as long as it is kept.
struct Receipt {
  std::string productId;
  std::string transactionId;
  std::string purchasedAt;  // UTC, "2026-12-24T18:04:05Z"
};

enum class PurchaseFailure {
  Cancelled,       // the player declined on the store's sheet
  UnknownProduct,  // the store does not sell it
  Busy,            // another purchase is waiting for the player's answer
};
const char* ToString(PurchaseFailure failure);

// An in-app purchase store as the game uses it: buy a product (the store asks the player on a
// sheet of its own), restore what was bought before, and read the kept receipts. Every callback
// comes from Update or from the player's answer on the sheet, never from inside Purchase or
// RestorePurchases, so a handler may start the next request.
class PurchaseStore {
 public:
  virtual ~PurchaseStore() = default;

  virtual std::vector<Product> Products() const = 0;
  // Starts buying; ends in exactly one PurchaseCompleted or PurchaseFailed for this product. A
  // product owned already completes again with its kept receipt and is not charged twice.
  virtual void Purchase(const std::string& productId) = 0;
  // Ends in one RestoreCompleted with every kept receipt.
  virtual void RestorePurchases() = 0;
  virtual std::vector<Receipt> Receipts() const = 0;
  bool Owns(const std::string& productId) const;

  virtual void Update(float realSeconds) {}

  StoreCallback<const Receipt&> PurchaseCompleted;
  StoreCallback<const std::string& /*productId*/, PurchaseFailure> PurchaseFailed;
  StoreCallback<const std::vector<Receipt>&> RestoreCompleted;
};

// The store of the desktop and browser builds, which have no store of their own: a purchase waits
// on a small sheet (the game draws it from PendingPurchase) until the player confirms or cancels;
// receipts are kept in a key-value store of the store's own, apart from the game's saves, so that
// clearing the game's data does not take back what was paid for.
class DesktopPurchaseStore final : public PurchaseStore {
 public:
  // The receipts' store (a file of its own, or in memory for tests) and what is on sale.
  DesktopPurchaseStore(std::unique_ptr<Engine::Store> receipts, std::vector<Product> products);
  ~DesktopPurchaseStore() override;
  // Receipts in "purchases.db" beside the default store's file, or in memory while the default
  // store lives in memory (tests).
  static std::unique_ptr<DesktopPurchaseStore> OpenDefault(std::vector<Product> products);

  std::vector<Product> Products() const override { return products_; }
  void Purchase(const std::string& productId) override;
  void RestorePurchases() override;
  std::vector<Receipt> Receipts() const override { return receipts_; }

  // The product on the sheet, waiting for the player's answer.
  const std::optional<Product>& PendingPurchase() const { return pending_; }
  // The player's answer: a confirmed purchase is kept (flushed) before it is reported.
  void Confirm();
  void Cancel();

  void Update(float realSeconds) override;

 private:
  const Product* Find(const std::string& id) const;
  void Keep(const Receipt& receipt);
  void LoadReceipts();

  std::unique_ptr<Engine::Store> store_;
  std::vector<Product> products_;
  std::vector<Receipt> receipts_;
  std::optional<Product> pending_;
  // Answers that wait for the next Update (never raised from inside a request).
  std::vector<std::function<void()>> due_;
  int transactionCount_ = 0;
};

// Owns the scene's purchase store and steps it with the real time of every frame; lives as long
// as the scene, across reloads.
class PurchaseSystem : public SceneSystem {
 public:
  explicit PurchaseSystem(std::shared_ptr<PurchaseStore> store) : store_(std::move(store)) {}
  const std::shared_ptr<PurchaseStore>& Store() const { return store_; }
  void BeginFrame(Scene& scene) override;

 private:
  std::shared_ptr<PurchaseStore> store_;
};

}  // namespace Engine::Purchases
