#pragma once
// The character page's carousel over the runner character manager's models: a drag or the
// arrows scroll it, it snaps to the nearest model, the model in front grows and turns; the
// page's buttons unlock the model in front for its price in runner coins or choose it.
//
// Contract:
// - Records come from the manager's templates (inspected, never instantiated); `previews`
//   (scene data, one per model, optional) are only laid out.
// - A model is unlocked when it is free or its characterName key holds 1; an unlock takes the
//   price from the runner wallet only when the wallet holds it, then stores the key.
// - ChangeCharacter is raised with the chosen index only for an unlocked model; the choice
//   is kept as the manager's current character.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace Runner {

class Character;

enum class ScrollerStyle { Flat, Circular };

class CharacterScroller : public Engine::Component {
public:
    static inline Engine::Event<int> ChangeCharacter;

    // Scene data.
    float minScale = 1;
    float maxScale = 1.5f;
    float characterSpace = 3;
    float moveForwardAmount = 2;
    float swipeThresholdX = 5;
    float swipeThresholdY = 30;
    float rotateSpeed = 30;
    float snapTime = 0.3f;
    float resetRotateSpeed = 180;
    float characterScrollerRadius = 100;
    float scrollSpeedFactor = 0.25f;
    ScrollerStyle style = ScrollerStyle::Flat;
    std::vector<Engine::Ref<Engine::SceneObject>> previews;

    int Count() const;
    /// The model in front (nearest to the scroll position).
    int SelectedIndex() const;
    float ScrollPosition() const { return m_Position; }
    /// The record of model `index`, or null outside the list.
    const Character* CharacterAt(int index) const;
    bool IsUnlocked(int index) const;

    /// Scroll to a model, snapping in `snapTime`; clamped to the list.
    void ScrollTo(int index);
    void Next() { ScrollTo(SelectedIndex() + 1); }
    void Previous() { ScrollTo(SelectedIndex() - 1); }
    /// A pointer drag by (dx, dy) pixels: only a mostly horizontal drag scrolls.
    void Drag(float dx, float dy);
    /// The drag ended: snap to the nearest model.
    void EndDrag() { ScrollTo(SelectedIndex()); }

    /// Unlock the model in front; false when it cannot be paid (or cannot be kept).
    bool UnlockSelected();
    /// Choose the model in front; false when it is still locked.
    bool SelectCharacter();

protected:
    void Start() override;
    void Update() override;

private:
    void Layout();

    float m_Position = 0;
    float m_SnapFrom = 0;
    int m_SnapTarget = 0;
    float m_SnapElapsed = 0;
    bool m_Snapping = false;
};

} // namespace Runner
