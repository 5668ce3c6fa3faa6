/*
 * Turns asset names into projectile templates and makes fresh projectiles from them. Template
 * fills a map on the first request for a name and then answers from it. Create goes the other way:
 * it finds the asset name behind a template pointer and instantiates that asset anew, so it works
 * only for pointers that Template handed out.
 */
#include "battle/units/projectile_templates.h"

#include "battle/units/projectiles/projectile.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"

namespace Bowfolk {

Projectile* ProjectileTemplates::Template(std::string_view name) {
    auto it = templates_.find(name);
    // A failed asset is remembered and gives null without a second load or error line. An entry
    // that did load but whose object has since been destroyed falls through and is loaded again.
    if (it != templates_.end()) {
        if (Projectile* prefab = it->second.prefab.Get()) return prefab;
        if (it->second.failed) return nullptr;
    }
    // Map nodes do not move, so this reference stays valid even if other names are added before it
    // is filled in below.
    Entry& entry = templates_[std::string(name)];
    if (!holder_) {
        Engine::GameObject* holder = world_->CreateGameObject("[ProjectileTemplates]");
        world_->DontDestroyOnLoad(holder);
        holder->SetActive(false);  // templates sleep: nothing on them wakes or draws
        holder_ = holder;
    }
    Engine::InstantiateOptions options;
    options.parent = &holder_->transform();
    Engine::GameObject* root =
        world_->GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name, options);
    Projectile* prefab = root ? root->GetComponent<Projectile>() : nullptr;
    if (root && !prefab) {
        Engine::Log::Error("[ProjectileTemplates] '{}' has no projectile on its root", name);
        Engine::Destroy(root);
    }
    entry.prefab = prefab;
    entry.failed = prefab == nullptr;
    return prefab;
}

std::string ProjectileTemplates::NameOf(const Projectile* prefab) const {
    // Without the null check, a null argument would match any entry whose prefab is empty.
    for (const auto& [name, entry] : templates_)
        if (prefab && entry.prefab.Get() == prefab) return name;
    return {};
}

Projectile* ProjectileTemplates::Create(Projectile* prefab, Engine::DiContainer* container,
                                        Engine::Transform* parent, const Engine::Vector3& position,
                                        const Engine::Quaternion& rotation) {
    const std::string name = NameOf(prefab);
    if (name.empty()) {
        Engine::Log::Error("[ProjectileTemplates] A projectile template of no known asset cannot be copied");
        return nullptr;
    }
    Engine::GameObject* root = Engine::InstantiateTemplate(world_, container, name, parent,
                                                           Engine::TemplatePose{position, rotation});
    return root ? root->GetComponent<Projectile>() : nullptr;
}

}  // namespace Bowfolk
