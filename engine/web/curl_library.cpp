#include "web/curl_library.h"

#include "runtime/errors.h"

#include <dlfcn.h>

#include <string>

namespace Engine::Web {
namespace {

constexpr const char* LibraryFile = "libcurl.so.4";

template <class Function>
void Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) {
        throw IoError(std::string("The HTTP library ") + LibraryFile + " has no " + name + ".");
    }
}

CurlLibrary Open() {
    void* library = dlopen(LibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        throw IoError(std::string("The HTTP library cannot be opened: ") + dlerror());
    }
    CurlLibrary made{};
    Resolve(library, "curl_easy_cleanup", made.easy_cleanup);
    Resolve(library, "curl_easy_getinfo", made.easy_getinfo);
    Resolve(library, "curl_easy_init", made.easy_init);
    Resolve(library, "curl_easy_pause", made.easy_pause);
    Resolve(library, "curl_easy_perform", made.easy_perform);
    Resolve(library, "curl_easy_setopt", made.easy_setopt);
    Resolve(library, "curl_easy_strerror", made.easy_strerror);
    Resolve(library, "curl_multi_add_handle", made.multi_add_handle);
    Resolve(library, "curl_multi_cleanup", made.multi_cleanup);
    Resolve(library, "curl_multi_info_read", made.multi_info_read);
    Resolve(library, "curl_multi_init", made.multi_init);
    Resolve(library, "curl_multi_perform", made.multi_perform);
    Resolve(library, "curl_multi_poll", made.multi_poll);
    Resolve(library, "curl_multi_remove_handle", made.multi_remove_handle);
    Resolve(library, "curl_multi_setopt", made.multi_setopt);
    Resolve(library, "curl_share_cleanup", made.share_cleanup);
    Resolve(library, "curl_share_init", made.share_init);
    Resolve(library, "curl_share_setopt", made.share_setopt);
    Resolve(library, "curl_slist_append", made.slist_append);
    Resolve(library, "curl_slist_free_all", made.slist_free_all);
    decltype(&::curl_global_init) globalInit = nullptr;
    Resolve(library, "curl_global_init", globalInit);
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        throw IoError("The HTTP library cannot be initialized.");
    }
    return made;
}

} // namespace

const CurlLibrary& Curl() {
    static const CurlLibrary library = Open();
    return library;
}

} // namespace Engine::Web
