#include "engine/platform/purchases/PurchaseStore.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <utility>

#include "engine/core/Time.hpp"
#include "engine/store/Store.hpp"

namespace Engine::Purchases {

namespace {

constexpr const char* ReceiptsKey = "Receipts";

bool PlainName(const std::string& text) {
  if (text.empty() || text.size() > 100) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-' || c == ':';
  });
}

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(Time::LocalNow());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

const char* ToString(PurchaseFailure failure) {
  switch (failure) {
    case PurchaseFailure::Cancelled: return "Cancelled";
    case PurchaseFailure::UnknownProduct: return "UnknownProduct";
    case PurchaseFailure::Busy: return "Busy";
  }
  return "";
}

bool PurchaseStore::Owns(const std::string& productId) const {
  const std::vector<Receipt> kept = Receipts();
  return std::any_of(kept.begin(), kept.end(), [&](const Receipt& r) { return r.productId == productId; });
}

DesktopPurchaseStore::DesktopPurchaseStore(std::unique_ptr<Engine::Store> receipts, std::vector<Product> products)
    : store_(std::move(receipts)), products_(std::move(products)) {
  std::erase_if(products_, [](const Product& p) { return !PlainName(p.id); });
  LoadReceipts();
}

DesktopPurchaseStore::~DesktopPurchaseStore() = default;

std::unique_ptr<DesktopPurchaseStore> DesktopPurchaseStore::OpenDefault(std::vector<Product> products) {
  const std::filesystem::path beside = Engine::Store::Default().File();
  auto receipts = beside.empty() || beside == ":memory:" ? Engine::Store::OpenInMemory()
                                                         : Engine::Store::Open(beside.parent_path() / "purchases.db");
  return std::make_unique<DesktopPurchaseStore>(std::move(receipts), std::move(products));
}

// One receipt a line, its fields separated by tabs. A line that is not a whole receipt (a damaged
// file) is skipped: the rest stay owned.
void DesktopPurchaseStore::LoadReceipts() {
  receipts_.clear();
  if (!store_) return;
  std::istringstream lines(store_->GetString(ReceiptsKey));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    Receipt r;
    std::string extra;
    if (!std::getline(fields, r.productId, '\t') || !std::getline(fields, r.transactionId, '\t') ||
        !std::getline(fields, r.purchasedAt, '\t') || std::getline(fields, extra, '\t'))
      continue;
    if (!PlainName(r.productId) || !PlainName(r.transactionId) || !PlainName(r.purchasedAt)) continue;
    if (std::none_of(receipts_.begin(), receipts_.end(), [&](const Receipt& k) { return k.productId == r.productId; }))
      receipts_.push_back(std::move(r));
  }
}

void DesktopPurchaseStore::Keep(const Receipt& receipt) {
  receipts_.push_back(receipt);
  if (!store_) return;
  std::string text;
  for (const Receipt& r : receipts_) text += r.productId + '\t' + r.transactionId + '\t' + r.purchasedAt + '\n';
  store_->SetString(ReceiptsKey, text);
  store_->Flush();
}

const Product* DesktopPurchaseStore::Find(const std::string& id) const {
  for (const Product& p : products_)
    if (p.id == id) return &p;
  return nullptr;
}

void DesktopPurchaseStore::Purchase(const std::string& productId) {
  if (!Find(productId)) {
    due_.push_back([this, productId] { PurchaseFailed.Raise(productId, PurchaseFailure::UnknownProduct); });
    return;
  }
  for (const Receipt& r : receipts_) {
    if (r.productId == productId) {
      due_.push_back([this, r] { PurchaseCompleted.Raise(r); });
      return;
    }
  }
  if (pending_) {
    due_.push_back([this, productId] { PurchaseFailed.Raise(productId, PurchaseFailure::Busy); });
    return;
  }
  pending_ = *Find(productId);
}

void DesktopPurchaseStore::Confirm() {
  if (!pending_) return;
  const Product product = *std::exchange(pending_, std::nullopt);
  char id[48];
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Time::LocalNow().time_since_epoch()).count();
  std::snprintf(id, sizeof id, "desktop-%lld-%d", static_cast<long long>(seconds), ++transactionCount_);
  const Receipt receipt{product.id, id, UtcNow()};
  Keep(receipt);
  PurchaseCompleted.Raise(receipt);
}

void DesktopPurchaseStore::Cancel() {
  if (!pending_) return;
  const std::string id = std::exchange(pending_, std::nullopt)->id;
  PurchaseFailed.Raise(id, PurchaseFailure::Cancelled);
}

void DesktopPurchaseStore::RestorePurchases() {
  due_.push_back([this] {
    LoadReceipts();
    RestoreCompleted.Raise(receipts_);
  });
}

void DesktopPurchaseStore::Update(float) {
  auto due = std::exchange(due_, {});
  for (auto& answer : due) answer();
}

void PurchaseSystem::BeginFrame(Scene&) {
  if (store_) store_->Update(Time::UnscaledDeltaTime());
}

}  // namespace Engine::Purchases
