/*
 * Listens for scene loads from Awake until OnDestroy and refreshes its own image from the tagged
 * one after each.
 */
#include "ui/windows/FadeToBGTag.h"

#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

void FadeToBGTag::Awake() {
    engine::Ref<FadeToBGTag> self(this);
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add([self](engine::Scene&, engine::LoadSceneMode) {
        if (self) self->CopyBackground();
    });
}

void FadeToBGTag::OnDestroy() {
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    // Zero means not subscribed, so a repeated call removes nothing.
    sceneLoadedToken_ = 0;
}

void FadeToBGTag::CopyBackground() {
    engine::GameObject* tagged = engine::GameObject::FindWithTag(kBackgroundTag);
    auto* source = tagged ? tagged->GetComponent<engine::Image>() : nullptr;
    auto* own = GetComponent<engine::Image>();
    // If the tagged object, either image or the source sprite is absent, the current picture
    // stays.
    if (source && own && source->sprite()) own->SetSprite(source->sprite());
}
