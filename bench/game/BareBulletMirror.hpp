#pragma once
// The baseline of the busy-frame benchmark: the bodies of a scene copied into a plain Bullet world
// with nothing around it, as a hand-written physics loop would hold them.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace Engine {
class Scene;
}

namespace Bench {

class BareBulletMirror {
 public:
  enum class Shapes {
    Plain,     // each collider as its own Bullet shape: what a hand-written loop would use
    Compound,  // each wrapped as the one child of a compound shape, as the engine builds every body
  };

  // Copies every collider of the scene as it stands: the same shapes (sized by their objects'
  // scale), masses, poses, velocities, sleeping states, trigger and kinematic flags, friction,
  // gravity and damping. One body per collider, placed at its centre.
  BareBulletMirror(const Engine::Scene& scene, Shapes shapes);
  ~BareBulletMirror();
  BareBulletMirror(const BareBulletMirror&) = delete;
  BareBulletMirror& operator=(const BareBulletMirror&) = delete;

  // Puts every body back to the copied state (contact caches stay, as mid-game).
  void Restore();
  // One physics step of the game's length.
  void Step();

  int BodyCount() const { return static_cast<int>(bodies_.size()); }
  int DynamicCount() const;

 private:
  struct Body {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCompoundShape> compound;  // around `shape`, when Shapes::Compound
    std::unique_ptr<btRigidBody> body;
    btTransform pose;
    btVector3 velocity, spin;
    int activation;
  };
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<Body> bodies_;
};

}  // namespace Bench
