# Each folder of src/ is one layer, built as its own static library.  A layer sees its own
# headers and those of the layers it is built on (and theirs, all the way down), nothing else:
# its include path is a folder of links to exactly those source folders, so an include of a
# layer above it, or beside it, does not compile.

# Makes build/layers/LAYER hold a link to the source folder of LAYER and of every layer below it,
# and remembers that set for the layers built on this one.
function(morvane_layer_view layer)
    set(visible ${layer})
    foreach(below IN LISTS ARGN)
        get_property(seen GLOBAL PROPERTY MORVANE_LAYER_${below})
        if(NOT seen)
            message(FATAL_ERROR "Layer ${layer} is built on ${below}, which is not defined yet")
        endif()
        list(APPEND visible ${seen})
    endforeach()
    list(REMOVE_DUPLICATES visible)
    set_property(GLOBAL PROPERTY MORVANE_LAYER_${layer} ${visible})

    set(view ${CMAKE_BINARY_DIR}/layers/${layer})
    file(REMOVE_RECURSE ${view})
    file(MAKE_DIRECTORY ${view})
    foreach(folder IN LISTS visible)
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
    endforeach()
endfunction()

# morvane_layer(LAYER SOURCES file... [BELOW layer...]): the library morvane_LAYER, compiled
# with the view of LAYER and linked to the libraries of the layers it is built on.
function(morvane_layer layer)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;BELOW")
    morvane_layer_view(${layer} ${arg_BELOW})
    add_library(morvane_${layer} STATIC ${arg_SOURCES})
    target_include_directories(morvane_${layer} PRIVATE ${CMAKE_BINARY_DIR}/layers/${layer})
    foreach(below IN LISTS arg_BELOW)
        target_link_libraries(morvane_${layer} PUBLIC morvane_${below})
    endforeach()
endfunction()
