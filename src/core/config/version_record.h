#pragma once

#include <string>

namespace ZqFrame {

/// Where `Build` reads the version facts of the version files. Their reader, which lies above, fills it in
/// when the program starts; an unset fact reads as empty or 0.
struct VersionRecord {
    using Name = std::string (*)();
    using Code = int (*)();

    static inline Name packageVersionName = nullptr;
    static inline Code packageVersionCode = nullptr;
    static inline Name resourceVersionName = nullptr;
    static inline Code resourceVersionCode = nullptr;
    static inline Name assemblyVersionName = nullptr;
    static inline Code assemblyVersionCode = nullptr;
    static inline Name channelType = nullptr;

    template <class Fact>
    static auto Read(Fact fact) -> decltype(fact()) {
        return fact ? fact() : decltype(fact()){};
    }
};

} // namespace ZqFrame
