#pragma once

#include <curl/curl.h>

namespace Engine::Web {

/// libcurl, opened at the first exchange rather than with the program: it brings a long chain of libraries of
/// its own (TLS, Kerberos, LDAP and more) that a start-up would otherwise load, relocate and initialise
/// before its first frame. Each member is the libcurl function of the same name without its `curl_` prefix.
struct CurlLibrary {
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_pause) easy_pause;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_setopt) multi_setopt;
    decltype(&::curl_share_cleanup) share_cleanup;
    decltype(&::curl_share_init) share_init;
    decltype(&::curl_share_setopt) share_setopt;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

/// Opens and initialises the library at the first call, from any thread. Throws `IoError` when it is not
/// installed or lacks a function, and again at each later call.
const CurlLibrary& Curl();

} // namespace Engine::Web
