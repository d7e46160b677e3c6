/*
 * Rearranges an already built text mesh by shifting each character's quad to a cell in a grid of
 * columns. It relies on the line starts and vertex indices that the mesh carries, and leaves the
 * mesh untouched when the vertical option is off.
 */
#include "foundation/ui/widgets/TextPro.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(TextPro, "TextPro");

void TextPro::PopulateMesh(engine::TextMesh& mesh) {
    if (!m_Virtical || !isActiveAndEnabled()) return;
    // Both spacings are overwritten here, so serialized values do not outlast a vertical layout.
    lineSpace = lineSpacing() * fontSize();
    textSpace = lineSpacing() * fontSize();
    const engine::RectTransform* rt = rectTransform();
    const engine::Vector2 size = rt ? rt->size() : engine::Vector2{};
    xOffset = size.x * 0.5f - static_cast<float>(fontSize() / 2);
    yOffset = size.y * 0.5f - static_cast<float>(fontSize() / 2);
    const int lines = static_cast<int>(mesh.lineStarts.size());
    for (int line = 0; line < lines; ++line) {
        const int first = mesh.lineStarts[line];
        const int end = line + 1 < lines ? mesh.lineStarts[line + 1] : static_cast<int>(mesh.characters.size());
        // Every character of the line, a wrapped line's last one included; a break has no quad and
        // stays where it is.
        for (int i = first; i < end; ++i) {
            const int v = mesh.characters[i].vertex;
            if (v < 0) continue;
            const engine::Vector3 centre = (mesh.vertices[v] + mesh.vertices[v + 2]) * 0.5f;
            // With font size 20, line spacing 1 and a 200 x 100 rectangle, the offsets are 90 and
            // 40, so the third character of the second line is centred on (70, 0).
            const engine::Vector3 target(xOffset - lineSpace * line, yOffset - textSpace * (i - first), centre.z);
            const engine::Vector3 move = target - centre;
            // One shift for all four corners keeps the glyph's size and shape.
            for (int k = 0; k < 4; ++k) mesh.vertices[v + k] = mesh.vertices[v + k] + move;
        }
    }
}

void TextPro::Serialize(engine::Fields& f) {
    Text::Serialize(f);
    f("m_Virtical", m_Virtical);
    f("lineSpace", lineSpace);
    f("textSpace", textSpace);
}
