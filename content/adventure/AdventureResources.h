#pragma once
// The kit's shared pieces as content: the "ScreenFader" template (black, loading and game-over
// overlays), the heart icon, the dialogue box and the adventure's sounds.

#include "adventure/HealthUI.h"
#include "adventure/dialogue/DialogueManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Content::AdventureKit {

/// Registers the resource templates the kit makes on first use ("ScreenFader").
void RegisterResources();

/// One heart: an image whose animator has the states "Active" and "Inactive" on the bool
/// "Active".
Engine::TemplateRef HeartTemplate();
/// One key: the same icon in gold, anchored at the right edge of its row.
Engine::TemplateRef KeyIconTemplate();

/// A screen canvas at the given sort order.
Engine::SceneObject& ScreenCanvas(const char* name, int sortOrder);

/// A row of hearts at the top left for a damageable.
Adventure::HealthUI& BuildHearts(Engine::SceneObject& canvas, const char* name,
                                 Adventure::Damageable& damageable, Engine::Vector2 anchor);

/// The dialogue box along the bottom of the screen, with its "Next" button; hidden until a
/// dialogue starts.
DialogueManager& BuildDialogueBox();

/// A one-off burst of particles (sparks, blasts).
Engine::TemplateRef Burst(const char* name, Engine::Color color, int count, float speed);
/// The staff's hit spark.
Engine::TemplateRef SparkTemplate();

namespace Sounds {
Engine::AudioClipPtr Swing();
Engine::AudioClipPtr Thud();
Engine::AudioClipPtr Boom();
Engine::AudioClipPtr Bounce();
Engine::AudioClipPtr Step();
Engine::AudioClipPtr Hurt();
Engine::AudioClipPtr Hup();
} // namespace Sounds

} // namespace Content::AdventureKit
