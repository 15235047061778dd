#pragma once
// What a state plays: nothing, one clip, or a blend of clips on one float parameter (1-D) or on
// two (a simple 2-D blend by inverse squared distance to each clip's position). The children
// of a blend share the state's normalised time, so a blend's length is the weighted mean of
// its clips' lengths.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Vector.h"

namespace Engine {

using ClipPtr = std::shared_ptr<const AnimationClip>;

struct BlendChild {
    ClipPtr clip;
    Vector2 position; ///< threshold in x for a 1-D blend
};

class Motion {
public:
    enum class Kind { None, Clip, Blend1D, Blend2D };

    Motion() = default;
    /// A single clip; a null clip is an empty motion.
    Motion(ClipPtr clip); // NOLINT(google-explicit-constructor): a clip is a motion
    Motion(std::shared_ptr<AnimationClip> clip) // NOLINT(google-explicit-constructor)
        : Motion(ClipPtr(std::move(clip))) {}
    static Motion Blend1D(std::string parameter, std::vector<std::pair<ClipPtr, float>> children);
    static Motion Blend2D(std::string parameterX, std::string parameterY,
                          std::vector<std::pair<ClipPtr, Vector2>> children);

    Kind kind() const { return m_kind; }
    const std::vector<BlendChild>& children() const { return m_children; }
    const std::string& parameterX() const { return m_parameterX; }
    const std::string& parameterY() const { return m_parameterY; }
    /// True when every clip loops (false for an empty motion).
    bool isLooping() const;

    /// Writes one weight per child (summing to 1) for the blend inputs x and y.
    void ComputeWeights(float x, float y, float* weights) const;

private:
    Kind m_kind = Kind::None;
    std::vector<BlendChild> m_children; ///< null clips dropped; 1-D children sorted by threshold
    std::string m_parameterX, m_parameterY;
};

} // namespace Engine
