#pragma once

#include "reflect/type.h"

#include <cstdint>
#include <vector>

namespace ZqFrame {

/// Live instances by type, for code that counts its own objects. Main thread only.
class ZQ_CLASS ObjectCounter {
public:
    ZQ_PROPERTY static bool Active() { return s_Active; }
    ZQ_PROPERTY static void SetActive(bool active) { s_Active = active; }

    /// Starts a type's count at 1 the first time.
    static void AddInstance(const Engine::Type& type);
    /// Only for a type already counted; counts may go below zero.
    static void RemoveInstance(const Engine::Type& type);
    /// The sum of every count.
    static std::int32_t GetObjectCount();

private:
    static inline bool s_Active = true;
    static inline std::vector<const Engine::Type*> s_CountersType;
    static inline std::vector<std::int32_t> s_Counters;
};

} // namespace ZqFrame
