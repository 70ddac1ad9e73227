/// Race reports that the thread sanitizer makes inside libraries that it cannot see into. The zip library
/// dates entries through the C library's time-zone state, which a lock of the C library's own guards.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libzip.so\n";
}
