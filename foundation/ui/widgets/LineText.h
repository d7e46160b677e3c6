#pragma once
// Underlines its object's text when the object starts: a child copy of the text named "Underline",
// stretched over it, that shows as many underscores as fit the text's width.
#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"

class LineText : public engine::Behaviour {
public:
    // Gives `text` an underline; nothing for null. The copy carries only its text: no behaviour of
    // the original runs on it.
    static void CreateLink(engine::Text* text);

    void Start() override;
};
