#pragma once
// How a surface looks: a colour (its alpha included), named textures ("_MainTex" is the main
// one), and how light treats it. Materials are shared between renderers; a renderer that
// needs its own look gets a copy (std::make_shared<Material>(*shared)).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace engine {

inline constexpr const char* kMainTexture = "_MainTex";

enum class BlendMode { Opaque, Transparent };
// Lit works the light out for every pixel; VertexLit at the mesh's corners and blends it across,
// which costs a software rasteriser far less on broad surfaces and looks the same where the
// mesh is fine enough for the light's changes (a soft highlight on a flat board, not a piece's
// sharp one).
enum class ShadingMode { Lit, VertexLit, Unlit };

class Material {
 public:
  Material() = default;
  explicit Material(engine::Color color, std::shared_ptr<Texture> mainTexture = nullptr);

  std::string Name;
  engine::Color Color;
  // Transparent materials are drawn after the opaque ones, farthest first. A material whose
  // colour alpha is below 1 is drawn as transparent whatever this says, so fades just work.
  BlendMode Blend = BlendMode::Opaque;
  ShadingMode Shading = ShadingMode::Lit;
  float Specular = 0.25f;    // strength of the light's highlight
  float Shininess = 32.0f;   // tightness of the highlight
  float RimLight = 0.0f;     // brightening of edges seen at a grazing angle
  bool DoubleSided = false;  // false: the back faces of meshes are not drawn

  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  bool HasTexture(const std::string& name) const { return GetTexture(name) != nullptr; }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexture); }
  void MainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(kMainTexture, std::move(texture));
  }

  bool IsTransparent() const { return Blend == BlendMode::Transparent || Color.a < 1.0f; }

 private:
  std::vector<std::pair<std::string, std::shared_ptr<Texture>>> _textures;
};

}  // namespace engine
