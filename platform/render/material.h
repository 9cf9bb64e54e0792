// Material: a shared look (shader name, main texture, named colours, floats and texture offsets).
// Renderers share one until one asks for its own copy; the window backend reads it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/named_assets.h"

namespace engine {

class Material {
 public:
  static constexpr const char* kAssetKey = "material";
  std::string name;
  std::string shader = "Standard";
  std::string mainTexture;  // texture name, "" for none

  explicit Material(std::string n = "", Color c = Color::white()) : name(std::move(n)) { SetColor(c); }

  // "_Color" and "_MainTex" are what color() and mainTextureOffset() stand for.
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }

  void SetColor(std::string_view property, Color c) { colors_[std::string(property)] = c; }
  // Unset colours read as white, unset floats and offsets as zero.
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v) { floats_[std::string(property)] = v; }
  float GetFloat(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 v) { offsets_[std::string(property)] = v; }
  Vector2 GetTextureOffset(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Vector2, std::less<>>& textureOffsets() const { return offsets_; }

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector2, std::less<>> offsets_;
};

using MaterialLibrary = NamedAssets<Material>;

}  // namespace engine
