#pragma once

#include "reflect/type_of.h"

#include <span>
#include <string_view>

namespace ZqFrame {

/// What `SettingBase` shares between its settings classes.
///
/// A settings class may list fields that are never stored (`NetworkSync`) and fields that a change of
/// `SettingVersion` resets to their built-in values (`VersionSync`), as static arrays of field names.
class SettingBaseAttribute {
protected:
    struct Marks {
        std::span<const std::string_view> networkSync;
        std::span<const std::string_view> versionSync;
    };

    static void LoadFields(const Engine::Type& type, const Marks& marks, int settingVersion);
    static void SaveFields(const Engine::Type& type, const Marks& marks);
    static int DeclaredVersion(const Engine::Type& type);
};

/// A settings class whose public static fields of type int, bool, float and string persist in the
/// key-value store as "<class>.<field>", with the layout's version as "<class>.SettingVersion". It names the
/// three operations with `using`, so that scripts reach them too.
///
///     class ZQ_CLASS GraphicsSetting : public SettingBase<GraphicsSetting> {
///     public:
///         using SettingBase::Initialize;
///         using SettingBase::Load;
///         using SettingBase::Save;
///
///         static inline int SettingVersion = 2;
///         static inline int Graphics = 2;
///         ZQ_NATIVE static constexpr std::string_view VersionSync[] = {"Graphics"};
///     };
template <class T>
class SettingBase : public SettingBaseAttribute {
public:
    /// Loads the stored values under the class's declared version.
    static void Initialize() { Load(DeclaredVersion(Engine::TypeOf<T>())); }

    /// A version other than the stored one stores it, skips the fields marked `VersionSync` and saves.
    static void Load(int settingVersion) { LoadFields(Engine::TypeOf<T>(), MarksOf(), settingVersion); }

    static void Save() { SaveFields(Engine::TypeOf<T>(), MarksOf()); }

private:
    static Marks MarksOf() {
        Marks marks;
        if constexpr (requires { T::NetworkSync; }) {
            marks.networkSync = T::NetworkSync;
        }
        if constexpr (requires { T::VersionSync; }) {
            marks.versionSync = T::VersionSync;
        }
        return marks;
    }
};

} // namespace ZqFrame
