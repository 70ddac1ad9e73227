/*
 * Builds the text forms of the three-float vertex and the texture coordinate by filling numbered
 * placeholders.
 */
#include "actions/colors/cc_drawing_records.h"

#include "runtime/format.h"

namespace ZqAction {

std::string CCVertex3F::ToString() const {
    return Engine::Format("ccVertex3F x:{0}, y:{1}, z:{2}", X, Y, Z);
}

std::string CCTex2F::ToString() const {
    return Engine::Format("ccTex2F u:{0}, v:{1}", U, V);
}

} // namespace ZqAction
