#include "engine/render/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

struct MeshBuilder::Placement {
  Matrix4 model;
  glm::mat3 normalMatrix;
  bool mirrored;
  explicit Placement(const Matrix4& m)
      : model(m),
        normalMatrix(glm::transpose(glm::inverse(glm::mat3(m)))),
        mirrored(glm::determinant(glm::mat3(m)) < 0.0f) {}
};

namespace {

constexpr float TwoPi = 2.0f * Math::Pi;

// Points around the y axis, in the order in which the caps and walls below face outwards.
Vector3 Around(float angle) { return {std::cos(angle), 0.0f, -std::sin(angle)}; }

int AtLeast(int v, int lo) { return std::max(v, lo); }

}  // namespace

std::uint32_t MeshBuilder::Vertex(const Placement& p, const Vector3& position, const Vector3& normal) {
  mesh_.positions.push_back(Vector3(p.model * Vector4(position, 1.0f)));
  const Vector3 n = p.normalMatrix * normal;
  const float len = glm::length(n);
  mesh_.normals.push_back(len > 1e-12f ? n / len : Vector3(0, 1, 0));
  mesh_.colors.push_back(color);
  return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::Triangle(const Placement& p, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  if (p.mirrored) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(const Placement& p, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  Triangle(p, a, b, c);
  Triangle(p, a, c, d);
}

MeshBuilder& MeshBuilder::Box(const Vector3& size, const Matrix4& transform) {
  const Placement p(transform);
  const Vector3 h = size * 0.5f;
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 n = axes[axis] * sign;
      const Vector3 u = axes[(axis + 1) % 3];
      const Vector3 v = glm::cross(n, u);  // u × v = n: corners below run counter-clockwise seen from outside
      const Vector3 c = n * h, hu = u * h, hv = v * h;
      const auto a = Vertex(p, c - hu - hv, n), b = Vertex(p, c + hu - hv, n);
      const auto cc = Vertex(p, c + hu + hv, n), d = Vertex(p, c - hu + hv, n);
      Quad(p, a, b, cc, d);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::RoundedBox(const Vector3& size, float radius, int segments, const Matrix4& transform) {
  const Placement p(transform);
  const Vector3 h = size * 0.5f;
  const float r = Math::Clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  const int seg = AtLeast(segments, 1);
  // Coordinates along one side: arc steps spaced evenly in angle (each face holds half of every
  // 90° arc), then the flat middle.
  auto line = [&](float half) {
    std::vector<float> out;
    const float flat = half - r;
    for (int j = seg; j >= 1; --j)
      out.push_back(-flat - r * std::tan(0.25f * Math::Pi * static_cast<float>(j) / static_cast<float>(seg)));
    out.push_back(-flat);
    if (flat > 1e-6f) out.push_back(flat);
    for (int j = 1; j <= seg; ++j)
      out.push_back(flat + r * std::tan(0.25f * Math::Pi * static_cast<float>(j) / static_cast<float>(seg)));
    return out;
  };
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const Vector3 inner = h - Vector3(r);
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 n = axes[axis] * sign;
      const int ua = (axis + 1) % 3;
      const Vector3 u = axes[ua];
      const Vector3 v = glm::cross(n, u);
      const int va = (axis + 2) % 3;
      const std::vector<float> us = line(h[ua]), vs = line(h[va]);  // symmetric, so v's sign does not matter
      const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
      for (float vc : vs) {
        for (float uc : us) {
          const Vector3 q = n * h[axis] + u * uc + v * vc;
          const Vector3 core = glm::clamp(q, -inner, inner);
          Vector3 dir = q - core;
          const float len = glm::length(dir);
          dir = len > 1e-9f ? dir / len : n;
          Vertex(p, core + dir * r, dir);
        }
      }
      const auto cols = static_cast<std::uint32_t>(us.size());
      for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (std::uint32_t i = 0; i + 1 < cols; ++i) {
          const std::uint32_t a = first + j * cols + i;
          Quad(p, a, a + 1, a + 1 + cols, a + cols);
        }
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int segments, const Matrix4& transform) {
  const Placement p(transform);
  const int seg = AtLeast(segments, 3);
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  const auto side = static_cast<std::uint32_t>(mesh_.positions.size());
  for (int i = 0; i <= seg; ++i) {
    const Vector3 d = Around(TwoPi * static_cast<float>(i) / static_cast<float>(seg));
    Vertex(p, d * radius + Vector3(0, y0, 0), d);
    Vertex(p, d * radius + Vector3(0, y1, 0), d);
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(seg); ++i) {
    const std::uint32_t b = side + 2 * i;
    Quad(p, b, b + 2, b + 3, b + 1);
  }
  for (const float y : {y1, y0}) {
    const Vector3 n(0, y == y1 ? 1.0f : -1.0f, 0);
    const auto centre = Vertex(p, Vector3(0, y, 0), n);
    for (int i = 0; i <= seg; ++i)
      Vertex(p, Around(TwoPi * static_cast<float>(i) / static_cast<float>(seg)) * radius + Vector3(0, y, 0), n);
    for (std::uint32_t i = 1; i <= static_cast<std::uint32_t>(seg); ++i) {
      if (n.y > 0)
        Triangle(p, centre, centre + i, centre + i + 1);
      else
        Triangle(p, centre, centre + i + 1, centre + i);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Disc(float radius, int segments, const Matrix4& transform) {
  const Placement p(transform);
  const int seg = AtLeast(segments, 3);
  const Vector3 n(0, 1, 0);
  const auto centre = Vertex(p, Vector3(0.0f), n);
  for (int i = 0; i <= seg; ++i) Vertex(p, Around(TwoPi * static_cast<float>(i) / static_cast<float>(seg)) * radius, n);
  for (std::uint32_t i = 1; i <= static_cast<std::uint32_t>(seg); ++i) Triangle(p, centre, centre + i, centre + i + 1);
  return *this;
}

MeshBuilder& MeshBuilder::Cone(float radius, float height, int segments, const Matrix4& transform) {
  const Placement p(transform);
  const int seg = AtLeast(segments, 3);
  for (int i = 0; i < seg; ++i) {
    const float a0 = TwoPi * static_cast<float>(i) / static_cast<float>(seg);
    const float a1 = TwoPi * static_cast<float>(i + 1) / static_cast<float>(seg);
    auto slant = [&](float a) { return glm::normalize(Around(a) * height + Vector3(0, radius, 0)); };
    const auto b0 = Vertex(p, Around(a0) * radius, slant(a0));
    const auto b1 = Vertex(p, Around(a1) * radius, slant(a1));
    const auto tip = Vertex(p, Vector3(0, height, 0), slant(0.5f * (a0 + a1)));  // one tip per side: no pinched normal
    Triangle(p, b0, b1, tip);
  }
  const Vector3 down(0, -1, 0);
  const auto centre = Vertex(p, Vector3(0.0f), down);
  for (int i = 0; i <= seg; ++i)
    Vertex(p, Around(TwoPi * static_cast<float>(i) / static_cast<float>(seg)) * radius, down);
  for (std::uint32_t i = 1; i <= static_cast<std::uint32_t>(seg); ++i) Triangle(p, centre, centre + i + 1, centre + i);
  return *this;
}

MeshBuilder& MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments,
                                const Matrix4& transform) {
  const Placement p(transform);
  const int ms = AtLeast(majorSegments, 3), ns = AtLeast(minorSegments, 3);
  const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
  for (int i = 0; i <= ms; ++i) {
    const Vector3 d = Around(TwoPi * static_cast<float>(i) / static_cast<float>(ms));
    for (int j = 0; j <= ns; ++j) {
      const float b = TwoPi * static_cast<float>(j) / static_cast<float>(ns);
      const Vector3 n = d * std::cos(b) + Vector3(0, std::sin(b), 0);
      Vertex(p, d * majorRadius + n * minorRadius, n);
    }
  }
  const auto rowLen = static_cast<std::uint32_t>(ns + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(ms); ++i)
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(ns); ++j) {
      const std::uint32_t a = first + i * rowLen + j;
      Quad(p, a, a + rowLen, a + rowLen + 1, a + 1);
    }
  return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, int rings, const Matrix4& transform) {
  const Placement p(transform);
  const int seg = AtLeast(segments, 3), rg = AtLeast(rings, 2);
  const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
  for (int j = 0; j <= rg; ++j) {
    const float theta = Math::Pi * static_cast<float>(j) / static_cast<float>(rg);  // from the bottom pole up
    for (int i = 0; i <= seg; ++i) {
      const Vector3 n = Around(TwoPi * static_cast<float>(i) / static_cast<float>(seg)) * std::sin(theta) +
                        Vector3(0, -std::cos(theta), 0);
      Vertex(p, n * radius, n);
    }
  }
  const auto rowLen = static_cast<std::uint32_t>(seg + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rg); ++j)
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(seg); ++i) {
      const std::uint32_t a = first + j * rowLen + i;
      if (j > 0) Triangle(p, a, a + 1, a + rowLen + 1);  // the bottom row's first half is a sliver
      if (j + 1 < static_cast<std::uint32_t>(rg)) Triangle(p, a, a + rowLen + 1, a + rowLen);
    }
  return *this;
}

MeshBuilder& MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments, bool smooth,
                                const Matrix4& transform) {
  if (profile.size() < 2) return *this;
  const Placement p(transform);
  const int seg = AtLeast(segments, 3);
  // Outward normal of a profile edge in (radius, y): the edge direction turned clockwise.
  auto edgeNormal = [&](std::size_t k) {
    const Vector2 t = profile[k + 1] - profile[k];
    const Vector2 n(t.y, -t.x);
    const float len = glm::length(n);
    return len > 1e-9f ? n / len : Vector2(1, 0);
  };
  // Each strip is one profile edge, with either its own normals or normals shared with its neighbours.
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    Vector2 n0 = edgeNormal(k), n1 = n0;
    if (smooth) {
      if (k > 0) n0 = glm::normalize(n0 + edgeNormal(k - 1));
      if (k + 2 < profile.size()) n1 = glm::normalize(n1 + edgeNormal(k + 1));
    }
    const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
    for (int i = 0; i <= seg; ++i) {
      const Vector3 d = Around(TwoPi * static_cast<float>(i) / static_cast<float>(seg));
      Vertex(p, d * profile[k].x + Vector3(0, profile[k].y, 0), d * n0.x + Vector3(0, n0.y, 0));
      Vertex(p, d * profile[k + 1].x + Vector3(0, profile[k + 1].y, 0), d * n1.x + Vector3(0, n1.y, 0));
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(seg); ++i) {
      const std::uint32_t b = first + 2 * i;
      Quad(p, b, b + 2, b + 3, b + 1);
    }
  }
  return *this;
}

namespace {

// Twice the signed area, positive for the winding whose caps face outwards here.
float Winding(const std::vector<Vector2>& pts) {
  float a = 0.0f;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vector2& p = pts[i];
    const Vector2& q = pts[(i + 1) % pts.size()];
    a += p.y * q.x - p.x * q.y;
  }
  return a;
}

bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  auto side = [](const Vector2& o, const Vector2& u, const Vector2& v) {
    return (u.y - o.y) * (v.x - o.x) - (u.x - o.x) * (v.y - o.y);
  };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a simple polygon already in the outward winding; indices into `pts`.
std::vector<std::uint32_t> Triangulate(const std::vector<Vector2>& pts) {
  std::vector<std::uint32_t> remaining(pts.size()), out;
  for (std::uint32_t i = 0; i < pts.size(); ++i) remaining[i] = i;
  auto convex = [&](const Vector2& a, const Vector2& b, const Vector2& c) {
    return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y) > 1e-12f;
  };
  std::size_t guard = 0;
  while (remaining.size() > 3 && guard++ < pts.size() * pts.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < remaining.size(); ++i) {
      const std::uint32_t ia = remaining[(i + remaining.size() - 1) % remaining.size()], ib = remaining[i],
                          ic = remaining[(i + 1) % remaining.size()];
      if (!convex(pts[ia], pts[ib], pts[ic])) continue;
      bool empty = true;
      for (std::uint32_t other : remaining)
        if (other != ia && other != ib && other != ic && InTriangle(pts[other], pts[ia], pts[ib], pts[ic])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      remaining.erase(remaining.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: keep what was found
  }
  if (remaining.size() == 3) out.insert(out.end(), {remaining[0], remaining[1], remaining[2]});
  return out;
}

}  // namespace

MeshBuilder& MeshBuilder::Extrude(const std::vector<Vector2>& outline, float height, const Matrix4& transform) {
  if (outline.size() < 3) return *this;
  const Placement p(transform);
  std::vector<Vector2> pts = outline;
  if (Winding(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
  const Vector3 up(0, 1, 0);
  for (std::size_t k = 0; k < pts.size(); ++k) {
    const Vector3 a(pts[k].x, 0, pts[k].y), b(pts[(k + 1) % pts.size()].x, 0, pts[(k + 1) % pts.size()].y);
    const Vector3 edge = b - a;
    if (glm::length(edge) < 1e-9f) continue;
    const Vector3 n = glm::normalize(glm::cross(edge, up));
    const auto i0 = Vertex(p, a, n), i1 = Vertex(p, b, n), i2 = Vertex(p, b + up * height, n),
               i3 = Vertex(p, a + up * height, n);
    Quad(p, i0, i1, i2, i3);
  }
  const std::vector<std::uint32_t> tris = Triangulate(pts);
  for (const bool top : {true, false}) {
    const float y = top ? height : 0.0f;
    const Vector3 n(0, top ? 1.0f : -1.0f, 0);
    const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
    for (const Vector2& q : pts) Vertex(p, Vector3(q.x, y, q.y), n);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
      if (n.y > 0)
        Triangle(p, first + tris[t], first + tris[t + 1], first + tris[t + 2]);
      else
        Triangle(p, first + tris[t], first + tris[t + 2], first + tris[t + 1]);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh, const Matrix4& transform) {
  const Placement p(transform);
  const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
  const Color tint = color;
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Color c = mesh.colors.size() == mesh.positions.size() ? mesh.colors[i] : Color::White();
    color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    Vertex(p, mesh.positions[i], i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0));
  }
  color = tint;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    Triangle(p, first + mesh.indices[t], first + mesh.indices[t + 1], first + mesh.indices[t + 2]);
  return *this;
}

Mesh MeshBuilder::Build(std::string name) const {
  Mesh m = mesh_;
  m.name = std::move(name);
  m.RecalculateBounds();
  return m;
}

namespace {

thread_local SharedMeshRecord* recording = nullptr;

}  // namespace

MeshPtr MeshBuilder::Share(std::string name) const {
  MeshPtr mesh = std::make_shared<const Mesh>(Build(std::move(name)));
  if (recording) recording->made_.push_back(mesh);
  return mesh;
}

SharedMeshRecord::SharedMeshRecord() : outer_(recording) { recording = this; }

SharedMeshRecord::~SharedMeshRecord() { recording = outer_; }

std::vector<MeshPtr> SharedMeshRecord::Alive() const {
  std::vector<MeshPtr> alive;
  for (const auto& made : made_)
    if (MeshPtr mesh = made.lock()) alive.push_back(std::move(mesh));
  return alive;
}

}  // namespace Engine
