#pragma once
// A UI text that can be laid out vertically: lines become columns from the right edge leftwards,
// and each line's characters run from the top down. Off, it draws as an ordinary text.
#include "engine/ui/Graphic.h"

class TextPro : public engine::Text {
public:
    bool m_Virtical = false;
    float lineSpace = 1;
    float textSpace = 1;
    // Working values of the last vertical layout.
    float xOffset = 0;
    float yOffset = 0;

    void Serialize(engine::Fields& f) override;

protected:
    void PopulateMesh(engine::TextMesh& mesh) override;
};
