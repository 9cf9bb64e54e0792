// Shared assets looked up by name (materials, meshes, clips, physics materials) and how a
// std::shared_ptr<Asset> field is written in scene files: { "<key>": NAME }. Used by render, audio, physics2d.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/field_codec.h"

namespace engine {

// An asset type names its file key and a readable kind: static constexpr const char* kAssetKey = "material".
template <class T>
concept NamedAsset = requires(const T& t) {
  { T::kAssetKey } -> std::convertible_to<const char*>;
  { t.name } -> std::convertible_to<std::string>;
};

// One process-wide table per asset type. Game code registers its named assets at start-up,
// before the scenes that name them are loaded.
template <NamedAsset T>
class NamedAssets {
 public:
  using Maker = std::function<std::shared_ptr<T>()>;

  // Replaces an asset of the same name; the ones already handed out stay alive where they are used.
  static void Register(std::shared_ptr<T> asset) {
    if (!asset) return;
    makers().erase(asset->name);
    table()[asset->name] = std::move(asset);
  }
  // For an asset that is costly to build (a synthesised tune): it is made the
  // first time it is looked up, so a run that never uses it never pays for it.
  static void Register(std::string name, Maker make) {
    table().erase(name);
    makers()[std::move(name)] = std::move(make);
  }
  static std::shared_ptr<T> Find(std::string_view name) {
    if (auto it = table().find(name); it != table().end()) return it->second;
    auto pending = makers().find(name);
    if (pending == makers().end()) return nullptr;
    const Maker make = std::move(pending->second);
    makers().erase(pending);
    std::shared_ptr<T> asset = make();
    if (asset) table()[std::string(name)] = asset;
    return asset;
  }
  static void Clear() {
    table().clear();
    makers().clear();
  }

 private:
  static std::map<std::string, std::shared_ptr<T>, std::less<>>& table() {
    static std::map<std::string, std::shared_ptr<T>, std::less<>> assets;
    return assets;
  }
  static std::map<std::string, Maker, std::less<>>& makers() {
    static std::map<std::string, Maker, std::less<>> pending;
    return pending;
  }
};

template <NamedAsset T>
struct FieldCodec<std::shared_ptr<T>> {
  static constexpr const char* kName = T::kAssetKey;
  static bool Read(const Json& j, std::shared_ptr<T>& out, ReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_object() || j.size() != 1 || !j.contains(T::kAssetKey) || !j[T::kAssetKey].is_string())
      return ctx.Fail(std::string("expected { \"") + T::kAssetKey + "\": NAME }, got " + JsonKind(j));
    const std::string name = j[T::kAssetKey].template get<std::string>();
    out = NamedAssets<T>::Find(name);
    if (!out) return ctx.Fail(std::string("no ") + T::kAssetKey + " named '" + name + "'");
    return true;
  }
  static Json Write(const std::shared_ptr<T>& v, const WriteContext&) {
    if (!v) return nullptr;
    return Json{{T::kAssetKey, v->name}};
  }
};

}  // namespace engine
