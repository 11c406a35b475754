# Windows icon files drawn from SVG pictures.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# morvane_windows_icon(ICO SVG SIZE...): ICO holds the picture SVG drawn at each SIZE (in
# pixels), for Windows to pick the one that fits.
function(morvane_windows_icon ico svg)
    get_filename_component(stem ${ico} NAME_WE)
    set(pngs)
    foreach(size ${ARGN})
        set(png ${CMAKE_CURRENT_BINARY_DIR}/${stem}-${size}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
            DEPENDS ${svg} VERBATIM)
        list(APPEND pngs ${png})
    endforeach()
    add_custom_command(OUTPUT ${ico}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/IconFromPngs.py ${ico} ${pngs}
        DEPENDS ${pngs} ${PROJECT_SOURCE_DIR}/cmake/IconFromPngs.py VERBATIM)
endfunction()
