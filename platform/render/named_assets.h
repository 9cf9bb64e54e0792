// Shared assets looked up by name (materials, meshes, clips, physics materials) and how a
// std::shared_ptr<Asset> field is written in scene files: { "<key>": NAME }. Used by render, audio, physics2d.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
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

// { "<key>": NAME } or null (left empty) in a file; false after ctx.Fail.
bool ReadAssetName(const Json& j, const char* key, std::optional<std::string>& name, ReadContext& ctx);
void WriteAssetName(Json& out, const char* key, const std::string& name);

template <NamedAsset T>
struct FieldCodec<std::shared_ptr<T>> {
  static constexpr const char* kName = T::kAssetKey;
  static bool Read(const Json& j, std::shared_ptr<T>& out, ReadContext& ctx) {
    out = nullptr;
    std::optional<std::string> name;
    if (!ReadAssetName(j, T::kAssetKey, name, ctx)) return false;
    if (!name) return true;
    out = NamedAssets<T>::Find(*name);
    if (!out) return ctx.Fail(std::string("no ") + T::kAssetKey + " named '" + *name + "'");
    return true;
  }
  static void Write(const std::shared_ptr<T>& v, const WriteContext&, Json& out) {
    if (v) WriteAssetName(out, T::kAssetKey, v->name);
    else WriteNull(out);
  }
};

}  // namespace engine
