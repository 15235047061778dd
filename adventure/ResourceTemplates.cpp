/*
 * Keeps a process-wide table of templates by name, in which a later registration replaces an
 * earlier one.
 */
#include "adventure/ResourceTemplates.h"

#include <unordered_map>

namespace Adventure::ResourceTemplates {

namespace {
std::unordered_map<std::string, Engine::TemplateRef>& Table() {
    // Built on the first call, so a Register from another file's static initialiser finds it
    // ready.
    static std::unordered_map<std::string, Engine::TemplateRef> table;
    return table;
}
} // namespace

void Register(Engine::TemplateRef tpl) {
    if (tpl)
        Table()[tpl->name()] = std::move(tpl);
}

Engine::TemplateRef Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

} // namespace Adventure::ResourceTemplates
