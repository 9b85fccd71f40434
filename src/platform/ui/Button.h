#pragma once
// A push button: its click listeners run when a press and the following release both happen
// over it while it is interactable.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button : public Selectable {
public:
    UiEvent<> onClick;

protected:
    void pointerClick() override { onClick.invoke(); }
};

}  // namespace platform
