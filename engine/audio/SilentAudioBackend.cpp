#include "engine/audio/AudioBackend.hpp"

namespace Engine {

namespace {

class SilentAudioBackend final : public AudioBackend {
 public:
  std::string Name() const override { return "silent"; }
  int StartVoice(const AudioClipPtr&, const VoiceParams&) override { return -1; }
  void UpdateVoice(int, const VoiceParams&) override {}
  void StopVoice(int) override {}
  void ReleaseVoice(int) override {}
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

}  // namespace Engine
