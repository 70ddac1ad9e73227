# pelindra_sources(TARGET [EXCLUDE REGEX])
#
# Gives TARGET every source file below the current folder, and the generated type registration of every
# header there. A new file needs no entry in any list.
function(pelindra_sources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.h)
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
        list(FILTER headers EXCLUDE REGEX ${arg_EXCLUDE})
    endif()

    foreach(header ${headers})
        pelindra_register_header(${target} ${header} registration)
        list(APPEND sources ${registration})
    endforeach()

    target_sources(${target} PRIVATE ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE "SHELL:-include-pch ${prelude_pch}")
    add_dependencies(${target} prelude)
endfunction()

function(pelindra_register_header target header result)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/${header}.cpp)
    set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    add_custom_command(
        OUTPUT ${output}
        COMMAND zqreflect --depfile ${output}.d ${CMAKE_CURRENT_SOURCE_DIR} ${header} ${output}
                ${code_flags} -include-pch ${prelude_pch} "-I$<JOIN:${includes},;-I>"
        DEPENDS ${header} zqreflect
        # Every header that the parse read, so that an edited include regenerates the headers that use it.
        DEPFILE ${output}.d
        COMMAND_EXPAND_LISTS VERBATIM
        COMMENT "Registering ${header}")
    # The registration reaches the private fields that are marked for it.
    set_source_files_properties(${output} PROPERTIES COMPILE_OPTIONS -fno-access-control)
    set(${result} ${output} PARENT_SCOPE)
endfunction()

# pelindra_link(EXECUTABLE [MODULE...])
#
# Links the engine, the framework, the platform bridge and further modules whole: types register themselves, so an object file
# that nothing refers to is still needed.
function(pelindra_link executable)
    target_link_libraries(${executable} PRIVATE engine framework platform_bridge ${ARGN})
endfunction()
