#pragma once
#include <vector>

#include "engine/core/Scene.hpp"
#include "game/presentation/camera/CameraSize.hpp"

class CameraShake;
class CameraBlink;
class NotchSimulation;

// The camera rig and the screen fitting, composed after everything that has a root canvas: the
// main camera goes under a "Camera Rig" (which shakes and blinks), CameraSize fits the camera to
// the known screen shapes and moves the combo display and the hint cloud's tilt with it, every root
// canvas gets an AspectRatioScaler, the home and level panels keep to the safe area, and with a
// simulated notch (SetNotchSimulation) a black notch and home bar cover the insets.
void ComposeCameraRig(Engine::Scene& scene);

// Our table and dinosaur on the known screen shapes. Tall phones widen the view just enough to keep
// the table as wide as on 9:16 and lower the camera so the dinosaur stays as far below the top as
// there, so the HUD and the cloud, anchored to the top, stay beside it; screens wider than 9:16
// keep the 9:16 view (the UI is fitted to their height, as the picture is).
std::vector<CameraSettingsRow> TableCameraRows();

// Insets in pixels of a notch at the top and a home bar at the bottom (0, 0: none). Applies to the
// scenes composed from then on.
void SetNotchSimulation(int topPixels, int bottomPixels);

struct CameraSceneParts {
  CameraSize* size = nullptr;
  CameraShake* shake = nullptr;
  CameraBlink* blink = nullptr;
  NotchSimulation* notch = nullptr;
};
CameraSceneParts FindCameraSceneParts(const Engine::Scene& scene);
