#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/purchases/PurchaseStore.hpp"
#include "engine/store/Store.hpp"

namespace Engine::Purchases {
namespace {

const std::vector<Product> OnSale{{"no_ads", "No adverts", "1.99 EUR"}, {"coins", "Coins", "0.99 EUR"}};

// The answers a store gave, in order.
struct Answers {
  std::vector<std::string> heard;
  explicit Answers(PurchaseStore& store) {
    store.PurchaseCompleted.Add(this, [this](const Receipt& r) { heard.push_back("completed " + r.productId); });
    store.PurchaseFailed.Add(this, [this](const std::string& id, PurchaseFailure f) {
      heard.push_back(std::string("failed ") + id + " " + ToString(f));
    });
    store.RestoreCompleted.Add(this, [this](const std::vector<Receipt>& kept) {
      std::string text = "restored";
      for (const Receipt& r : kept) text += " " + r.productId;
      heard.push_back(text);
    });
  }
};

class PurchaseStoreTest : public testing::Test {
 protected:
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("snack-purchases-" + std::to_string(::getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::remove_all(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::unique_ptr<DesktopPurchaseStore> Open() {
    return std::make_unique<DesktopPurchaseStore>(Engine::Store::Open(folder / "purchases.db"), OnSale);
  }
};

TEST_F(PurchaseStoreTest, AConfirmedPurchaseIsKeptAcrossARestartAndACancelledOneIsNot) {
  {
    auto store = Open();
    Answers answers(*store);
    store->Purchase("coins");
    store->Update(0.02f);
    ASSERT_TRUE(store->PendingPurchase());
    EXPECT_EQ(store->PendingPurchase()->price, "0.99 EUR");
    EXPECT_TRUE(answers.heard.empty()) << "waits for the player";
    store->Cancel();
    store->Purchase("no_ads");
    store->Confirm();
    EXPECT_EQ(answers.heard, (std::vector<std::string>{"failed coins Cancelled", "completed no_ads"}));
    EXPECT_TRUE(store->Owns("no_ads"));
    EXPECT_FALSE(store->Owns("coins"));
  }
  auto again = Open();
  ASSERT_EQ(again->Receipts().size(), 1u);
  EXPECT_EQ(again->Receipts()[0].productId, "no_ads");
  EXPECT_EQ(again->Receipts()[0].transactionId.rfind("desktop-", 0), 0u);
  EXPECT_EQ(again->Receipts()[0].purchasedAt.size(), 20u);
}

TEST_F(PurchaseStoreTest, RequestsAreAnsweredOnTheNextUpdateNeverFromInsideTheRequest) {
  auto store = Open();
  Answers answers(*store);
  store->Purchase("no_ads");
  store->Confirm();
  answers.heard.clear();

  store->Purchase("no_ads");     // owned: completes again with the kept receipt, no sheet, no charge
  store->Purchase("gold_bars");  // not on sale
  store->Purchase("coins");
  store->Purchase("coins");  // the sheet is up already
  store->RestorePurchases();
  EXPECT_TRUE(answers.heard.empty());
  store->Update(0.02f);
  EXPECT_EQ(answers.heard, (std::vector<std::string>{"completed no_ads", "failed gold_bars UnknownProduct",
                                                     "failed coins Busy", "restored no_ads"}));
  EXPECT_EQ(store->Receipts().size(), 1u) << "owning twice keeps one receipt";
  ASSERT_TRUE(store->PendingPurchase());
  EXPECT_EQ(store->PendingPurchase()->id, "coins");
}

TEST_F(PurchaseStoreTest, DamagedReceiptLinesAreSkippedAndTheRestStayOwned) {
  {
    auto raw = Engine::Store::Open(folder / "purchases.db");
    raw->SetString("Receipts",
                   "no_ads\tdesktop-1-1\t2026-12-24T18:00:00Z\n"
                   "coins\tonly-two-fields\n"
                   "bad id\tdesktop-1-2\t2026-12-24T18:00:00Z\n"
                   "coins\tx\ty\tz\n");
    raw->Flush();
  }
  auto store = Open();
  ASSERT_EQ(store->Receipts().size(), 1u);
  EXPECT_TRUE(store->Owns("no_ads"));
  EXPECT_FALSE(store->Owns("coins"));
}

TEST_F(PurchaseStoreTest, AHandlerRemovedMeanwhileIsNotCalled) {
  auto store = Open();
  std::vector<std::string> heard;
  int owner = 0;
  store->PurchaseCompleted.Add(&owner, [&](const Receipt& r) { heard.push_back(r.productId); });
  store->Purchase("no_ads");
  store->PurchaseCompleted.Remove(&owner);
  store->Confirm();
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(store->Owns("no_ads"));
}

}  // namespace
}  // namespace Engine::Purchases
