# The Linux program: its resources, the benchmarks and the desktop integration.
qt_add_resources(game resources PREFIX "/" BASE resources
  FILES resources/flag.xpm resources/kelmora-saper.png)

add_executable(kelmora-saper src/Project1.cpp)
target_link_libraries(kelmora-saper PRIVATE game)

include(GNUInstallDirs)
install(TARGETS kelmora-saper RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(KELMORA_BENCHMARKS)
  add_subdirectory(bench)
endif()

# Desktop integration: menu entry, icon in the hicolor theme, AppStream metadata and
# the manual page. The menu entry starts the program where it is installed
# (CMAKE_INSTALL_BINDIR: bin, or games in the Debian package).
configure_file(packaging/kelmora-saper.desktop.in kelmora-saper.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kelmora-saper.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/kelmora-saper.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/kelmora-saper.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME org.kelmora.saper.metainfo.xml)
install(FILES resources/kelmora-saper.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES resources/kelmora-saper.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
