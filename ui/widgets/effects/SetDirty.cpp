#include "ui/widgets/effects/SetDirty.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"

void SetDirty::Reset() { m_graphic = GetComponent<engine::Graphic>(); }

// A component added without a graphic set picks up its own object's, as a
// freshly added one does in the editor.
void SetDirty::Awake() {
    if (!m_graphic) Reset();
}

void SetDirty::Update() {
    if (m_graphic) m_graphic->SetVerticesDirty();
}
