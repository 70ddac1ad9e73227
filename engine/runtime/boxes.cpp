/*
 * Wraps records, lists and maps of reflected types as objects that a `Value` can carry. A `Holder`
 * has either its own copy or the address of a field elsewhere, and the methods reach the data
 * through that address and the operations of the held type's shape. Incoming items are converted
 * to the element or key type in temporary storage before the target is written.
 */
#include "runtime/boxes.h"

#include "reflect/member.h"
#include "runtime/text.h"

namespace Engine {
namespace {

/// A value converted to a type, so that a failed conversion changes nothing.
class Converted : public Slot {
public:
    Converted(const Type& type, const Value& value, NumberRule rule = NumberRule::Round) : Slot(type) {
        value.Store(type, Address(), rule);
    }
};

std::vector<Value> FieldValues(const Box& record) {
    std::vector<Value> values;
    for (const Member* field : record.HeldType().SavedFields()) {
        values.push_back(Value::Load(field->ValueType(), field->AddressIn(record.Address())));
    }
    return values;
}

} // namespace

// `_copy` is declared before `_address`, so its storage exists when the address is taken.
Holder::Holder(const Type& type, const void* original) : _type(type), _copy(type), _address(_copy.Address()) {
    if (original) {
        type.Shape().assign(_address, original);
    }
}

Holder::Holder(const Type& type, void* field, Ref<Object> owner)
    : _type(type), _owner(std::move(owner)), _address(field) {}

bool Holder::TryCopyTo(const Type& type, void* address) const {
    // A derived record passes too, and the target type's `assign` then copies just the part that
    // type knows.
    if (!_type.IsA(type)) {
        return false;
    }
    type.Shape().assign(address, _address);
    return true;
}

std::string Box::ToString() const {
    // A record's own `ToString` without parameters wins; otherwise fields 1 and 2 print as "(1,
    // 2)".
    for (const Method* method : HeldType().FindMethods("ToString")) {
        if (method->Parameters().empty()) {
            return method->Call(this, {}).ToString();
        }
    }
    std::vector<std::string> fields;
    for (const Value& value : FieldValues(*this)) {
        fields.push_back(value.ToString());
    }
    return "(" + Join(fields, ", ") + ")";
}

bool Box::SameAs(const Object& other) const {
    // A box reports its record's type as its own, so the cast to `Box` below relies on this check.
    if (&other.GetType() != &HeldType()) {
        return false;
    }
    // The first `__eq` found decides. A static one takes both operands, a member one just the
    // second; without one, the saved fields are compared in order.
    for (const Method* method : HeldType().FindMethods("__eq")) {
        const Value operands[] = {this, other};
        return (method->IsStatic() ? method->Call({}, operands) : method->Call(this, {&operands[1], 1}))
            .AsBool();
    }
    return FieldValues(*this) == FieldValues(static_cast<const Box&>(other));
}

List::List() : Holder(TypeOf<std::vector<Value>>(), nullptr) {}

List::List(const std::vector<Value>& items) : Holder(TypeOf<std::vector<Value>>(), &items) {}

int List::Count() const {
    return static_cast<int>(Operations().count(Address()));
}

const Type& List::ElementType() const {
    const Type& element = HeldType().Element();
    return element.Kind() == TypeKind::Ref || element.Kind() == TypeKind::Weak ? element.Element() : element;
}

Value List::GetItem(int index) const {
    return Value::Load(HeldType().Element(), Operations().at(Address(), CheckIndex(index, Count())));
}

void List::SetItem(int index, const Value& item) {
    const Converted element(HeldType().Element(), item);
    HeldType().Element().Shape().assign(Operations().at(Address(), CheckIndex(index, Count())),
                                        element.Address());
}

void List::Insert(int index, const Value& item) {
    RequireResizable();
    const Converted element(HeldType().Element(), item);
    // Conversion is done by now, so a bad item leaves no empty slot behind. `Count() + 1` admits
    // an index equal to the count, which is how `Add` appends.
    Operations().insert(Address(), CheckIndex(index, Count() + 1));
    // Looked up after the insert, as growth can move the elements.
    HeldType().Element().Shape().assign(Operations().at(Address(), index), element.Address());
}

bool List::Remove(const Value& item) {
    const int index = IndexOf(item);
    if (index >= 0) {
        RemoveAt(index);
    }
    return index >= 0;
}

void List::RemoveAt(int index) {
    RequireResizable();
    Operations().erase(Address(), CheckIndex(index, Count()));
}

void List::Clear() {
    // Has no length check: a fixed array is reset to its default instead of refused.
    ResetToDefault(HeldType(), Address());
}

int List::IndexOf(const Value& item) const {
    return Engine::IndexOf(Items(), item);
}

std::vector<Value> List::Items() const {
    std::vector<Value> items;
    for (int index = 0; index < Count(); ++index) {
        items.push_back(GetItem(index));
    }
    return items;
}

bool List::TryStore(const Type& type, void* address, NumberRule rule) {
    if (type.Kind() != TypeKind::List) {
        return false;
    }
    // A list of a matching type is copied whole; another, such as ints into floats, is converted
    // item by item. False means only that the target is no list.
    if (!TryCopyTo(type, address)) {
        StoreItems(type, address, Items(), rule);
    }
    return true;
}

void List::RequireResizable() const {
    if (!Operations().insert) {
        throw InvalidOperationError("The array has a fixed length.");
    }
}

Map::Map() : Holder(TypeOf<OrderedMap<Value, Value>>(), nullptr) {}

Map::Map(const OrderedMap<Value, Value>& entries) : Holder(TypeOf<OrderedMap<Value, Value>>(), &entries) {}

int Map::Count() const {
    return static_cast<int>(Operations().count(Address()));
}

std::vector<Value> Map::Keys() const {
    std::vector<Value> keys;
    // `Keys` and `Values` walk the map the same way, so equal positions belong together;
    // `TryStore` depends on it.
    Operations().forEach(Address(),
                         [&](const void* key, void*) { keys.push_back(Value::Load(KeyType(), key)); });
    return keys;
}

std::vector<Value> Map::Values() const {
    std::vector<Value> values;
    Operations().forEach(Address(), [&](const void*, void* value) {
        values.push_back(Value::Load(HeldType().Element(), value));
    });
    return values;
}

Value Map::GetItem(const Value& key) const {
    const void* value = Find(key);
    return value ? Value::Load(HeldType().Element(), value) : Value();
}

void Map::SetItem(const Value& key, const Value& value) {
    // Converted before `findOrAdd`, or a bad value would leave a new key behind without its value.
    const Converted element(HeldType().Element(), value);
    void* entry = Operations().findOrAdd(Address(), Converted(KeyType(), key).Address());
    HeldType().Element().Shape().assign(entry, element.Address());
}

void Map::Add(const Value& key, const Value& value) {
    if (ContainsKey(key)) {
        throw ArgumentError("The key " + key.ToString() + " has already been added.");
    }
    SetItem(key, value);
}

bool Map::Remove(const Value& key) {
    const bool wasThere = ContainsKey(key);
    // Runs for a missing key too; the answer comes from the lookup made before.
    Operations().erase(Address(), Converted(KeyType(), key).Address());
    return wasThere;
}

void Map::Clear() {
    ResetToDefault(HeldType(), Address());
}

bool Map::TryStore(const Type& type, void* address, NumberRule rule) {
    if (type.Kind() != TypeKind::Map) {
        return false;
    }
    if (!TryCopyTo(type, address)) {
        StoreEntries(type, address, Keys(), Values(), rule);
    }
    return true;
}

void* Map::Find(const Value& key) const {
    return Operations().find(Address(), Converted(KeyType(), key).Address());
}

void StoreItems(const Type& listType, void* address, std::span<const Value> items, NumberRule rule) {
    const Slot list(listType);
    // Sized up front, because `at` needs an existing element to store into.
    ResetList(listType, list.Address(), items.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        items[index].Store(listType.Element(), listType.Shape().list->at(list.Address(), index), rule);
    }
    listType.Shape().assign(address, list.Address());
}

void StoreEntries(const Type& mapType, void* address, std::span<const Value> keys,
                  std::span<const Value> values, NumberRule rule) {
    const Slot map(mapType);
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const Converted key(*mapType.Shape().key, keys[index], rule);
        // Keys that become equal once converted share an entry, and the later value stays.
        // `values` must be at least as long as `keys`.
        values[index].Store(mapType.Element(), mapType.Shape().map->findOrAdd(map.Address(), key.Address()),
                            rule);
    }
    mapType.Shape().assign(address, map.Address());
}

} // namespace Engine
