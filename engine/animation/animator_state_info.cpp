/*
 * Matches names and tags by hash alone, hashing the text as Animator does, so no string is kept
 * here.
 */
#include "animation/animator_state_info.h"

#include "animation/animator.h"

namespace Engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return Animator::StringToHash(tag) == tagHash;
}

} // namespace Engine
