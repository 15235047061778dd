#pragma once
// What a spawn instruction spawns: a named agent and the template its copies come from.

#include "engine/scene/DataAsset.h"
#include "engine/scene/Template.h"

#include <string>

namespace TowerDefense::Agents::Data {

class AgentConfiguration : public Engine::DataAsset {
public:
    std::string agentName;
    std::string agentDescription;
    /// Carries an Agent (and, to be pooled, a Poolable).
    Engine::TemplateRef agentTemplate;
};

} // namespace TowerDefense::Agents::Data
