#include "game/scene/dino/DinoSkins.hpp"

namespace {
using Engine::Color;
DinoSkin Skin(const char* id, unsigned body, unsigned belly, unsigned spikes, unsigned accent, bool spots, bool stripes,
              bool crest, bool hat) {
  return {id, Color::Hex(body), Color::Hex(belly), Color::Hex(spikes), Color::Hex(accent), spots, stripes, crest, hat};
}
DinoSkin RewardSkin(const char* id, unsigned body, unsigned belly, unsigned spikes, unsigned accent, bool horns,
                    bool frill, bool plates) {
  DinoSkin skin = Skin(id, body, belly, spikes, accent, false, false, false, false);
  skin.horns = horns;
  skin.frill = frill;
  skin.plates = plates;
  return skin;
}
}  // namespace

const std::vector<DinoSkin>& DinoSkins() {
  //                                body      belly     spikes    accent    spots  stripes crest  hat
  static const std::vector<DinoSkin> skins = {
      Skin("Dino-01", 0x6CC24A, 0xF3E9B5, 0x3E8E41, 0x3E8E41, false, false, false, false),
      Skin("Dino-02", 0x4FA3E0, 0xE3F2FD, 0x1F5F99, 0x1F5F99, true, false, false, false),
      Skin("Dino-03", 0xF39C3D, 0xFFE7C2, 0xA8541A, 0x7A3B10, false, true, false, false),
      Skin("Dino-04", 0x9B6FD6, 0xEDE2FA, 0x5E3A99, 0xFFD23F, false, false, true, false),
      Skin("Dino-05", 0xF28DB2, 0xFFE3EE, 0xC2457A, 0x37C6C0, false, false, false, true),
      Skin("Dino-06", 0xF2D64B, 0xFFF7D1, 0xB8941C, 0xE8463A, true, false, false, true),
      Skin("Dino-07", 0xD9483B, 0xFFD9C9, 0x8C1F16, 0x2B2B2B, false, true, true, false),
      Skin("Dino-08", 0x2EB5A2, 0xD6F5EF, 0x17695E, 0xFF7A3D, false, false, true, true),
      Skin("Dino-09", 0x6B6F7A, 0xD9DCE3, 0x2F3238, 0xB6F23A, true, false, true, false),
      //                                      body      belly     spikes    accent    horns  frill  plates
      RewardSkin("Dino-10", 0x8FB339, 0xF1F7D4, 0x4B5E1C, 0xF2F2E6, true, true, false),
      RewardSkin("Dino-11", 0xC98B52, 0xF8E6D0, 0x6E4424, 0xE0533D, false, false, true),
      RewardSkin("Dino-12", 0x3D4F9F, 0xDDE3F7, 0x1C2655, 0x4DE3F0, true, false, true),
  };
  return skins;
}
