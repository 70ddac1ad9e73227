/*
 * Copies the public static fields of a settings class to and from the key-value store by
 * reflection. The value a field holds before loading acts as its default, and loading replaces it
 * only where a stored value applies. After a version change the load ends with a save, which
 * writes the resulting values back, defaults included.
 */
#include "core/config/setting_base.h"

#include "host/key_value_store.h"
#include "reflect/member.h"
#include "reflect/type.h"

#include <algorithm>

namespace ZqFrame {
namespace {

using Engine::KeyValueStore;
using Engine::Member;
using Engine::TypeOf;
using Engine::Value;

constexpr std::string_view VersionField = "SettingVersion";

std::vector<const Member*> StaticFields(const Engine::Type& type) {
    std::vector<const Member*> fields;
    for (const Engine::Ref<Member>& member : type.Members()) {
        if (member->Kind() == Engine::MemberKind::Field && member->IsStatic() && member->IsPublic()) {
            fields.push_back(member.Get());
        }
    }
    return fields;
}

bool IsMarked(std::span<const std::string_view> names, std::string_view field) {
    return std::ranges::find(names, field) != names.end();
}

// The names are part of the stored format: after a class or field is renamed, its old value is no
// longer found.
std::string KeyOf(const Engine::Type& type, std::string_view field) {
    return type.Name() + "." + std::string(field);
}

void ReadStored(const Member& field, const std::string& key) {
    const Engine::Type& kind = field.ValueType();
    // Types are matched exactly, so a field of another type, such as a 64-bit integer, fits no
    // branch and keeps its value without an error.
    if (&kind == &TypeOf<int>()) {
        field.SetValue({}, KeyValueStore::GetInt(key));
    } else if (&kind == &TypeOf<bool>()) {
        field.SetValue({}, KeyValueStore::GetInt(key) != 0);
    } else if (&kind == &TypeOf<float>()) {
        field.SetValue({}, KeyValueStore::GetFloat(key));
    } else if (&kind == &TypeOf<std::string>()) {
        field.SetValue({}, KeyValueStore::GetString(key));
    }
}

void WriteStored(const Member& field, const std::string& key) {
    const Engine::Type& kind = field.ValueType();
    const Value value = field.GetValue({});
    if (&kind == &TypeOf<int>()) {
        KeyValueStore::SetInt(key, value.As<int>());
    } else if (&kind == &TypeOf<bool>()) {
        // Stored as 1 or 0 because `ReadStored` takes a bool back as an integer that is not 0. The
        // two functions must agree on the form of each type.
        KeyValueStore::SetInt(key, value.AsBool() ? 1 : 0);
    } else if (&kind == &TypeOf<float>()) {
        KeyValueStore::SetFloat(key, value.As<float>());
    } else if (&kind == &TypeOf<std::string>()) {
        KeyValueStore::SetString(key, value.AsString());
    }
}

} // namespace

void SettingBaseAttribute::LoadFields(const Engine::Type& type, const Marks& marks, int settingVersion) {
    const std::string versionKey = KeyOf(type, VersionField);
    // A missing version counts as changed, so a first run also saves the defaults.
    const bool versionChanged =
        !KeyValueStore::HasKey(versionKey) || KeyValueStore::GetInt(versionKey) != settingVersion;
    if (versionChanged) {
        // Has to precede the loop, since a class that declares `SettingVersion` has it among its
        // fields under this same key. With 1 stored and 2 passed, the loop now reads 2; stored
        // later, the old 1 would be read into the field and saved again.
        KeyValueStore::SetInt(versionKey, settingVersion);
    }
    for (const Member* field : StaticFields(type)) {
        const std::string key = KeyOf(type, field->Name());
        // A field without a stored value, such as one added since the last save, keeps its
        // default.
        if (IsMarked(marks.networkSync, field->Name()) || !KeyValueStore::HasKey(key)) {
            continue;
        }
        // Leaves the default in place for the save below to store. If "Graphics" is stored as 0
        // and built in as 2, a new version leaves 2 in both places.
        if (versionChanged && IsMarked(marks.versionSync, field->Name())) {
            continue;
        }
        ReadStored(*field, key);
    }
    if (versionChanged) {
        SaveFields(type, marks);
    }
}

void SettingBaseAttribute::SaveFields(const Engine::Type& type, const Marks& marks) {
    bool hasSeenField = false;
    for (const Member* field : StaticFields(type)) {
        if (IsMarked(marks.networkSync, field->Name())) {
            continue;
        }
        hasSeenField = true;
        WriteStored(*field, KeyOf(type, field->Name()));
    }
    // One save covers the whole loop, and a class whose fields are all marked `networkSync` causes
    // none.
    if (hasSeenField) {
        KeyValueStore::Save();
    }
}

int SettingBaseAttribute::DeclaredVersion(const Engine::Type& type) {
    const Member* version = type.FindMember(VersionField);
    // A class without the static field counts as version 0, so declaring it later with another
    // number registers as a change.
    return version && version->IsStatic() ? version->GetValue({}).As<int>() : 0;
}

} // namespace ZqFrame
