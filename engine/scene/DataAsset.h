#pragma once
// Data assets: shared objects (level lists, runtime sets, upgrade tables) that every component
// referring to one sees as the same instance, never a copy. One instance per world and name,
// made on first use by the factory registered for the name; OnAfterLoad runs once then.

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    const std::string& assetName() const { return m_name; }
    virtual void OnAfterLoad() {}

private:
    friend struct DataAssetRegistry;
    std::string m_name;
};

struct DataAssetRegistry {
    using Factory = std::function<std::unique_ptr<DataAsset>()>;
    static void Register(const std::string& name, Factory factory);
    template <class T> static void Register(const std::string& name) {
        Register(name, [] { return std::unique_ptr<DataAsset>(new T()); });
    }
    static std::unique_ptr<DataAsset> Make(const std::string& name);
};

namespace DataAssets {
/// The world's instance of the named asset, or null (with an error log) when the name is
/// unknown or names an asset of another type.
template <class T> T* Get(const std::string& name) {
    DataAsset* asset = World::current().GetAsset(name);
    T* typed = dynamic_cast<T*>(asset);
    if (asset && !typed)
        Log::Error("[ASSET] Data asset " + name + " has another type");
    return typed;
}
} // namespace DataAssets

} // namespace Engine
