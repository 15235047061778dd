#pragma once
// Templates the kit instantiates by name when a scene has none of its own ("ScreenFader",
// "Translator"). Content registers them once per process; the kit asks for them on first use.

#include "engine/scene/Template.h"

#include <string>

namespace Adventure::ResourceTemplates {

/// Registers or replaces the template under its own name.
void Register(Engine::TemplateRef tpl);
/// The template of that name, or null.
Engine::TemplateRef Find(const std::string& name);

} // namespace Adventure::ResourceTemplates
