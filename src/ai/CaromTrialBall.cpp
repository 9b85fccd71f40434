/*
 * Records each collision in contacts under the other object's name.
 */
#include "ai/CaromTrialBall.h"

void CaromTrialBall::onCollisionEnter(const platform::Collision& collision) {
    contacts.note(collision.gameObject->name());
}
