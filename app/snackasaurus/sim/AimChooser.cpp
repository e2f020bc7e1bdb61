#include "app/snackasaurus/sim/AimChooser.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Sim {

namespace {

// Candidate launch points are this far apart across the front of the table.
constexpr float Step = 0.025f;
// A lane that only grazes an item (less than this share of the two radii overlaps) misses it.
constexpr float GrazeShare = 0.95f;
// A knocked item meets a partner when it passes this close, as a share of the two radii.
constexpr float PushMeetShare = 0.7f;
// Knocked items travel about this much farther than the sliding estimate says (they also roll a little).
constexpr float PushSlack = 0.3f;

// The weights below only rank the choices: the reasons come first, then how clean the hit is.
constexpr float SameKindScore = 1000.0f;
constexpr float PushScore = 600.0f;
constexpr float StopsScore = 300.0f;
constexpr float BlockedScore = 200.0f;
constexpr float WastedScore = 50.0f;
constexpr float KnocksOffScore = 0.0f;
constexpr float AvoidPenalty = 2000.0f;
// Below these health levels, feeding the dinosaur beats every other choice but a merge, then even that.
constexpr float HungryHealth = 0.5f, StarvingHealth = 0.25f;
constexpr float HungryFeedScore = 700.0f, StarvingFeedScore = 1200.0f;

// What sending something over the far edge is worth: the dinosaur eats it.
std::optional<float> FeedScore(const Shot& shot) {
  if (shot.health < StarvingHealth) return StarvingFeedScore;
  if (shot.health < HungryHealth) return HungryFeedScore;
  return std::nullopt;
}

float SlideDistance(float speed) { return speed * speed / (2.0f * SlideDeceleration); }

bool InShotHeight(const Shot& shot, const TableItem& item) { return item.bottom < shot.height && item.top > 0.02f; }

bool SameLayer(const TableItem& a, const TableItem& b) { return a.bottom < b.top && b.bottom < a.top; }

struct Hit {
  size_t index;
  float ux, uz;    // the push direction: from the shot's centre through the item's at contact
  float contactZ;  // where the shot's centre is when they touch
  float across;    // |item x − lane x| as a share of the two radii
  float travel;    // how far the knocked item slides along (ux, uz)
};

// The first item the shot meets in the lane at x, if it gets that far, and how it is knocked.
std::optional<Hit> FirstHit(const Shot& shot, const std::vector<TableItem>& table, float x) {
  const float reach = SlideDistance(shot.speed);
  std::optional<Hit> first;
  for (size_t i = 0; i < table.size(); ++i) {
    const TableItem& item = table[i];
    if (!InShotHeight(shot, item)) continue;
    const float radii = item.radius + shot.radius;
    const float dx = item.x - x;
    if (std::fabs(dx) >= radii * GrazeShare) continue;
    const float contactZ = item.z - std::sqrt(radii * radii - dx * dx);
    if (contactZ < shot.z || contactZ - shot.z > reach) continue;
    if (first && contactZ >= first->contactZ) continue;
    Hit hit{i, dx / radii, 0.0f, contactZ, std::fabs(dx) / radii, 0.0f};
    hit.uz = std::sqrt(std::max(0.0f, 1.0f - hit.ux * hit.ux));
    // Neither bounces: the two share the shot's speed along the push direction.
    const float arriving =
        std::sqrt(std::max(0.0f, shot.speed * shot.speed - 2.0f * SlideDeceleration * (contactZ - shot.z)));
    const float knocked = arriving * hit.uz * shot.mass / (shot.mass + item.mass);
    hit.travel = SlideDistance(knocked) + PushSlack;
    first = hit;
  }
  return first;
}

bool StaysOnTable(const TableItem& item, const Hit& hit) {
  const float x = item.x + hit.ux * hit.travel, z = item.z + hit.uz * hit.travel;
  return z < TableEndZ && std::fabs(x) < TableHalfWidth;
}

// How well knocking the hit item sends it into another item of its kind; none when it would not.
std::optional<float> PushScoreFor(const std::vector<TableItem>& table, const Hit& hit) {
  const TableItem& knocked = table[hit.index];
  std::optional<float> best;
  for (size_t p = 0; p < table.size(); ++p) {
    const TableItem& partner = table[p];
    if (p == hit.index || partner.kind != knocked.kind || !SameLayer(knocked, partner)) continue;
    const float wx = partner.x - knocked.x, wz = partner.z - knocked.z;
    const float along = wx * hit.ux + wz * hit.uz;
    const float across = std::fabs(wx * hit.uz - wz * hit.ux);
    const float meet = knocked.radius + partner.radius;
    if (along <= 0.0f || along - meet > hit.travel || across > meet * PushMeetShare) continue;
    bool blocked = false;
    for (size_t o = 0; o < table.size() && !blocked; ++o) {
      if (o == p || o == hit.index || !SameLayer(knocked, table[o])) continue;
      const float ox = table[o].x - knocked.x, oz = table[o].z - knocked.z;
      const float oAlong = ox * hit.ux + oz * hit.uz;
      blocked =
          oAlong > 0.0f && oAlong < along && std::fabs(ox * hit.uz - oz * hit.ux) < knocked.radius + table[o].radius;
    }
    if (blocked) continue;
    const float score = PushScore - 200.0f * across / meet - 15.0f * along - 100.0f * hit.across;
    if (!best || score > *best) best = score;
  }
  return best;
}

}  // namespace

Aim ChooseAim(const Shot& shot, const std::vector<TableItem>& table, const std::vector<float>& avoid) {
  Aim best;
  float bestScore = -1e9f;
  const int count = static_cast<int>(std::lround(2.0f * MaxX / Step));
  for (int c = 0; c <= count; ++c) {
    const float x = -MaxX + Step * static_cast<float>(c);
    float score = 0.0f;
    AimReason reason = AimReason::Wasted;
    if (const auto hit = FirstHit(shot, table, x)) {
      const TableItem& item = table[hit->index];
      const float distance = hit->contactZ - shot.z;
      if (item.kind == shot.kind) {
        // A nearer merge keeps its product on the table more often: the product is kicked forward.
        reason = AimReason::SameKind;
        score = SameKindScore - 300.0f * hit->across - 30.0f * distance;
      } else if (const auto push = PushScoreFor(table, *hit)) {
        reason = AimReason::PushIntoPair;
        score = *push;
      } else if (StaysOnTable(item, *hit)) {
        reason = AimReason::Blocked;
        score = BlockedScore + 10.0f * static_cast<float>(static_cast<int>(item.kind) - static_cast<int>(shot.kind)) -
                5.0f * distance;
      } else {
        reason = AimReason::KnocksOff;
        score = FeedScore(shot).value_or(KnocksOffScore) - 10.0f * static_cast<float>(static_cast<int>(item.kind));
      }
    } else if (shot.z + SlideDistance(shot.speed) < TableEndZ - 0.5f) {
      reason = AimReason::Stops;
      score = StopsScore;
    } else {
      reason = AimReason::Wasted;
      score = FeedScore(shot).value_or(WastedScore);
    }
    score -= 2.0f * std::fabs(x);  // nearer the middle, less falls off the sides
    for (float dead : avoid)
      if (std::fabs(x - dead) < AvoidRadius) score -= AvoidPenalty;
    if (score > bestScore) {
      bestScore = score;
      best = {x, reason};
    }
  }
  return best;
}

}  // namespace Sim
