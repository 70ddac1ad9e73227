/*
 * Keeps small settings in one JSON object in memory and writes it to disk as CBOR. The static
 * methods all go through one shared Store, which reads the file at the first use and holds its
 * lock during each operation. Changes stay in memory until Save, and Close also drops the loaded
 * entries, so the next use reads the file again.
 */
#include "host/key_value_store.h"

#include "host/application.h"
#include "host/files.h"
#include "runtime/cbor.h"
#include "runtime/console.h"
#include "runtime/lifetime.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace Engine {
namespace {

using Json = nlohmann::json;

/// The store is flat; a damaged file may nest deeper, which is refused instead of followed.
constexpr std::size_t MaxDepth = 16;

/// The file is CBOR because scripts store strings that are not text.
class Store {
public:
    // The kind test is a pointer to one of Json's own is_ methods. A missing key and a value of
    // another kind both end in the fallback, so the conversion never throws for a wrong kind.
    template <class T>
    T Get(const std::string& key, const T& fallback, bool (Json::*isOfKind)() const noexcept) {
        const std::lock_guard lock(_mutex);
        const auto found = Entries().find(key);
        return found != Entries().end() && ((*found).*isOfKind)() ? found->get<T>() : fallback;
    }

    bool Has(const std::string& key) {
        const std::lock_guard lock(_mutex);
        return Entries().contains(key);
    }

    // The change runs under the lock and marks the store as changed even when it alters nothing,
    // such as erasing a missing key.
    void Change(const std::function<void(Json&)>& change) {
        const std::lock_guard lock(_mutex);
        change(Entries());
        _isChanged = true;
    }

    void Save() {
        const std::lock_guard lock(_mutex);
        if (_isChanged) {
            // Uses the entries directly: the changed flag is set only after Entries() has loaded
            // them. If the write throws, the flag stays set and the next save tries again.
            Files::WriteAtomically(Path(), Json::to_cbor(_entries));
        }
        _isChanged = false;
    }

    void Forget() {
        const std::lock_guard lock(_mutex);
        // Null stands for "not read yet", which is what makes Entries() go to the file again.
        _entries = nullptr;
        _isChanged = false;
    }

private:
    static std::filesystem::path Path() {
        return std::filesystem::path(Application::PersistentDataPath()) / "settings.cbor";
    }

    Json& Entries() {
        std::error_code ignored;
        if (_entries.is_null() && std::filesystem::exists(Path(), ignored)) {
            // Set before the read, so that a failed read leaves an empty store instead of a new
            // attempt at every use.
            _entries = Json::object();
            Guarded([this] { _entries = ReadCbor<Json>(Files::Read(Path()), MaxDepth); });
        }
        // Covers a missing file and one whose top level is not an object, where a lookup by key
        // for writing would throw.
        if (!_entries.is_object()) {
            _entries = Json::object();
        }
        return _entries;
    }

    // Recursive, so code that runs under the lock may call the store again from the same thread.
    std::recursive_mutex _mutex;
    Json _entries;
    bool _isChanged = false;
};

} // namespace

bool KeyValueStore::HasKey(const std::string& key) {
    return Immortal<Store>().Has(key);
}
int KeyValueStore::GetInt(const std::string& key, int fallback) {
    // Integers and floats are separate kinds: after SetFloat("a", 2), GetInt("a", 7) answers 7.
    return Immortal<Store>().Get(key, fallback, &Json::is_number_integer);
}
float KeyValueStore::GetFloat(const std::string& key, float fallback) {
    return Immortal<Store>().Get(key, fallback, &Json::is_number_float);
}
std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) {
    return Immortal<Store>().Get(key, fallback, &Json::is_string);
}
void KeyValueStore::SetInt(const std::string& key, int value) {
    Immortal<Store>().Change([&](Json& entries) { entries[key] = value; });
}
void KeyValueStore::SetFloat(const std::string& key, float value) {
    Immortal<Store>().Change([&](Json& entries) { entries[key] = value; });
}
void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Immortal<Store>().Change([&](Json& entries) { entries[key] = value; });
}
void KeyValueStore::DeleteKey(const std::string& key) {
    Immortal<Store>().Change([&](Json& entries) { entries.erase(key); });
}
void KeyValueStore::Save() {
    Guarded([] { Immortal<Store>().Save(); });
}

void KeyValueStore::Close() {
    // Must come first, because Forget drops unsaved changes too.
    Save();
    Immortal<Store>().Forget();
}

} // namespace Engine
