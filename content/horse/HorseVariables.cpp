/*
 * Registers a horse's four float variables under names built from its number, such as
 * "Horse3.SpeedVar", and returns pointers to them. The number is used as given, without the
 * wrapping that the looks apply.
 */
#include "content/horse/HorseVariables.h"

#include <string>

namespace Content {

HorseVariables StableHorseVariables(int n) {
    const std::string base = "Horse" + std::to_string(n) + ".";
    struct Entry {
        const char* name;
        float initial;
        // A pointer to member lets one loop fill all four fields.
        Riding::FloatVariable* HorseVariables::*slot;
    };
    const Entry entries[] = {{"SpeedVar", 1, &HorseVariables::speed},
                             {"SpeedVarAnim", 1, &HorseVariables::speedAnim},
                             {"StaminaVar", 100, &HorseVariables::stamina},
                             {"HealthVar", 100, &HorseVariables::health}};
    HorseVariables variables;
    for (const Entry& e : entries) {
        // Registered before the lookup, so that the name exists when Get asks for it.
        Riding::FloatVariable::Register(base + e.name, e.initial);
        variables.*e.slot = Riding::FloatVariable::Get(base + e.name);
    }
    return variables;
}

} // namespace Content
