#include "core/utils/collections/collection_utils.h"

namespace ZqFrame {

std::string CollectionUtils::DictGet(const Engine::OrderedMap<std::string, std::string>& dict,
                                     const std::string& key) {
    const auto found = dict.find(key);
    return found == dict.end() ? std::string() : found->second;
}

Engine::Vector3 CollectionUtils::SetVector(Engine::Vector3, float newX, float newY, float newZ) {
    return {newX, newY, newZ};
}

std::optional<std::vector<Engine::Ref<const Engine::Type>>>
CollectionUtils::GetAssemblyAllType(const std::optional<std::string>& assembly,
                                    const Engine::Ref<const Engine::Type>& cType) {
    if (!assembly) {
        return std::nullopt;
    }
    std::vector<Engine::Ref<const Engine::Type>> types;
    for (const Engine::Type* type : Engine::Type::All()) {
        const bool isClass =
            type->Kind() == Engine::TypeKind::Class || type->Kind() == Engine::TypeKind::Static;
        if (isClass && type->IsRegistered() && type->Namespace() == *assembly && type != cType.Get() &&
            type->IsA(*cType)) {
            types.emplace_back(type);
        }
    }
    return types;
}

} // namespace ZqFrame
