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
        pelindra_register_header(${target} ${header} registration docs)
        list(APPEND sources ${registration})
        set_property(TARGET ${target} APPEND PROPERTY PELINDRA_DOCS ${docs})
    endforeach()

    target_sources(${target} PRIVATE ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE "SHELL:-include-pch ${prelude_pch}")
    add_dependencies(${target} prelude)
endfunction()

# The registration goes into RESULT; the table of the header's documentation comments, which only the
# script API reference links, into DOCS.
function(pelindra_register_header target header result docs)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/${header}.cpp)
    set(docs_output ${CMAKE_CURRENT_BINARY_DIR}/generated/${header}.docs.cpp)
    set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    add_custom_command(
        OUTPUT ${output} ${docs_output}
        COMMAND zqreflect --depfile ${output}.d --docs ${docs_output} ${CMAKE_CURRENT_SOURCE_DIR} ${header}
                ${output} ${code_flags} -include-pch ${prelude_pch} "-I$<JOIN:${includes},;-I>"
        DEPENDS ${header} zqreflect
        # Every header that the parse read, so that an edited include regenerates the headers that use it.
        DEPFILE ${output}.d
        COMMAND_EXPAND_LISTS VERBATIM
        COMMENT "Registering ${header}")
    # The registration reaches the private fields that are marked for it.
    set_source_files_properties(${output} PROPERTIES COMPILE_OPTIONS -fno-access-control)
    set(${result} ${output} PARENT_SCOPE)
    set(${docs} ${docs_output} PARENT_SCOPE)
endfunction()

# pelindra_docs(EXECUTABLE TARGET...)
#
# Gives EXECUTABLE the documentation comments of the headers of each TARGET, and the writer of the script API
# reference that reads them.
function(pelindra_docs executable)
    foreach(target ${ARGN})
        get_target_property(docs ${target} PELINDRA_DOCS)
        target_sources(${executable} PRIVATE ${docs})
        if(NOT target STREQUAL executable)
            add_dependencies(${executable} ${target})
        endif()
    endforeach()
    target_link_libraries(${executable} PRIVATE api_reference)
endfunction()

# pelindra_link(EXECUTABLE [MODULE...])
#
# Links the engine, the framework, the platform bridge and further modules whole: types register themselves, so an object file
# that nothing refers to is still needed.
function(pelindra_link executable)
    target_link_libraries(${executable} PRIVATE engine framework platform_bridge ${ARGN})
endfunction()
