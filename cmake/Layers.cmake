# tq_add_layer(target [MATCH regex] [EXCLUDE regex] DEPS ...): a static library
# of the .cpp files in the current folder (those matching MATCH, less those
# matching EXCLUDE), so a new file joins its layer without a CMake edit.
function(tq_add_layer target)
    cmake_parse_arguments(ARG "" "MATCH;EXCLUDE" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(ARG_MATCH)
        list(FILTER sources INCLUDE REGEX "${ARG_MATCH}")
    endif()
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE tq_warnings)
endfunction()
