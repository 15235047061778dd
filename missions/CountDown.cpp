/*
 * Runs the countdown as a routine that shows a number, waits, and finally raises the event; a
 * missing label skips only the display.
 */
#include "missions/CountDown.h"

#include "engine/scene/SceneObject.h"

#include <string>

void CountDown::Start() {
    StartRoutine(CountDownRoutine());
}

void CountDown::Show(const std::string& text) {
    if (CountingText)
        CountingText->text = text;
}

Engine::Routine CountDown::CountDownRoutine() {
    Show(std::to_string(CountDownTime));
    co_await Engine::WaitForSeconds{1};
    // Decrements before testing, so a start of 0 shows "0" once and then goes to the final text.
    while (--CountDownTime > 0) {
        Show(std::to_string(CountDownTime));
        co_await Engine::WaitForSeconds{1};
    }
    Show("GOOOOO!!!!");
    co_await Engine::WaitForSeconds{1};
    if (CountingText)
        CountingText->sceneObject().SetActive(false);
    RaceStart.Invoke();
}
