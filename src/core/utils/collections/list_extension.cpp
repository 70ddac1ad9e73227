#include "core/utils/collections/list_extension.h"

namespace ZqFrame {

void ListExtension::StableSort(const Engine::Ref<Engine::List>& list, const Comparison& comparison) {
    std::vector<Engine::Value> items = list->Items();
    StableSort(items, [&](const Engine::Value& a, const Engine::Value& b) { return comparison(a, b); });
    // The comparison may have shortened the list.
    const int count = std::min(list->Count(), static_cast<int>(items.size()));
    for (int i = 0; i < count; ++i) {
        list->SetItem(i, items[static_cast<std::size_t>(i)]);
    }
}

} // namespace ZqFrame
