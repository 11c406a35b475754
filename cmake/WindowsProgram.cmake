# Morvane's Windows window programs.
include(WindowsIcon)

# morvane_windows_program(TARGET LAYER DESCRIPTION SOURCE...): TARGET.exe, a window program with
# a wide entry point (wWinMain) in SOURCE, seeing the headers of LAYER's view, with the program's
# icon, the manifest of the Win32 controls (Common Controls 6, DPI aware) and a version resource
# whose description is DESCRIPTION.
function(morvane_windows_program target layer description)
    set(ICON ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
    morvane_windows_icon(${ICON} ${PROJECT_SOURCE_DIR}/packaging/morvane.svg 16 24 32 48 256)
    set(MANIFEST ${MORVANE_WIN32_MANIFEST})
    set(TARGET ${target})
    set(OUTPUT_NAME ${target}.exe)
    set(DESCRIPTION ${description})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/WindowsProgram.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ICON};${MANIFEST}")
    add_executable(${target} WIN32 ${ARGN} ${rc})
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/layers/${layer})
    target_link_options(${target} PRIVATE -municode)
endfunction()
