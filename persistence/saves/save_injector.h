#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "persistence/saves/save_component_injector.h"
#include "persistence/saves/save_type_catalogue.h"

namespace Thornvale::Saves {

// Puts loaded records into their components and takes records out of them for writing.
class ISaveInjector {
public:
    virtual ~ISaveInjector() = default;
    // Builds one typed injector per save-data class of the catalogue and logs the list.
    virtual void AutoRegisterSaves() = 0;
    // Gives the component its record from `saves`, or a fresh start when there is none (true).
    // False when the record could not be taken; throws SaveError when no injector fits.
    virtual bool TryInjectSaves(const std::vector<std::shared_ptr<ISaveComponent>>& saves,
                                ISaveable& saveable, Engine::DateTime lastSaveTime) = 0;
    // The component's record for a new document; throws SaveError when no injector fits or the
    // component gave nothing.
    virtual std::shared_ptr<ISaveComponent> GetSave(ISaveable& saveable) = 0;
};

// The injectors of every save-data class, fixed once registered.
class SaveInjector final : public ISaveInjector {
public:
    explicit SaveInjector(std::shared_ptr<const SaveTypeCatalogue> catalogue)
        : catalogue_(std::move(catalogue)) {}

    void AutoRegisterSaves() override;
    bool TryInjectSaves(const std::vector<std::shared_ptr<ISaveComponent>>& saves, ISaveable& saveable,
                        Engine::DateTime lastSaveTime) override;
    std::shared_ptr<ISaveComponent> GetSave(ISaveable& saveable) override;

private:
    const SaveComponentInjector& InjectorFor(ISaveable& saveable) const;

    std::shared_ptr<const SaveTypeCatalogue> catalogue_;
    std::vector<std::unique_ptr<SaveComponentInjector>> injectors_;
    // The injector of each save-data class: a save request looks every component's up at once.
    std::unordered_map<std::type_index, const SaveComponentInjector*> byType_;
};

}  // namespace Thornvale::Saves
