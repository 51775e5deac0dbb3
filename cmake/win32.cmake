# The Windows program: the game units on the layer's Windows face, one
# self-contained kelmora-saper.exe (the C++ runtime linked in) with its icon,
# its flag picture as resources.
enable_language(RC)
# The named object a running game holds, by which the installer and the
# uninstaller find it: one name for both.
set(KELMORA_RUNNING_MARK "Global\\KelmoraSaperRunning")
string(REPLACE "\\" "\\\\" running_mark_in_c "${KELMORA_RUNNING_MARK}")
target_compile_definitions(kit PRIVATE "KELMORA_RUNNING_MARK=L\"${running_mark_in_c}\"")

# The icon in every size the system shows (title bar, task bar, Explorer),
# drawn from the program's own picture during the build.
find_program(KELMORA_RSVG rsvg-convert REQUIRED)
find_program(KELMORA_ICOTOOL icotool REQUIRED)
set(KELMORA_ICO ${CMAKE_CURRENT_BINARY_DIR}/kelmora-saper.ico)
set(icon_pngs)
foreach(size 16 24 32 48 64 256)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icon/${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icon
    COMMAND ${KELMORA_RSVG} -w ${size} -h ${size} ${CMAKE_CURRENT_SOURCE_DIR}/resources/kelmora-saper.svg -o ${png}
    DEPENDS resources/kelmora-saper.svg VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
# The largest is kept as PNG inside the icon, as the system expects at 256.
list(POP_BACK icon_pngs largest)
add_custom_command(OUTPUT ${KELMORA_ICO}
  COMMAND ${KELMORA_ICOTOOL} -c -o ${KELMORA_ICO} ${icon_pngs} -r ${largest}
  DEPENDS ${icon_pngs} ${largest} VERBATIM)
configure_file(packaging/windows/resources.rc.in resources.rc @ONLY)
configure_file(packaging/windows/version.rc.in version.rc @ONLY)
set(KELMORA_RESOURCES_RC ${CMAKE_CURRENT_BINARY_DIR}/resources.rc)
set_source_files_properties(${KELMORA_RESOURCES_RC} PROPERTIES OBJECT_DEPENDS ${KELMORA_ICO})
# For programs of other folders that carry the same resources (the tests).
add_custom_target(kelmora-resources DEPENDS ${KELMORA_ICO})

# Two builds of one commit give the same bytes: no link time stamp.
add_executable(kelmora-saper WIN32 src/Project1.cpp ${CMAKE_CURRENT_BINARY_DIR}/resources.rc
                                   ${CMAKE_CURRENT_BINARY_DIR}/version.rc)
target_link_libraries(kelmora-saper PRIVATE game)
target_link_options(kelmora-saper PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp)

# The installer and the portable zip, made with the program.
find_program(KELMORA_MAKENSIS makensis REQUIRED)
find_program(KELMORA_ZIP zip REQUIRED)
set(KELMORA_EXE ${CMAKE_CURRENT_BINARY_DIR}/kelmora-saper.exe)
set(KELMORA_SETUP ${CMAKE_CURRENT_BINARY_DIR}/kelmora-saper-${PROJECT_VERSION}-setup.exe)
set(portable kelmora-saper-${PROJECT_VERSION}-portable)
set(KELMORA_ZIPFILE ${CMAKE_CURRENT_BINARY_DIR}/${portable}.zip)
# The list of installed programs lives under a key the platform names in its own
# headers (REGSTR_PATH_UNINSTALL); the installer takes it from there.
find_file(KELMORA_REGSTR_H regstr.h PATHS /usr/share/mingw-w64/include /usr/x86_64-w64-mingw32/include REQUIRED)
file(STRINGS ${KELMORA_REGSTR_H} uninstall_line REGEX "#define REGSTR_PATH_UNINSTALL[ \t]")
string(REGEX REPLACE ".*TEXT\\(\"([^\"]+)\"\\).*" "\\1" REGSTR_PATH_UNINSTALL "${uninstall_line}")
string(REPLACE "\\\\" "\\" REGSTR_PATH_UNINSTALL "${REGSTR_PATH_UNINSTALL}")
configure_file(packaging/windows/installer.nsi.in installer.nsi @ONLY)
configure_file(packaging/windows/README.txt ${portable}/README.txt @ONLY NEWLINE_STYLE CRLF)
add_custom_command(OUTPUT ${KELMORA_SETUP}
  COMMAND ${KELMORA_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${CMAKE_CURRENT_BINARY_DIR}/installer.nsi
  DEPENDS kelmora-saper ${CMAKE_CURRENT_BINARY_DIR}/installer.nsi ${KELMORA_ICO} LICENSE VERBATIM)
# The zip's entries in a fixed order with a fixed date and no owner or extra fields.
add_custom_command(OUTPUT ${KELMORA_ZIPFILE}
  COMMAND ${CMAKE_COMMAND} -E copy ${KELMORA_EXE} ${portable}/kelmora-saper.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${portable}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E touch_nocreate ${portable}
  COMMAND touch -d 2026-01-01T00:00:00Z ${portable} ${portable}/kelmora-saper.exe ${portable}/LICENSE.txt ${portable}/README.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KELMORA_ZIPFILE}
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${KELMORA_ZIP} -X -q ${KELMORA_ZIPFILE} ${portable}/ ${portable}/kelmora-saper.exe ${portable}/LICENSE.txt ${portable}/README.txt
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS kelmora-saper LICENSE ${CMAKE_CURRENT_BINARY_DIR}/${portable}/README.txt VERBATIM)
add_custom_target(windows-downloads ALL DEPENDS ${KELMORA_SETUP} ${KELMORA_ZIPFILE})


# The board's painting as a Windows program (run under Wine by scripts/wine-run).
if(KELMORA_BENCHMARKS)
  add_executable(board_bench bench/board_bench_win32.cpp)
  target_link_libraries(board_bench PRIVATE game)
  target_link_options(board_bench PRIVATE -static -static-libgcc -static-libstdc++)
  set_target_properties(board_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
