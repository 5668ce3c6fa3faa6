#include "persistence/configs/so_config_extensions.h"

#include <algorithm>

#include "persistence/configs/config.h"
#include "persistence/configs/config_field_tree.h"
#include "persistence/configs/config_json_values.h"

namespace Thornvale::Configs::Extensions {

namespace {

using Detail::FieldNode;
using Kind = FieldNode::Kind;

bool HoldsReferenceValues(const FieldNode& map) {
    for (const auto& [key, value] : map.members)
        if (value.kind == Kind::Reference) return true;
    return false;
}

FieldNode Merge(const FieldNode& target, const FieldNode& from, const std::string& path,
                const std::vector<std::string>& untouched) {
    if (!path.empty() && std::find(untouched.begin(), untouched.end(), path) != untouched.end())
        return target;
    switch (target.kind) {
        case Kind::Reference:
        case Kind::Null:
            return target;
        case Kind::Value:
            return from.kind == Kind::Value || from.kind == Kind::Null ? from : target;
        case Kind::Record: {
            if (from.kind != Kind::Record) return target;
            FieldNode merged = target;
            for (auto& [name, member] : merged.members)
                if (const FieldNode* fromMember = from.Find(name))
                    member = Merge(member, *fromMember, Detail::JoinPath(path, name), untouched);
            return merged;
        }
        case Kind::List:
        case Kind::Array: {
            if (!from.IsSequence() || target.HoldsReferences() || from.HoldsReferences()) return target;
            FieldNode merged = target;
            merged.items.clear();
            for (size_t i = 0; i < from.items.size(); ++i) {
                if (i < target.items.size())
                    merged.items.push_back(
                        Merge(target.items[i], from.items[i], Detail::IndexPath(path, i), untouched));
                else
                    merged.items.push_back(from.items[i]);
            }
            return merged;
        }
        case Kind::Map: {
            if (from.kind != Kind::Map) return target;
            const bool keepMissing = HoldsReferenceValues(target) || HoldsReferenceValues(from);
            FieldNode merged = target;
            merged.members.clear();
            for (const auto& [key, value] : target.members) {
                if (const FieldNode* fromValue = from.Find(key))
                    merged.members.emplace_back(
                        key, Merge(value, *fromValue, Detail::JoinPath(path, key), untouched));
                else if (keepMissing)
                    merged.members.emplace_back(key, value);
            }
            for (const auto& [key, value] : from.members)
                if (!target.Find(key)) merged.members.emplace_back(key, value);
            return merged;
        }
    }
    return target;
}

}  // namespace

void SOConfigExtensions::ResetFieldsRecursively(Config* target, Config* from,
                                                const std::vector<std::string>& untouched) {
    if (!target || !from || target == from) return;
    {
        const FieldNode targetTree = Detail::WriteTree([&](Engine::FieldVisitor& v) { target->Visit(v); });
        const FieldNode fromTree = Detail::WriteTree([&](Engine::FieldVisitor& v) { from->Visit(v); });
        const FieldNode merged = Merge(targetTree, fromTree, {}, untouched);
        Detail::FieldTreeReader reader(merged);
        target->Visit(reader);
    }
    const FieldNode targetState = Detail::WriteTree([&](Engine::FieldVisitor& v) { target->VisitState(v); });
    const FieldNode fromState = Detail::WriteTree([&](Engine::FieldVisitor& v) { from->VisitState(v); });
    const FieldNode mergedState = Merge(targetState, fromState, {}, {});
    Detail::FieldTreeReader stateReader(mergedState);
    target->VisitState(stateReader);
}

}  // namespace Thornvale::Configs::Extensions
