# Compiler flags, the compiler cache and the precompiled standard headers.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "Pelindra needs clang 19: g++ 12 destroys a lambda's captures twice inside co_yield.")
endif()
if(NOT PELINDRA_MODE MATCHES "^(Dev|Test|Preview|Release)$")
    message(FATAL_ERROR "PELINDRA_MODE must be Dev, Test, Preview or Release.")
endif()

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(code_flags -std=c++20 -pthread -gline-tables-only -ffp-contract=off)
if(PELINDRA_SANITIZER STREQUAL "address")
    set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
    list(APPEND code_flags -O0 -D_GLIBCXX_ASSERTIONS)
elseif(PELINDRA_SANITIZER STREQUAL "fuzzer")
    # Coverage for the fuzzing driver, with the address and undefined-behaviour checks.
    set(sanitizer_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    list(APPEND code_flags -O1 -D_GLIBCXX_ASSERTIONS)
elseif(PELINDRA_SANITIZER STREQUAL "thread")
    set(sanitizer_flags -fsanitize=thread)
    list(APPEND code_flags -O0)
else()
    list(APPEND code_flags -O2)
endif()
list(APPEND code_flags ${sanitizer_flags})

# The standard library of Debian 12 trips clang's deprecation warning inside std::stable_sort.
add_compile_options(${code_flags} -Wall -Wextra -Werror -Wno-missing-designated-field-initializers
                    -Wno-deprecated-declarations -fdebug-compilation-dir=.)
add_link_options(-pthread -fuse-ld=mold ${sanitizer_flags})

# Paths are made relative and the precompiled header is known by a checksum of its inputs, so that all
# checkouts on a machine share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

set(prelude ${PROJECT_SOURCE_DIR}/cmake/prelude.h)
set(prelude_pch ${PROJECT_BINARY_DIR}/prelude.pch)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${prelude})
file(SHA256 ${prelude} prelude_hash)
file(CONFIGURE OUTPUT ${prelude_pch}.sum CONTENT "${prelude_hash} ${CMAKE_CXX_COMPILER_VERSION} ${code_flags}\n")
add_custom_command(
    OUTPUT ${prelude_pch}
    COMMAND ${CMAKE_CXX_COMPILER} ${code_flags} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
            -MD -MF ${prelude_pch}.d -x c++-header ${prelude} -o ${prelude_pch}
    DEPFILE ${prelude_pch}.d
    DEPENDS ${prelude} ${prelude_pch}.sum
    COMMENT "Precompiling the standard headers")
add_custom_target(prelude DEPENDS ${prelude_pch})

find_package(PkgConfig REQUIRED)
