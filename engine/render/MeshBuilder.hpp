#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.hpp"

namespace Engine {

// Builds meshes from primitives, each placed by a transform and coloured with the builder's
// current colour, merged into one mesh (one draw). Every primitive faces outwards (counter-
// clockwise front faces) and has unit normals; a mirroring transform keeps them facing out.
//
//   MeshBuilder b;
//   b.color = Color::Hex(0xC8893F);
//   b.Cylinder(0.5f, 0.12f, 32);                                   // a biscuit
//   b.color = Color::Hex(0x3B2314);
//   b.Sphere(0.05f, 8, 6, glm::translate(Matrix4(1), {0.2f, 0.06f, 0.1f}));  // a chip on top
//   MeshPtr cookie = b.Share("cookie");
class MeshBuilder {
 public:
  Color color = Color::White();

  // Axis-aligned box of `size`, centred; flat faces.
  MeshBuilder& Box(const Vector3& size, const Matrix4& transform = Matrix4(1.0f));
  // Box with its edges and corners rounded by `radius` (clamped to half the smallest side), smooth.
  MeshBuilder& RoundedBox(const Vector3& size, float radius, int segments, const Matrix4& transform = Matrix4(1.0f));
  // Capped cylinder along y, centred (from -height/2 to +height/2).
  MeshBuilder& Cylinder(float radius, float height, int segments, const Matrix4& transform = Matrix4(1.0f));
  // Flat disc in the xz plane facing +y (one-sided).
  MeshBuilder& Disc(float radius, int segments, const Matrix4& transform = Matrix4(1.0f));
  // Cone with its base disc at y = 0 and its tip at y = height.
  MeshBuilder& Cone(float radius, float height, int segments, const Matrix4& transform = Matrix4(1.0f));
  // Ring around the y axis in the xz plane.
  MeshBuilder& Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments,
                     const Matrix4& transform = Matrix4(1.0f));
  MeshBuilder& Sphere(float radius, int segments, int rings, const Matrix4& transform = Matrix4(1.0f));
  // Revolves a profile of (radius, y) points, listed from the bottom up, around the y axis.
  // smooth: shared normals along the profile; false gives a crease at every profile point.
  MeshBuilder& Lathe(const std::vector<Vector2>& profile, int segments, bool smooth = true,
                     const Matrix4& transform = Matrix4(1.0f));
  // A prism: a simple polygon of (x, z) points (either winding) pushed up from y = 0 to `height`, with caps.
  MeshBuilder& Extrude(const std::vector<Vector2>& outline, float height, const Matrix4& transform = Matrix4(1.0f));
  // Another mesh, placed by `transform`; its vertex colours are multiplied by the builder's colour.
  MeshBuilder& Append(const Mesh& mesh, const Matrix4& transform = Matrix4(1.0f));

  bool Empty() const { return mesh_.positions.empty(); }
  // The mesh so far, with bounds; the builder keeps its contents.
  Mesh Build(std::string name) const;
  MeshPtr Share(std::string name) const;

 private:
  struct Placement;
  std::uint32_t Vertex(const Placement& p, const Vector3& position, const Vector3& normal);
  void Triangle(const Placement& p, std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Quad(const Placement& p, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  Mesh mesh_;
};

// Notes the meshes MeshBuilder::Share makes on this thread while it lives, so that work on them
// can be done ahead (a renderer packing their vertices before it can upload them). It keeps no
// mesh alive. Records nest: the innermost one notes the meshes made in its time.
class SharedMeshRecord {
 public:
  SharedMeshRecord();
  ~SharedMeshRecord();
  SharedMeshRecord(const SharedMeshRecord&) = delete;
  SharedMeshRecord& operator=(const SharedMeshRecord&) = delete;
  // The meshes made since, that are still alive, in the order they were made.
  std::vector<MeshPtr> Alive() const;

 private:
  friend class MeshBuilder;
  std::vector<std::weak_ptr<const Mesh>> made_;
  SharedMeshRecord* outer_;
};

}  // namespace Engine
