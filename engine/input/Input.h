#pragma once
// What game code reads: the current world's input sample for this frame (see InputSystem.h
// for when it is taken and what "down this frame" means).

#include "engine/input/InputSystem.h"
#include "engine/math/Vector.h"

#include <string>

namespace Engine::Input {

bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
bool anyKey();
bool anyKeyDown();
bool GetButton(const std::string& name);
bool GetButtonDown(const std::string& name);
bool GetButtonUp(const std::string& name);
/// Smoothed like a keyboard axis (see InputBindings.h).
float GetAxis(const std::string& name);
/// -1, 0 or 1 for key axes; the same as GetAxis for pointer axes and overrides.
float GetAxisRaw(const std::string& name);
/// Screen pixels, origin at the bottom left; z is 0.
Vector3 mousePosition();
/// The wheel's steps this frame (y up positive).
Vector2 mouseScrollDelta();
/// 0 left, 1 right, 2 middle; other numbers read false (and are logged).
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
int touchCount();
/// Touch i of this frame's sample, in the order the fingers went down; an index out of range
/// is logged and gives a touch with fingerId -1.
Touch GetTouch(int index);
/// The device's back key (Escape) went down this frame.
bool backKeyDown();

} // namespace Engine::Input
