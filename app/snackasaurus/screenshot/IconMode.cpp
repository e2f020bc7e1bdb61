#include "app/snackasaurus/screenshot/IconMode.hpp"

#include <memory>

#include "engine/core/Scene.hpp"
#include "engine/gl/EglOffscreenContext.hpp"
#include "engine/gl/GlGraphics.hpp"
#include "engine/gl/PngFile.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/TemplatePhotographer.hpp"
#include "engine/resources/Resources.hpp"
#include "game/gameplay/dino/DinoSpawner.hpp"
#include "game/scene/dino/DinoTemplates.hpp"

namespace App {

int RunIcon(const std::string& path, int size) {
  std::string why;
  auto context = Engine::Gl::EglOffscreenContext::Create(why);
  if (!context) {
    Engine::Log::Error("snackasaurus", "cannot render offscreen: {}", why);
    return 1;
  }
  Engine::Screen::SetSize(size, size);
  int result = 1;
  {
    Engine::Scene scene;
    scene.AddSystem<Engine::RenderSystem>();
    std::unique_ptr<Engine::Gl::GlGraphics> graphics = Engine::Gl::GlGraphics::Install(scene, {}, why);
    if (!graphics) {
      Engine::Log::Error("snackasaurus", "cannot render offscreen: {}", why);
      return 1;
    }
    Engine::GameObject& light = scene.CreateObject("Light");
    light.transform().SetRotation(Engine::Math::Euler(50.0f, -30.0f, 0.0f));
    light.AddComponent<Engine::Light>();

    // The rig the collection photographs its skins with, closer in: the head and body fill the square.
    Engine::GameObject& rig = scene.CreateObject("IconCamera");
    auto* camera = rig.AddComponent<Engine::Camera>();
    camera->fieldOfView = 34.0f;
    camera->backgroundColor = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    Engine::GameObject& stage = scene.CreateObject("Stage", &rig.transform());
    stage.transform().SetLocalPosition({0.0f, -0.05f, 5.2f});
    stage.transform().localRotation = Engine::Math::Euler(0.0f, 200.0f, 0.0f);

    RegisterDinoTemplates();
    const Engine::ObjectTemplatePtr model = Engine::Resources::LoadTemplate(DinoSpawner::DefaultPath);
    if (!model) {
      Engine::Log::Error("snackasaurus", "no dinosaur template at \"{}\"", DinoSpawner::DefaultPath);
      return 1;
    }
    Engine::TemplatePhotographer photo(scene, *camera, stage.transform(), size, size);
    Engine::PhotoPose pose;
    pose.localPosition = {0.0f, -1.5f, -1.0f};
    pose.localRotation = Engine::Math::Euler(0.0f, 180.0f, 0.0f);
    const auto picture = photo.Take(*model, pose);
    if (!picture) {
      Engine::Log::Error("snackasaurus", "the dinosaur could not be photographed");
    } else if (!Engine::Gl::WritePng(*picture, path)) {
      Engine::Log::Error("snackasaurus", "cannot write the icon to {}", path);
    } else {
      result = 0;
    }
  }
  return result;
}

}  // namespace App
