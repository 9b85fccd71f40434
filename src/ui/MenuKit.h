#pragma once
// Builds menu screens in the game's own look (MenuStyle, MenuArt) from the platform UI
// toolkit: the screen with its felt backdrop, wood-framed cards, titles and texts, big
// buttons, toggles with a switch, cycle buttons with a chevron, round icon buttons and a
// loading bar. Every menu, the splash and the match's start and result screens use it, so
// that they look alike.
//
// Elements are placed by the UI's ElementDef, in canvas units of the 1280×720 reference screen:
// written {anchor, offset, size}, the point of the parent they keep to, their centre's offset
// from it and their size. Labels sit on their own child object named "Label", so that a
// button's text is found under the button.

#include <string>

#include "platform/platform.h"

class MenuToggle;

class MenuKit {
public:
    // A pressable control as built: its object (the one to show, hide or name), its button
    // and its caption.
    struct Control {
        platform::GameObject* object = nullptr;
        platform::Button* button = nullptr;
        platform::Label* label = nullptr;
    };
    enum class Emphasis {
        // The screen's main action: a gold face.
        Main,
        // Every other choice: an ivory face.
        Choice,
    };

    // A whole screen: the event system (first, so that its clicks reach this frame's updates),
    // a canvas scaled from the reference screen of the window's shape (MenuShape: landscape or
    // tall) and fitted to the window (CanvasFit), and the felt backdrop. Returns the canvas.
    static platform::GameObject& screen(platform::Scene& scene);
    // A card: a shadow, a wooden frame that takes the pointer (nothing beneath it is hit) and
    // its felt. Returns the felt, where the card's content goes.
    static platform::GameObject& card(platform::Scene& scene, platform::GameObject& parent,
                                      const char* name, const platform::ElementDef& def);
    // The same look given to an element that exists (one whose size its content sets): the
    // shadow, frame and felt stretched over it, behind what it holds or will hold.
    static platform::GameObject& frame(platform::Scene& scene, platform::GameObject& root);

    // A screen title: large, bold, cream, centred.
    static platform::Label& title(platform::Scene& scene, platform::GameObject& parent,
                                  const char* name, const platform::ElementDef& def,
                                  std::string text = {});

    // A big button with a centred caption.
    static Control button(platform::Scene& scene, platform::GameObject& parent, const char* name,
                          const platform::ElementDef& def, std::string caption,
                          Emphasis emphasis = Emphasis::Choice);
    // A button whose press steps through values: a chevron at its right says so.
    static Control cycle(platform::Scene& scene, platform::GameObject& parent, const char* name,
                         const platform::ElementDef& def, std::string caption);
    // A button that switches something on and off, with a switch at its right; its MenuToggle
    // (on the control's object) shows the state.
    static Control toggle(platform::Scene& scene, platform::GameObject& parent, const char* name,
                          const platform::ElementDef& def, std::string caption);
    // A round button showing a sprite and no text (back, exit).
    static Control icon(platform::Scene& scene, platform::GameObject& parent, const char* name,
                        const platform::ElementDef& def, const char* sprite);
    // A small picture beside a button's caption (a game's balls): `at` is its centre's
    // offset from the button's left edge.
    static platform::Image& badge(platform::Scene& scene, const Control& control,
                                  const char* sprite, float at, float size);
    // A bar that fills from the left, 0 to 1, that the pointer cannot move.
    static platform::Slider& bar(platform::Scene& scene, platform::GameObject& parent,
                                 const char* name, const platform::ElementDef& def);

    // Row `index` of `rows` stacked from the top of a column of the given width, centred on
    // the parent's centre; every row rowHeight tall, MenuStyle::rowGap apart.
    static platform::ElementDef row(int index, int rows, float width, float rowHeight);

private:
    static platform::Image& image(platform::GameObject& o, const char* sprite,
                                  platform::Color colour);
    static Control pressable(platform::Scene& scene, platform::GameObject& parent, const char* name,
                             const platform::ElementDef& def, std::string caption,
                             Emphasis emphasis, float rightMark);
};
