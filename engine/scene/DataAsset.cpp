/*
 * Builds a new asset on each Make call from the factory registered under its name; registering a
 * name again replaces the factory.
 */
#include "engine/scene/DataAsset.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, DataAssetRegistry::Factory>& Factories() {
    // Created on first use, so registration during static initialisation works in any order.
    static std::map<std::string, DataAssetRegistry::Factory> f;
    return f;
}
} // namespace

void DataAssetRegistry::Register(const std::string& name, Factory factory) {
    Factories()[name] = std::move(factory);
}

std::unique_ptr<DataAsset> DataAssetRegistry::Make(const std::string& name) {
    auto it = Factories().find(name);
    if (it == Factories().end())
        return nullptr;
    std::unique_ptr<DataAsset> asset = it->second();
    if (asset)
        asset->m_name = name;
    return asset;
}

} // namespace Engine
