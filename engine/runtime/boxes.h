#pragma once

#include "reflect/storage.h"
#include "runtime/value.h"

#include <vector>

/// The objects that stand for records and containers inside a `Value`, and so for scripts.
namespace Engine {

/// Holds a copy of a record or container, or shows one that is a field of another object.
class Holder : public Object, public IConvertible {
public:
    const Type& HeldType() const { return _type; }
    void* Address() const { return _address; }

protected:
    /// A copy of `original`, or a default value when that is null.
    Holder(const Type& type, const void* original);
    /// A view of `field`, which keeps its `owner` in memory. A static field has no owner.
    Holder(const Type& type, void* field, Ref<Object> owner);

    bool TryCopyTo(const Type& type, void* address) const;

private:
    const Type& _type;
    Slot _copy;
    Ref<Object> _owner;
    void* _address;
};

/// A record. It answers the record's type as its own.
class Box final : public Holder {
public:
    Box(const Type& type, const void* original) : Holder(type, original) {}

    const Type& GetType() const override { return HeldType(); }
    std::string ToString() const override;
    bool SameAs(const Object& other) const override;
    std::size_t Hash() const override { return HeldType().Hash(); }
    bool TryStore(const Type& type, void* address, NumberRule) override { return TryCopyTo(type, address); }
};

/// A list or array, indexed from 0. One that a script makes takes values of any kind.
class ZQ_CLASS ZQ_NAME("Runtime.Collections.ArrayList") List final : public Holder {
public:
    List();
    explicit List(const std::vector<Value>& items);
    ZQ_NATIVE List(const Type& type, const void* original) : Holder(type, original) {}
    ZQ_NATIVE List(const Type& type, void* field, Ref<Object> owner)
        : Holder(type, field, std::move(owner)) {}

    ZQ_PROPERTY int Count() const;
    ZQ_PROPERTY int Length() const { return Count(); }
    ZQ_PROPERTY const Type& ElementType() const;

    Value GetItem(int index) const;
    void SetItem(int index, const Value& item);
    void Add(const Value& item) { Insert(Count(), item); }
    void Insert(int index, const Value& item);
    bool Remove(const Value& item);
    void RemoveAt(int index);
    void Clear();
    int IndexOf(const Value& item) const;
    bool Contains(const Value& item) const { return IndexOf(item) >= 0; }

    ZQ_NATIVE std::vector<Value> Items() const;
    ZQ_NATIVE bool TryStore(const Type& type, void* address, NumberRule rule) override;

private:
    const ListOperations& Operations() const { return *HeldType().Shape().list; }
    void RequireResizable() const;
};

/// A map. One that a script makes takes keys and values of any kind and keeps their order.
class ZQ_CLASS ZQ_NAME("Runtime.Collections.Hashtable") Map final : public Holder {
public:
    Map();
    explicit Map(const OrderedMap<Value, Value>& entries);
    ZQ_NATIVE Map(const Type& type, const void* original) : Holder(type, original) {}
    ZQ_NATIVE Map(const Type& type, void* field, Ref<Object> owner) : Holder(type, field, std::move(owner)) {}

    ZQ_PROPERTY int Count() const;
    ZQ_PROPERTY std::vector<Value> Keys() const;
    ZQ_PROPERTY std::vector<Value> Values() const;

    /// None for a key that is not there.
    Value GetItem(const Value& key) const;
    void SetItem(const Value& key, const Value& value);
    /// Throws for a key that is already there.
    void Add(const Value& key, const Value& value);
    bool ContainsKey(const Value& key) const { return Find(key) != nullptr; }
    bool Remove(const Value& key);
    void Clear();

    ZQ_NATIVE bool TryStore(const Type& type, void* address, NumberRule rule) override;

private:
    const MapOperations& Operations() const { return *HeldType().Shape().map; }
    const Type& KeyType() const { return *HeldType().Shape().key; }
    void* Find(const Value& key) const;
};

/// Fills a list of any element type from values, or leaves it as it was and throws.
void StoreItems(const Type& listType, void* address, std::span<const Value> items, NumberRule rule);

/// The same for a map, from keys and values in step.
void StoreEntries(const Type& mapType, void* address, std::span<const Value> keys,
                  std::span<const Value> values, NumberRule rule);

} // namespace Engine
