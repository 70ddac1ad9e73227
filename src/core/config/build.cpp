#include "core/config/build.h"

#define PELINDRA_TEXT(word) #word
#define PELINDRA_NAME(word) PELINDRA_TEXT(word)

namespace ZqFrame {

BuildMode Build::mode() {
    return BuildMode::PELINDRA_MODE;
}

std::string Build::BuildName() {
    return PELINDRA_NAME(PELINDRA_MODE);
}

} // namespace ZqFrame
