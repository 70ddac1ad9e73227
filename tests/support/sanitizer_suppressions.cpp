// What the sanitizers leave out of their reports, read by their run-time libraries at start-up.

extern "C" {

/// System libraries that keep a few allocations for the life of the process: the message bus that the
/// windowing library talks to, and the GL drivers.
const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n";
}

/// glibc sets up the time zone under a lock of its own, which the thread sanitizer cannot see; the zip
/// library asks for local times from several workers at once, and the report does not always name the
/// glibc function, so what the zip library calls is left out too.
const char* __tsan_default_suppressions() {
    return "race:tzset_internal\n"
           "called_from_lib:libzip.so\n";
}
}
