/*
 * Loops over the object's text labels; an object without any is left unchanged.
 */
#include "core/util/CExtension.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

void CExtension::SetText(engine::GameObject& obj, const std::string& value) {
    for (engine::Text* text : obj.GetComponents<engine::Text>()) text->SetText(value);
}
