/*
 * Loads libcurl at run time and fills a table with its functions. The first call of Curl opens the
 * library, looks up the functions and initialises libcurl before it hands out the table, so
 * callers cannot create a handle too early. Later calls answer the same constant table.
 */
#include "web/curl_library.h"

#include "runtime/errors.h"
#include "runtime/shared_library.h"

namespace Engine::Web {
namespace {

CurlLibrary Open() {
    // Static, so that the library outlives this call; the pointers in the table lead into it.
    static const SharedLibrary library("libcurl.so.4", "The HTTP library");
    CurlLibrary made{};
    library.Resolve("curl_easy_cleanup", made.easy_cleanup);
    library.Resolve("curl_easy_getinfo", made.easy_getinfo);
    library.Resolve("curl_easy_init", made.easy_init);
    library.Resolve("curl_easy_pause", made.easy_pause);
    library.Resolve("curl_easy_perform", made.easy_perform);
    library.Resolve("curl_easy_setopt", made.easy_setopt);
    library.Resolve("curl_easy_strerror", made.easy_strerror);
    library.Resolve("curl_multi_add_handle", made.multi_add_handle);
    library.Resolve("curl_multi_cleanup", made.multi_cleanup);
    library.Resolve("curl_multi_info_read", made.multi_info_read);
    library.Resolve("curl_multi_init", made.multi_init);
    library.Resolve("curl_multi_perform", made.multi_perform);
    library.Resolve("curl_multi_poll", made.multi_poll);
    library.Resolve("curl_multi_remove_handle", made.multi_remove_handle);
    library.Resolve("curl_multi_setopt", made.multi_setopt);
    library.Resolve("curl_share_cleanup", made.share_cleanup);
    library.Resolve("curl_share_init", made.share_init);
    library.Resolve("curl_share_setopt", made.share_setopt);
    library.Resolve("curl_slist_append", made.slist_append);
    library.Resolve("curl_slist_free_all", made.slist_free_all);
    // Kept out of the table, since it has to run before the other functions and nobody else needs
    // it.
    decltype(&::curl_global_init) globalInit = nullptr;
    library.Resolve("curl_global_init", globalInit);
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        throw IoError("The HTTP library cannot be initialized.");
    }
    return made;
}

} // namespace

const CurlLibrary& Curl() {
    // Threads that arrive together wait for one Open. If it throws, the static stays unset and the
    // next call runs Open again.
    static const CurlLibrary library = Open();
    return library;
}

} // namespace Engine::Web
