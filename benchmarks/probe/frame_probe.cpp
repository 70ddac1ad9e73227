// Preloaded into a program whose start-up is measured: at its first glFinish, the end of its first frame when
// it draws off screen, it writes one byte to the descriptor named by PELINDRA_FRAME_PROBE_FD. The measure can
// so stop its clock there, and not at the program's exit, whose teardown is no part of the start-up.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<bool> hasTold = false;

void TellFirstFrame() {
    if (hasTold.exchange(true)) {
        return;
    }
    const char* descriptor = std::getenv("PELINDRA_FRAME_PROBE_FD");
    if (descriptor == nullptr) {
        return;
    }
    const int fd = std::atoi(descriptor);
    const char mark = 1;
    if (write(fd, &mark, 1) == 1) {
        close(fd);
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) void glFinish() {
    using Finish = void (*)();
    static const auto real = reinterpret_cast<Finish>(dlsym(RTLD_NEXT, "glFinish"));
    if (real != nullptr) {
        real();
    }
    TellFirstFrame();
}
